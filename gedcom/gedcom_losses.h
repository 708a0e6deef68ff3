// What an import could not carry into the database, so that nothing is
// lost without a word: counted by kind, one line per kind that occurred,
// and each loss on its own with the line of the file it stood on, the
// record, what was lost and what was kept of it.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kinreach::gedcom {

enum class Loss : std::size_t {
  NameCut,           // a name or title longer than 16 characters
  PlaceNameCut,      // a place level longer than 16 characters
  GivenNameDropped,  // a given name after the third
  OtherNameDropped,  // a NAME after an individual's first
  TitleDropped,      // a title, prefix or suffix beside the one title kept
  DateNotPacked,     // a date the packed date cannot hold
  EventDropped,      // a second birth, christening, death or burial
  PlaceLevelsCut,    // a place of more than four levels
  ParentsDropped,    // a family of parents after an individual's first
  PartnerDropped,    // a HUSB or WIFE after a family's first
  LinkBroken,        // a FAMC, HUSB, WIFE or CHIL to no record of the file
  ChildUnlinked,     // a CHIL whose individual has no FAMC to that family
  AncestorLoop,      // a FAMC that made an individual their own ancestor
  XrefRepeated,      // an xref that an earlier record already bears
  XrefControl,       // a control character or tab in an individual's xref id, written as a blank
  NulInText,         // a NUL byte in a name, title or place, written as a blank
  LetterPlain,       // a letter written as its plain form
  CharacterUnknown,  // a character written as "?"
  ConcDropped,       // a CONC line of a GEDCOM 7 file, which has none
  Last = ConcDropped,
};
inline constexpr std::size_t kLossKinds = static_cast<std::size_t>(Loss::Last) + 1;

// One loss as the file had it. Texts are UTF-8.
struct LossDetail {
  int line = 0;        // the line of the file, counted from 1
  std::string record;  // the record's xref id with its @ signs; empty when it has none
  std::string lost;    // what was lost: `BIRT DATE "BET 1840 AND 1845"`
  std::string kept;    // what the database holds of it; empty for nothing
};

class LossReport {
 public:
  LossReport() = default;
  // A report that counts its losses and keeps its notes but not the detail
  // of each loss, for a reader that is told only the counts: its
  // DetailLines are none, and its Lines are those of a full report.
  static LossReport CountsOnly();
  // Whether the detail of each loss is kept; a report that keeps none need
  // not be given the texts of a detail.
  bool KeepsDetails() const { return keepsDetails_; }
  // Empties the report, which keeps details as it did.
  void Clear() { *this = keepsDetails_ ? LossReport{} : CountsOnly(); }

  void Add(Loss kind, int count = 1) { counts_[static_cast<std::size_t>(kind)] += count; }
  // Adds `count` losses of `kind` that `detail` tells of, such as the
  // letters changed in one name.
  void Add(Loss kind, LossDetail detail, int count = 1);
  int Count(Loss kind) const { return counts_[static_cast<std::size_t>(kind)]; }

  // Says something of the file as a whole that its reader should know, such
  // as a character set read by a guess: written once, before the counts.
  void Note(std::string line) { notes_.push_back(std::move(line)); }

  // Adds what `later` holds after what this holds, as though each of its
  // losses and notes had been added here in turn; this keeps details as it
  // did, and `later` is left empty, keeping them as it did.
  void Append(LossReport&& later);

  // The notes, then "3 names cut to 16 characters", one line for each kind
  // that occurred, in the order of the kinds.
  std::vector<std::string> Lines() const;
  // `line 12 @I3@ BIRT DATE "BET 1840 AND 1845": not a date the database can
  // hold; kept nothing`, one line for each loss added with its detail, in
  // the order of the lines of the file.
  std::vector<std::string> DetailLines() const;

 private:
  bool keepsDetails_ = true;
  std::array<int, kLossKinds> counts_{};
  std::vector<std::string> notes_;
  struct Entry {
    Loss kind;
    LossDetail detail;
    int count;
  };
  std::vector<Entry> details_;
};

}  // namespace kinreach::gedcom
