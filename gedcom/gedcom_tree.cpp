/*
 * Reads a GEDCOM text in one pass into a light tree that keeps the text itself and, for each
 * individual, where its record lies in it, its sex and its family of parents. TreeReader takes the
 * lines in file order and gathers the pointers between records as xrefs; they become indexes only
 * after the last record is closed, when the numbers and the character set are settled too. What it
 * gathers on the way are views of the tree's own text. The fuller fields of one individual are
 * read later, from its stretch of that text, through TreeRecord.
 */
#include "gedcom/gedcom_tree.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>

#include "gedcom/gedcom_lines.h"
#include "gedcom/gedcom_losses.h"
#include "gedcom/gedcom_record_losses.h"
#include "gedcom/gedcom_utf16.h"
#include "platform/decimal_number.h"
#include "platform/letter_case.h"
#include "platform/text_blanks.h"

namespace kinreach::gedcom {
namespace {

constexpr std::string_view kVersionSeven = "7";
constexpr int kMostLevelDigits = 2;  // levels 0 to 99
constexpr std::string_view kVoidXref = "VOID";  // GEDCOM 7's pointer to nothing

// One line's parts, viewing the text: the level, the xref without its @
// signs, the tag as written, the value after one blank.
struct LeanLine {
  int level = -1;
  std::string_view xref, tag, value;
};

bool SameTag(std::string_view tag, std::string_view capitals) { return platform::IsInCapitals(tag, capitals); }

// "0 @I1@ INDI" gives level 0, xref I1 and tag INDI. The level is set last, so a line without a
// level, with nothing after it, or with an @ that is not closed comes back at level -1, and Take
// drops it.
LeanLine ParseLine(std::string_view text) {
  LeanLine line;
  std::size_t at = 0;
  while (at < text.size() && platform::IsBlank(text[at])) ++at;
  int level = 0, digits = 0;
  while (at < text.size() && platform::IsDecimalDigit(text[at]) && digits < kMostLevelDigits) {
    level = level * 10 + (text[at++] - '0');
    ++digits;
  }
  // A third digit fails here, since it is no blank: "100 NAME" is not read as a line of level 10.
  if (digits == 0 || at >= text.size() || !platform::IsBlank(text[at])) return line;
  while (at < text.size() && platform::IsBlank(text[at])) ++at;
  if (at < text.size() && text[at] == '@') {
    const std::size_t close = text.find('@', at + 1);
    if (close == std::string_view::npos) return line;
    line.xref = text.substr(at + 1, close - at - 1);
    at = close + 1;
    while (at < text.size() && platform::IsBlank(text[at])) ++at;
  }
  const std::size_t tagStart = at;
  while (at < text.size() && !platform::IsBlank(text[at])) ++at;
  line.tag = text.substr(tagStart, at - tagStart);
  if (at < text.size()) line.value = text.substr(at + 1);
  line.level = level;
  return line;
}

// Calls `take(line, at)` for each line of `text` from `start`, `at` where
// the line begins; empty lines are passed over.
template <typename Take>
void ForEachLeanLine(std::string_view text, std::size_t start, Take take) {
  while (start < text.size()) {
    std::size_t end = start;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    take(ParseLine(text.substr(start, end - start)), start);
    start = end;
    while (start < text.size() && (text[start] == '\r' || text[start] == '\n')) ++start;
  }
}

// Where a tree's reading of `text` begins: after a UTF-8 byte order mark.
std::size_t TreeTextStart(std::string_view text) {
  return text.starts_with(kUtf8ByteOrderMark) ? kUtf8ByteOrderMark.size() : 0;
}

// The links of the records, by xref, until every record is read.
struct PendingLinks {
  // Each list grows together with its list in the tree, so one index serves both. The xrefs wait
  // here because a record may point to one further down the file.
  std::vector<std::string_view> parents;  // per individual: its family of parents' xref
  std::vector<std::string_view> rins, refns;  // per individual: its first RIN and REFN values
  std::vector<std::array<std::string_view, 2>> partners;  // per family: HUSB, WIFE
  XrefIndex families;
};

// An INDI record's FAMC lines, the first of birth chosen, else the first.
struct FamcChoice {
  std::string_view first, birth, open;
  // A FAMC without a PEDI line counts as one of birth. With @F1@ adopted and @F2@ bare, F2 is
  // chosen; with both adopted, F1 is, as the first.
  bool openIsBirth = true;
  void Close() {
    if (open.empty()) return;
    if (first.empty()) first = open;
    if (birth.empty() && openIsBirth) birth = open;
    open = {};
  }
  std::string_view Chosen() const { return birth.empty() ? first : birth; }
};

class TreeReader {
 public:
  // `unicode`: the text was UTF-16, made UTF-8, or begins with a byte order
  // mark; it is UTF-8 whatever its header says.
  TreeReader(GedcomTree& tree, bool unicode) : tree_(tree), unicode_(unicode) {}

