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
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "gedcom/gedcom_charset.h"
#include "gedcom/gedcom_lines.h"
#include "gedcom/gedcom_losses.h"
#include "gedcom/gedcom_numbers.h"
#include "gedcom/gedcom_record_count.h"
#include "gedcom/gedcom_record_losses.h"
#include "gedcom/gedcom_xref_index.h"

namespace kinreach::gedcom {

// No individual or family.
inline constexpr std::size_t kNoRecord = static_cast<std::size_t>(-1);

// An individual's family of parents and the FAMC line that names it.
struct ParentsLink {
  std::size_t family = kNoRecord;
  int line = 0;            // the FAMC line's number in the file
  std::string_view value;  // its value, trimmed
};

struct FamilyGraph {
  std::vector<std::size_t> individuals;  // each INDI record's place among the file's records, in file order
  std::vector<std::string_view> xrefs;   // each individual's xref id, without its @ signs
  std::vector<std::size_t> families;     // each FAM record's place among the file's records, in file order
  RecordNumbers rins;                    // of the individuals
  RecordNumbers marriageNumbers;         // of the families
  std::vector<ParentsLink> parents;                  // per individual
  std::vector<std::array<std::size_t, 2>> partners;  // per family: its HUSB and its WIFE, or kNoRecord
  // The values of the links continued on further lines, which no longer
  // view the file's text.
  std::deque<std::string> ownTexts;
};

// The FAMC line of a link, as a loss names it.
GedcomLine ParentsLine(const ParentsLink& link);

// Builds the graph from the file's records read one at a time, each taken
// as it is read, and its links resolved once all are.
class FamilyGraphReader {
 public:
  // `text`: the file's text, which the lines taken view and which must
  // outlive the graph; `counts`: its records by CountRecords, which give
  // the graph's tables their room.
  FamilyGraphReader(std::string_view text, LossReport& losses, FamilyGraph& graph, const RecordCounts& counts);

  // The lines of the file's record `index`, the character set its values
  // are written in.
  void Take(const GedcomFile& record, std::size_t index, GedcomCharacterSet set);

  // The links resolved and the records numbered. False, with `error` saying
  // why, for more individuals or families than a database holds.
  bool Finish(GedcomCharacterSet set, std::string& error);

 private:
  // A link of a record, by its line, in 24 bytes: a file of at most a
  // gigabyte holds fewer than 2^28 records, each of 4 bytes or more.
  struct Link {
    std::uint32_t from : 30;  // the individual or family whose record holds it
    std::uint32_t kind : 2;   // a FAMC: 1 of birth, 0 not; a family's: its role, 0 HUSB, 1 WIFE, 2 CHIL
    std::int32_t line;
    std::string_view value;  // trimmed
  };
  struct Kind {
    std::vector<std::size_t>& records;
    std::vector<std::string_view> xrefs;
    std::vector<std::string_view> numberTags;  // each one's first RIN, else its first REFN
    std::int32_t code;                         // the kind in an entry of firstRecord_
  };
  // Individuals, families and the records of other kinds, in an entry.
  static constexpr std::int32_t kKinds = 3;
  static constexpr std::int32_t kOtherRecord = 2;
  static std::int32_t KindEntry(const Kind& kind, std::size_t place);

  void Reserve(const RecordCounts& counts);
  void TakeIndividual(const GedcomFile& record);
  void TakeFamily(const GedcomFile& record);
  std::string_view Kept(std::string_view value);
  std::size_t Resolve(const Kind& kind, const Link& link, std::string_view tag, RecordLosses& losses) const;
  void ResolveParents(GedcomCharacterSet set);
  void ResolveFamilies(GedcomCharacterSet set);
  void ChooseParents(GedcomCharacterSet set);
  bool NamesAsParents(std::size_t person, std::size_t family) const;

  std::string_view text_;
  LossReport& losses_;
  FamilyGraph& graph_;
  bool seven_ = false;
  // Each xref -> the first record that bears it: its place among the
  // records of its kind, and the kind. A link reaches only such a record.
  XrefIndex firstRecord_;
  Kind individuals_{graph_.individuals, {}, {}, 0};
  Kind families_{graph_.families, {}, {}, 1};
  std::vector<Link> parentLinks_;  // the FAMC lines of the individuals, in file order
  std::vector<Link> familyLinks_;  // the HUSB, WIFE and CHIL lines of the families, in file order
  // Each individual's families of parents, each once, in the order of its
  // FAMC lines (`from` the family): those of individual i from
  // resolvedFrom_[i] up to resolvedFrom_[i + 1]. Made from parentLinks_,
  // in its room.
  std::vector<Link> resolved_;
  std::vector<std::size_t> resolvedFrom_;
};

}  // namespace kinreach::gedcom
