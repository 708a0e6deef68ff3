// Where kinreach-count takes its individuals from: the record files (a
// database folder, or a GEDCOM file imported in memory), or a GEDCOM file
// beyond the database's limits read as a lean tree. Both give the analysis
// and the lists the same pedigree interface, and the formats the names.
#pragma once

#include <memory>
#include <string>

#include "ancestry/ancestry_analysis.h"
#include "ancestry/pedigree.h"
#include "ancestry/relationship_words.h"
#include "programs/common/database_argument.h"

namespace kinreach::programs {

class CountSource {
 public:
  virtual ~CountSource() = default;
  // The analysis of `start`; a starting individual deleted, outside the
  // individuals or with a looping ancestry is refused.
  virtual ancestry::AnalysisOutcome Analyse(ancestry::Individual start, ancestry::AncestryAnalysis& analysis,
                                            ancestry::CountPrecision precision) = 0;
  // The pedigree of the lists, holding at least the ancestry of `start`.
  virtual std::unique_ptr<ancestry::Pedigree> PedigreeOf(ancestry::Individual start) = 0;
  // "Surname, Given1 Given2 Given3" in code page 437.
  virtual std::string Cp437Name(ancestry::Individual individual) = 0;
  virtual ancestry::Sex SexOf(ancestry::Individual individual) = 0;
};

// The source of an opened database argument, which must outlive it.
std::unique_ptr<CountSource> CountSourceOf(DatabaseArgument& argument);

}  // namespace kinreach::programs