  void Read(std::size_t start) {
    ForEachLeanLine(tree_.text, start, [&](const LeanLine& line, std::size_t at) { Take(line, at); });
    // No line of level 0 follows the last record, so it is closed here. Its end must be set before
    // Link, whose numbering reads the records' xrefs back from the text.
    CloseRecord(tree_.text.size());
    Link();
  }

 private:
  enum class Record { Other, Head, Individual, Family };

  void Take(const LeanLine& line, std::size_t at) {
    if (line.level == 0) {
      // The old record closes first, for CloseRecord writes to the last individual in the list,
      // which must not yet be the new one.
      CloseRecord(at);
      OpenRecord(line, at);
      return;
    }
    if (line.level < 0) return;
    switch (record_) {
      case Record::Head:
        TakeHead(line);
        break;
      case Record::Individual:
        TakeIndividual(line);
        break;
      case Record::Family:
        TakeFamily(line);
        break;
      case Record::Other:
        break;
    }
  }

  void OpenRecord(const LeanLine& line, std::size_t at) {
    record_ = Record::Other;
    if (SameTag(line.tag, "HEAD")) {
      record_ = Record::Head;
    } else if (SameTag(line.tag, "INDI")) {
      record_ = Record::Individual;
      const auto index = static_cast<std::int32_t>(tree_.individuals.size());
      tree_.individuals.push_back({static_cast<std::uint32_t>(at), 0, kNoneInTree, ' '});
      links_.parents.emplace_back();
      links_.rins.emplace_back();
      links_.refns.emplace_back();
      if (!line.xref.empty()) tree_.byId.Add(line.xref, index);
      famc_ = {};
      sexRead_ = false;
    } else if (SameTag(line.tag, "FAM")) {
      record_ = Record::Family;
      const auto index = static_cast<std::int32_t>(tree_.partners.size());
      tree_.partners.push_back({kNoneInTree, kNoneInTree});
      links_.partners.emplace_back();
      if (!line.xref.empty()) links_.families.Add(line.xref, index);
    }
  }

  void CloseRecord(std::size_t at) {
    if (record_ == Record::Individual) {
      // A FAMC may be the last thing in the record and still be open here, and Chosen does not
      // look at an open one.
      famc_.Close();
      tree_.individuals.back().end = static_cast<std::uint32_t>(at);
      links_.parents.back() = famc_.Chosen();
    }
    record_ = Record::Other;
  }

  void TakeHead(const LeanLine& line) {
    if (line.level == 1 && SameTag(line.tag, "CHAR")) declaredSet_ = line.value;
    // Each line of level 1 settles this anew, so that the VERS below SOUR, the version of the
    // program that wrote the file, is not taken for that of GEDCOM.
    if (line.level == 1) inGedc_ = SameTag(line.tag, "GEDC");
    if (line.level == 2 && inGedc_ && SameTag(line.tag, "VERS")) {
      seven_ = platform::TrimBlanks(line.value).starts_with(kVersionSeven);
    }
  }

