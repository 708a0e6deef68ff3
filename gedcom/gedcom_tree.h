// A GEDCOM file of any size as a family tree held lean in memory: the
// file's text, and for each individual only where its record lies, its sex
// and its family of parents; for each family its two partners. An
// individual's parents' family and a family's partners follow the
// importer's rules (gedcom_family_graph.h): the first FAMC of birth, else
// the first FAMC; the first HUSB and the first WIFE that point to an
// individual; a link to no record (or to @VOID@) is no link. Nothing here
// has the record files' limits; what an individual's record says beyond
// that is described from its text when it is asked for, by the importer's
// own code.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gedcom/gedcom_charset.h"
#include "gedcom/gedcom_individual.h"
#include "gedcom/gedcom_lines.h"
#include "gedcom/gedcom_numbers.h"
#include "gedcom/gedcom_xref_index.h"

namespace kinreach::gedcom {

// No individual or family of the tree.
inline constexpr std::int32_t kNoneInTree = -1;

struct TreeIndividual {
  std::uint32_t begin = 0, end = 0;    // the record's bytes in the tree's text
  std::int32_t parents = kNoneInTree;  // the family of parents
  char sex = ' ';                      // 'M', 'F' or ' '
};

struct GedcomTree {
  std::string text;  // the file's bytes; UTF-16 made UTF-8
  GedcomCharacterSet set = GedcomCharacterSet::Utf8;
  std::vector<TreeIndividual> individuals;            // in file order
  std::vector<std::array<std::int32_t, 2>> partners;  // per family, in file order: HUSB, WIFE
  // How the individuals are numbered, by the importer's rule with room for
  // as many as kTreeNumbersPerIndividual allows: the number of each, in file
  // order; and the individual of each number from 0 to the highest,
  // kNoneInTree for a number nobody has.
  NumberRule rule = NumberRule::FileOrder;
  std::vector<std::int32_t> numbers;
  std::vector<std::int32_t> byNumber;
  // Each individual by its xref id (without its @ signs, as the file
  // writes it); the first of two records bearing the same id.
  XrefIndex byId;
};

// The numbers of a tree's individuals are at most this many times as many
// as its individuals (and at least up to a database's highest), so that a
// table by number stays near the size of the tree.
inline constexpr std::int32_t kTreeNumbersPerIndividual = 4;

// Reads the tree of a file's bytes (at most 4 GiB). A file that is not
// GEDCOM reads as a tree of what its lines hold, commonly nothing; it is
// the importer that says why a file is refused.
void ReadGedcomTree(std::string bytes, GedcomTree& tree);

// CountRecords (gedcom_record_count.h) counts the individuals and families
// that ReadGedcomTree finds in the same bytes, without reading their records.

// The xref id of an individual, without its @ signs, as the file writes it.
std::string_view TreeXref(const GedcomTree& tree, std::int32_t individual);

// The individual as the importer describes it: names, sex, events. What the
// database could not hold is not told.
IndividualFields DescribeTreeIndividual(const GedcomTree& tree, std::int32_t individual);

// An individual's record read into lines once, to be described a part at a
// time as the importer describes it; what the database could not hold is
// not told. The tree must outlive it.
class TreeRecord {
 public:
  TreeRecord(const GedcomTree& tree, std::int32_t individual);
  TreeRecord(const TreeRecord&) = delete;  // the lines may view texts of their own
  TreeRecord& operator=(const TreeRecord&) = delete;
  // Fills the parts asked for of `fields`, the others left as they are.
  void Describe(IndividualParts parts, IndividualFields& fields) const;

 private:
  GedcomCharacterSet set_;
  GedcomFile file_;  // the record's lines, viewing the tree's text
};

}  // namespace kinreach::gedcom
