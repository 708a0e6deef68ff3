// The pedigree of the record files: the parents of an individual are the
// partners of the marriage its record names, each that lies from 1 to the
// highest RIN. A deleted individual, or one without a parents' marriage,
// has none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ancestry/pedigree.h"
#include "paf/database.h"
#include "paf/individual_file.h"

namespace kinreach::ancestry {

static_assert(sizeof(Individual) >= sizeof(paf::Rin), "every RIN is an individual's number");

// A partner value counts as a parent when it lies from 1 to highestRin.
inline bool IsParent(std::int32_t partner, paf::Rin highestRin) { return partner >= 1 && partner <= highestRin; }

// The marriage record is read only when there is one to read.
Parents ParentsOf(paf::Database& database, paf::Rin highestRin, const paf::ParentLink& link);
Parents ParentsOf(paf::Database& database, paf::Rin highestRin, paf::Rin rin);

// Partner values are 16-bit, so every parent's RIN lies below this.
inline constexpr std::size_t kRinsOfParents = 32768;

// The ancestry of one starting individual read from the record files once,
// as it is made: a table of the parents of every RIN a parent can have (the
// RINs in use, up to kRinsOfParents), its size fixed whatever the size of a
// generation. The walk, the loop check and the count take their parents
// from it and read no record; one asked for outside the ancestry read is
// read then.
class RecordPedigree final : public Pedigree {
 public:
  RecordPedigree(paf::Database& database, paf::Rin highestRin, paf::Rin start);

  std::size_t ParentNumbers() const override { return parents_.size(); }
  Parents ParentsOf(Individual rin) override;

 private:
  // Reads each individual of the ancestry of `start` once.
  void ReadAncestry(paf::Rin start);

  paf::Database& database_;
  paf::Rin highestRin_;
  std::vector<Parents> parents_;
  std::vector<bool> known_;
  // The starting individual, when it lies beyond the table: no parent does.
  paf::Rin beyond_ = 0;
  Parents beyondParents_;
};

}  // namespace kinreach::ancestry
