// The records of a GEDCOM file and the links between them as a graph of
// individuals and families, each known by its place among the records of
// its kind in file order. An individual's parents are the family of its
// first FAMC of birth (a PEDI of birth, or none), else of its first FAMC;
// a family's partners are its first HUSB and its first WIFE that point to
// an individual. In a file of GEDCOM 7, a link to @VOID@ is no link. Both
// kinds of record are numbered by the rule of gedcom_numbers.h. The links
// left out are losses of their record: a link to no record, a further
// family of parents, a further HUSB or WIFE, a CHIL without the child's
// FAMC to the family; and so is a record bearing an xref an earlier record
// bears, which no link reaches.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "gedcom/gedcom_charset.h"
#include "gedcom/gedcom_lines.h"
#include "gedcom/gedcom_losses.h"
#include "gedcom/gedcom_numbers.h"

namespace kinreach::gedcom {

// No individual or family.
inline constexpr std::size_t kNoRecord = static_cast<std::size_t>(-1);

// An individual's family of parents and the FAMC line that names it.
struct ParentsLink {
  std::size_t family = kNoRecord;
  std::size_t line = 0;
};

struct FamilyGraph {
  std::vector<std::size_t> individuals;  // each INDI record's line, in file order
  std::vector<std::size_t> families;     // each FAM record's line, in file order
  RecordNumbers rins;                    // of the individuals
  RecordNumbers marriageNumbers;         // of the families
  std::vector<ParentsLink> parents;                  // per individual
  std::vector<std::array<std::size_t, 2>> partners;  // per family: its HUSB and its WIFE, or kNoRecord
};

// False, with `error` saying why, for more individuals or families than a
// database holds.
bool ReadFamilyGraph(const std::vector<GedcomLine>& lines, GedcomCharacterSet set, GedcomVersion version,
                     LossReport& losses, FamilyGraph& graph, std::string& error);

}  // namespace kinreach::gedcom
