#include "gedcom/gedcom_lines.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "gedcom/gedcom_line_ends.h"
#include "platform/decimal_number.h"
#include "platform/letter_case.h"
#include "platform/text_blanks.h"

namespace kinreach::gedcom {
namespace {

constexpr char kDosEndOfFile = '\x1A';
constexpr int kMaxLevel = 99;
constexpr std::string_view kNotGedcom = "not a GEDCOM file: it does not begin with \"0 HEAD\"";

bool IsBlankLine(std::string_view raw) {
  for (const char c : raw) {
    if (!platform::IsBlank(c)) return false;
  }
  return true;
}

constexpr bool IsTagCharacter(char c) { return platform::IsDecimalDigit(c) || platform::IsAsciiLetter(c) || c == '_'; }

// What each byte is to the parts of a line, looked up once a byte: a blank
// between them, a digit of the level, one of a tag's characters, and of
// those a small letter.
constexpr unsigned char kBlank = 1;
constexpr unsigned char kDigit = 2;
constexpr unsigned char kInTag = 4;
constexpr unsigned char kSmallLetter = 8;
constexpr std::array<unsigned char, 256> kLineBytes = [] {
  std::array<unsigned char, 256> bytes{};
  for (int c = 0; c < 256; ++c) {
    const char byte = static_cast<char>(c);
    unsigned char kind = 0;
    if (platform::IsBlank(byte)) kind |= kBlank;
    if (platform::IsDecimalDigit(byte)) kind |= kDigit;
    if (IsTagCharacter(byte)) kind |= kInTag;
    if (byte >= 'a' && byte <= 'z') kind |= kSmallLetter;
    bytes[static_cast<std::size_t>(c)] = kind;
  }
  return bytes;
}();

constexpr unsigned char KindOf(char c) { return kLineBytes[static_cast<unsigned char>(c)]; }

const char* PastBlanks(const char* at, const char* end) {
  while (at < end && (KindOf(*at) & kBlank) != 0) ++at;
  return at;
}

// Past one blank or more at `at`; null when none stands there.
const char* PastSeparator(const char* at, const char* end) {
  if (at == end || (KindOf(*at) & kBlank) == 0) return nullptr;
  return PastBlanks(at + 1, end);
}

// The four bytes from `at` as one number, as the processor reads them.
std::uint32_t FourBytes(const char* at) {
  std::uint32_t word = 0;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// Whether each of the four bytes of `word` is a capital A to Z, all tested
// at once: below 0x80, a byte's top bit is set by adding 0x3F to it when it
// is A or above, and by adding 0x25 when it is above Z.
constexpr bool AllCapitals(std::uint32_t word) {
  constexpr std::uint32_t kTops = 0x80808080u;
  return (word & kTops) == 0 && ((word + 0x3F3F3F3Fu) & kTops) == kTops && ((word + 0x25252525u) & kTops) == 0;
}

// Reads the parts of the line from `at` up to `end`, its level, xref, tag
// and value, into `line`, whose xref comes empty, in one walk from its
// first byte to its tag's end, and tells whether its tag has small
// letters; false for a line of another form.
bool ParseLine(const char* at, const char* const end, GedcomLine& line, bool& smallLetters) {
  int level = 0;
  if (end - at >= 2 && static_cast<unsigned char>(at[0] - '0') < 10 && at[1] == ' ') {
    // Most lines begin with a level of one digit and a blank.
    level = at[0] - '0';
    at = PastBlanks(at + 2, end);
  } else {
    at = PastBlanks(at, end);
    // Digits only, no sign.
    const char* const digits = at;
    for (; at < end && (KindOf(*at) & kDigit) != 0; ++at) level = std::min(level * 10 + (*at - '0'), kMaxLevel + 1);
    if (at == digits || level > kMaxLevel) return false;
    if ((at = PastSeparator(at, end)) == nullptr) return false;
  }
  if (at < end && *at == '@') {
    const char* close = at + 1;
    while (close < end && *close != '@') ++close;
    if (close == end || close == at + 1) return false;
    line.xref = std::string_view(at + 1, static_cast<std::size_t>(close - at - 1));
    if ((at = PastSeparator(close + 1, end)) == nullptr) return false;
  }
  const char* const tag = at;
  unsigned char seen = 0;
  if (end - at >= 4 && AllCapitals(FourBytes(at)) && (end - at == 4 || (KindOf(at[4]) & kInTag) == 0)) {
    at += 4;  // most tags are four capitals
  } else {
    for (; at < end; ++at) {
      const unsigned char kind = KindOf(*at);
      if ((kind & kInTag) == 0) break;
      seen |= kind;
    }
  }
  smallLetters = (seen & kSmallLetter) != 0;
  if (at == tag || (at < end && (KindOf(*at) & kBlank) == 0)) return false;
  line.level = level;
  line.tag = std::string_view(tag, static_cast<std::size_t>(at - tag));
  line.value = at < end ? std::string_view(at + 1, static_cast<std::size_t>(end - at - 1)) : std::string_view();
  return true;
}

constexpr std::string_view kVersionTag = "VERS";          // HEAD.GEDC.VERS
constexpr std::string_view kStandardTag = "GEDC";          // HEAD.GEDC
constexpr std::string_view kContinuationTag = "CONT";      // a value's next line
constexpr std::string_view kNoteTag = "NOTE";              // a note, which no stage reads

// "7.0", "7.1", "7": the major version 7, and no more digits of it.
bool NamesVersion7(std::string_view value) {
  value = platform::TrimBlanks(value);
  return value.starts_with('7') && (value.size() == 1 || value[1] == '.');
}

// The version the header, the first record of `lines`, names.
GedcomVersion HeaderVersion(const std::vector<GedcomLine>& lines) {
  const GedcomLine* standard = FirstChildTagged(lines, 0, kStandardTag);
  if (standard == nullptr) return GedcomVersion::Before7;
  const GedcomLine* version = FirstChildTagged(lines, static_cast<std::size_t>(standard - lines.data()), kVersionTag);
  return version != nullptr && NamesVersion7(version->value) ? GedcomVersion::Seven : GedcomVersion::Before7;
}

// Builds the lines and their subtrees as they arrive: those of the whole
// file, or, given a visit, those of one record at a time, each record
// handed to the visit when the next begins. A line is kept when it is
// taken, unless it continues the value of one above it.
class LineCollector {
 public:
  // `version`: that of the lines when known already, as for a record read
  // again; otherwise the header, once closed, tells it.
  LineCollector(GedcomFile& file, const GedcomVersion* version, const RecordVisit* visit,
                std::vector<GedcomRecordPlace>* places)
      : file_(file), lines_(file.lines), visit_(visit), places_(places) {
    lines_.clear();
    if (!file_.ownTexts.empty()) file_.ownTexts.clear();
    file_.version = version == nullptr ? GedcomVersion::Before7 : *version;
    versionKnown_ = version != nullptr;
    begun_ = version != nullptr;  // a record read again stands after a header already read
  }

  // Whether any line has been taken.
  bool Begun() const { return begun_; }

  // Takes a line read from the text at `begin`; `small`: whether its tag
  // has small letters.
  bool Take(GedcomLine& line, std::size_t begin, bool small, std::string& error) {
    if (small) [[unlikely]] {
      capitals_ = platform::InAsciiCapitals(line.tag);
      line.tag = capitals_;
    }
    if (!begun_) [[unlikely]] {
      if (line.level != 0 || !TagIs(line.tag, "HEAD") || !line.xref.empty()) {
        error = kNotGedcom;
        return false;
      }
      begun_ = true;
    }
    if (line.level > depth_) return Misplaced(line, error);
    if (IsContinuation(line.tag)) [[unlikely]] {
      if (line.level < 1 || !line.xref.empty()) return Misplaced(line, error);
      Continue(static_cast<std::size_t>(line.level - 1), line);
      return true;
    }
    Close(line.level, lines_.size());
    if (line.level == 0) BeginRecord(begin, line.lineNumber);
    if (small) [[unlikely]] line.tag = Own(capitals_);
    open_[static_cast<std::size_t>(depth_)] = lines_.size();
    joined_[static_cast<std::size_t>(depth_)] = nullptr;
    ++depth_;
    lines_.push_back(line);
    return true;
  }

  void Finish() {
    Close(0, lines_.size());
    KnowVersion();
    if (visit_ != nullptr && !lines_.empty()) (*visit_)(file_, places_->size() - 1);
  }

 private:
  // CONT, or CONC before GEDCOM 7.
  bool IsContinuation(std::string_view tag) const {
    return TagIs(tag, kContinuationTag) || (TagIs(tag, kConcatenationTag) && file_.version != GedcomVersion::Seven);
  }

  // The record before the line of level 0 about to be kept is closed: its
  // lines are handed on, when they go one record at a time, and the
  // header's tell the version.
  void BeginRecord(std::size_t begin, int lineNumber) {
    if (!lines_.empty()) {
      KnowVersion();
      if (visit_ != nullptr) {
        (*visit_)(file_, places_->size() - 1);
        lines_.clear();
        if (!file_.ownTexts.empty()) file_.ownTexts.clear();
      }
    }
    if (places_ != nullptr) places_->push_back({static_cast<std::uint32_t>(begin), lineNumber});
  }

  // Once the header is closed, its version decides how the lines after it
  // continue their values; those of the header itself are read as any
  // version reads them.
  void KnowVersion() {
    if (versionKnown_) return;
    versionKnown_ = true;
    file_.version = HeaderVersion(lines_);
  }

  std::string_view Own(std::string_view text) { return file_.ownTexts.emplace_back(text); }

  // Appends a continuation to the value of the open line of `level`, which
  // from its first continuation on views a text of its own. Each open line
  // keeps its text until it closes, so continuations that alternate between
  // levels append to the texts already made rather than copy them anew.
  void Continue(std::size_t level, const GedcomLine& continuation) {
    GedcomLine& continued = lines_[open_[level]];
    if (TagIs(continued.tag, kNoteTag)) return;
    std::string*& joined = joined_[level];
    if (joined == nullptr) joined = &file_.ownTexts.emplace_back(continued.value);
    if (TagIs(continuation.tag, kContinuationTag)) *joined += '\n';
    *joined += continuation.value;
    continued.value = *joined;
  }

  // Ends the subtrees of the open lines from `level` down, at line `end`.
  void Close(int level, std::size_t end) {
    if (level + 1 == depth_) {
      // A line after its sibling, as most are, closes that one alone.
      lines_[open_[static_cast<std::size_t>(level)]].end = end;
      depth_ = level;
      return;
    }
    int depth = depth_;
    for (; depth > level; --depth) lines_[open_[static_cast<std::size_t>(depth - 1)]].end = end;
    depth_ = depth;
  }

  static bool Misplaced(const GedcomLine& line, std::string& error) {
    error = "line " + std::to_string(line.lineNumber) + ": level " + std::to_string(line.level) + " " +
            std::string(line.tag) + " does not stand below a line one level up";
    return false;
  }

  GedcomFile& file_;
  std::vector<GedcomLine>& lines_;
  const RecordVisit* visit_;                // null: the lines of the whole text are kept
  std::vector<GedcomRecordPlace>* places_;  // null: the records' places are not wanted
  int depth_ = 0;                           // how many lines are open, one of each level from 0
  // Each set as its line opens, and read only while it is open.
  std::array<std::size_t, kMaxLevel + 1> open_;     // open_[k]: the index of the open line of level k
  std::array<std::string*, kMaxLevel + 1> joined_;  // joined_[k]: the own text of open_[k], or none yet
  std::string capitals_;                    // the last line's tag in capitals, when written with small letters
  bool versionKnown_ = false;
  bool begun_ = false;
};

// The text without the DOS end-of-file bytes at its end.
std::string_view WithoutEndOfFile(std::string_view text) {
  while (!text.empty() && text.back() == kDosEndOfFile) text.remove_suffix(1);
  return text;
}

// Says why a line not of the form "level [@xref@] TAG [value]" is refused;
// false for a blank line, which is passed over. `begun`: whether a line
// has been taken before it.
bool Refuse(std::string_view raw, int lineNumber, bool begun, std::string& error) {
  if (IsBlankLine(raw)) return false;
  if (!begun) {
    error = kNotGedcom;
    return true;
  }
  // A level too deep is the one fault of a well-formed line; say so.
  const std::string_view trimmed = platform::TrimBlanks(raw);
  const platform::DecimalNumber level = platform::ReadDecimal(trimmed, platform::Sign::NotAllowed);
  const bool tooDeep = level.digits > 0 && level.magnitude > kMaxLevel;
  error = "line " + std::to_string(lineNumber) + " is not a GEDCOM line" +
          (tooDeep ? ": level " + std::string(trimmed.substr(0, level.end)) + " is above " + std::to_string(kMaxLevel)
                   : std::string(" (level, [@xref@], tag, [value])"));
  return true;
}

// Gives each line of the text, its first numbered `firstLine`, to the
// collector; false, with `error` saying why, at the first that is not a
// GEDCOM line or that the collector refuses.
bool CollectLines(std::string_view text, int firstLine, LineCollector& collector, std::string& error) {
  LineEnds ends(text);
  int lineNumber = firstLine;
  GedcomLine line;  // each line read into it in turn, and copied when kept
  for (std::size_t start = 0; start < text.size(); ++lineNumber) {
    const std::size_t begin = start;
    const std::size_t end = ends.Next();
    start = end + 1;
    if (start < text.size() && text[end] == '\r' && text[start] == '\n') {
      start = ends.Next() + 1;  // the LF of a CR LF ends no line of its own
    }
    line.xref = {};
    bool smallLetters = false;
    if (!ParseLine(text.data() + begin, text.data() + end, line, smallLetters)) {
      if (Refuse(text.substr(begin, end - begin), lineNumber, collector.Begun(), error)) return false;
      continue;
    }
    line.lineNumber = lineNumber;
    if (!collector.Take(line, begin, smallLetters, error)) return false;
  }
  if (!collector.Begun()) {
    error = kNotGedcom;
    return false;
  }
  collector.Finish();
  return true;
}

}  // namespace

bool ReadGedcomLines(std::string_view text, GedcomFile& file, std::string& error) {
  text = WithoutEndOfFile(text);
  LineCollector collector(file, nullptr, nullptr, nullptr);
  return CollectLines(text, 1, collector, error);
}

bool ReadGedcomRecords(std::string_view text, GedcomRecords& records, const RecordVisit& visit, std::string& error) {
  records = GedcomRecords{};
  records.text = WithoutEndOfFile(text);
  GedcomFile record;
  LineCollector collector(record, nullptr, &visit, &records.places);
  if (!CollectLines(records.text, 1, collector, error)) return false;
  records.version = record.version;
  return true;
}

void ReadRecordLines(const GedcomRecords& records, std::size_t index, GedcomFile& file) {
  const std::size_t begin = records.places[index].begin;
  const std::size_t end = index + 1 < records.places.size() ? records.places[index + 1].begin : records.text.size();
  // The header's own lines are read before its version is known.
  const GedcomVersion version = index == 0 ? GedcomVersion::Before7 : records.version;
  ReadRecordText(records.text.substr(begin, end - begin), records.places[index].lineNumber, version, file);
}

bool ReadRecordText(std::string_view text, int firstLine, GedcomVersion version, GedcomFile& file) {
  LineCollector collector(file, &version, nullptr, nullptr);
  std::string error;
  if (CollectLines(WithoutEndOfFile(text), firstLine, collector, error)) return true;
  file.lines.clear();
  return false;
}

const GedcomLine* FirstChildTagged(const std::vector<GedcomLine>& lines, std::size_t parent, std::string_view tag) {
  for (std::size_t child = parent + 1; child < lines[parent].end; child = lines[child].end) {
    if (TagIs(lines[child].tag, tag)) return &lines[child];
  }
  return nullptr;
}

std::string_view PointerIn(std::string_view value) {
  value = platform::TrimBlanks(value);
  if (value.size() < 3 || value.front() != '@' || value.back() != '@') return {};
  return value.substr(1, value.size() - 2);
}

}  // namespace kinreach::gedcom