  void TakeIndividual(const LeanLine& line) {
    if (line.level == 1) {
      famc_.Close();
      if (SameTag(line.tag, "FAMC")) {
        famc_.open = Pointer(line.value);
        famc_.openIsBirth = true;
      } else if (SameTag(line.tag, "RIN")) {
        if (links_.rins.back().empty()) links_.rins.back() = line.value;
      } else if (SameTag(line.tag, "REFN")) {
        if (links_.refns.back().empty()) links_.refns.back() = line.value;
      } else if (SameTag(line.tag, "SEX") && !sexRead_) {
        tree_.individuals.back().sex = SexCode(line.value);
        sexRead_ = true;
      }
    } else if (line.level == 2 && !famc_.open.empty() && SameTag(line.tag, "PEDI")) {
      // BIRTH counts in any letter case. Another word, such as ADOPTED, takes the link out of the
      // choice by birth but leaves it as a fallback.
      famc_.openIsBirth = platform::InAsciiCapitals(platform::TrimBlanks(line.value)) == "BIRTH";
    }
  }

  void TakeFamily(const LeanLine& line) {
    if (line.level != 1) return;
    const int role = SameTag(line.tag, "HUSB") ? 0 : SameTag(line.tag, "WIFE") ? 1 : -1;
    if (role < 0) return;
    std::string_view& first = links_.partners.back()[static_cast<std::size_t>(role)];
    const std::string_view pointer = Pointer(line.value);
    if (pointer.empty()) return;
    if (first.empty()) {
      first = pointer;
    } else {
      // Whether the first pointer leads to an individual is not known until all records are read,
      // so the others are kept for Link.
      further_.push_back({tree_.partners.size() - 1, static_cast<std::size_t>(role), pointer});
    }
  }

  // The xref a link names; none for @VOID@ in a file of GEDCOM 7.
  std::string_view Pointer(std::string_view value) const {
    const std::string_view pointer = PointerIn(value);
    // The version comes from the header, so this relies on HEAD standing before the records. In an
    // earlier version VOID is an xref like any other.
    return seven_ && pointer == kVoidXref ? std::string_view() : pointer;
  }

  std::int32_t IndividualOf(std::string_view xref) const { return xref.empty() ? kNoneInTree : tree_.byId.Find(xref); }

  // The importer's rule: the RIN (or REFN) tags, else the xref ids, else
  // file order.
  void Number() {
    const std::size_t count = tree_.individuals.size();
    std::vector<std::string_view> tags(count), xrefs(count);
    for (std::size_t person = 0; person < count; ++person) {
      tags[person] = links_.rins[person].empty() ? links_.refns[person] : links_.rins[person];
      xrefs[person] = TreeXref(tree_, static_cast<std::int32_t>(person));
    }
    // The limit grows with the number of individuals, beyond what a database holds, and so bounds
    // byNumber, which has a slot for every number up to the highest. One number above the limit
    // makes its whole rule fail, and NumberRecords goes on to the next.
    const std::int64_t room = std::max<std::int64_t>(kMaxRecordNumber, std::int64_t{kTreeNumbersPerIndividual} * count);
    RecordNumbers numbered =
        NumberRecords(tags, xrefs, static_cast<std::int32_t>(std::min<std::int64_t>(room, std::numeric_limits<std::int32_t>::max() - 1)));
    tree_.rule = numbered.rule;
    tree_.numbers = std::move(numbered.numbers);
    const std::int32_t highest =
        tree_.numbers.empty() ? 0 : *std::max_element(tree_.numbers.begin(), tree_.numbers.end());
    // Numbers 3 and 1 give four slots: none, 1, none, 0. Slot 0 stays without an individual, as
    // the numbers begin at 1, and so do the slots of free numbers.
    tree_.byNumber.assign(static_cast<std::size_t>(highest) + 1, kNoneInTree);
    for (std::size_t person = 0; person < count; ++person) {
      tree_.byNumber[static_cast<std::size_t>(tree_.numbers[person])] = static_cast<std::int32_t>(person);
    }
  }

  void Link() {
    for (std::size_t family = 0; family < tree_.partners.size(); ++family) {
      for (std::size_t role = 0; role < 2; ++role) {
        tree_.partners[family][role] = IndividualOf(links_.partners[family][role]);
      }
    }
    // Where the first HUSB or WIFE points to no individual, the first
    // further one that does.
    for (const Later& later : further_) {
      std::int32_t& partner = tree_.partners[later.family][later.role];
      // With HUSB lines to a missing @I9@, then to @I2@ and @I3@, I2 is taken, and I3 finds the
      // place filled.
      if (partner == kNoneInTree) partner = IndividualOf(later.pointer);
    }
    for (std::size_t person = 0; person < tree_.individuals.size(); ++person) {
      const std::string_view family = links_.parents[person];
      if (!family.empty()) tree_.individuals[person].parents = links_.families.Find(family);
    }
    Number();
    // UTF-8 stands for GEDCOM 7, for text already known to be Unicode, and where no CHAR is given.
    // A CHAR of unknown name leaves the choice to the bytes: UTF-8 if they pass as such, otherwise
    // ANSI.
    tree_.set = GedcomCharacterSet::Utf8;
    if (!seven_ && !unicode_ && !declaredSet_.empty() &&
        !CharacterSetNamed(platform::TrimBlanks(declaredSet_), tree_.set)) {
      tree_.set = IsUtf8(tree_.text) ? GedcomCharacterSet::Utf8 : GedcomCharacterSet::Ansi;
    }
  }

 private:
  struct Later {
    std::size_t family, role;
    std::string_view pointer;
  };
  GedcomTree& tree_;
  bool unicode_;
  PendingLinks links_;
  std::vector<Later> further_;  // the HUSB and WIFE lines after the first of each, in file order
  Record record_ = Record::Other;
  FamcChoice famc_;
  std::string_view declaredSet_;
  bool inGedc_ = false, seven_ = false;
  bool sexRead_ = false;  // the individual's first SEX line has been read
};

}  // namespace

void ReadGedcomTree(std::string bytes, GedcomTree& tree) {
  tree = GedcomTree{};
  bool unicode = false;
  const Utf16Order order = Utf16OrderOf(bytes);
  if (order != Utf16Order::None) {
    bytes = Utf16ToUtf8(bytes, order);
    unicode = true;
  }
  const std::size_t start = TreeTextStart(bytes);
  // The text must be in its final place before the reader starts, for the views it gathers point
  // into this string, and moving it later could leave them dangling.
  tree.text = std::move(bytes);
  TreeReader reader(tree, unicode || start > 0);
  reader.Read(start);
}

// The xref is not stored but parsed again from the first line of the record, whose end must be set
// by then. `individual` has to be an index into the tree's individuals.
std::string_view TreeXref(const GedcomTree& tree, std::int32_t individual) {
  const TreeIndividual& person = tree.individuals[static_cast<std::size_t>(individual)];
  const std::string_view record = std::string_view(tree.text).substr(person.begin, person.end - person.begin);
  std::size_t line = 0;
  while (line < record.size() && record[line] != '\r' && record[line] != '\n') ++line;
  return ParseLine(record.substr(0, line)).xref;
}

IndividualFields DescribeTreeIndividual(const GedcomTree& tree, std::int32_t individual) {
  IndividualFields fields;
  TreeRecord(tree, individual).Describe(IndividualParts{}, fields);
  return fields;
}

// A record is read by the rules of a file before GEDCOM 7, whose CONC
// lines join the value above them.
TreeRecord::TreeRecord(const GedcomTree& tree, std::int32_t individual) : set_(tree.set) {
  const TreeIndividual& person = tree.individuals[static_cast<std::size_t>(individual)];
  const std::string_view record = std::string_view(tree.text).substr(person.begin, person.end - person.begin);
  ReadRecordText(record, 1, GedcomVersion::Before7, file_);
}

void TreeRecord::Describe(IndividualParts parts, IndividualFields& fields) const {
  if (file_.lines.empty()) return;
  // The losses were not asked for here, so this report only serves the call and goes when it
  // returns.
  LossReport ignored;
  RecordLosses losses(ignored, set_, file_.lines.front());
  DescribeIndividualParts(file_.lines, 0, losses, parts, fields);
}

}  // namespace kinreach::gedcom
