#include "gedcom/gedcom_lines.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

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

// What each byte is to a tag, looked up once for each of a tag's bytes: one
// of its characters, and of those a small letter.
constexpr unsigned char kInTag = 1;
constexpr unsigned char kSmallLetter = 2;
constexpr std::array<unsigned char, 256> kTagBytes = [] {
  std::array<unsigned char, 256> bytes{};
  for (int c = 0; c < 256; ++c) {
    const char byte = static_cast<char>(c);
    if (IsTagCharacter(byte)) bytes[static_cast<std::size_t>(c)] = kInTag;
    if (byte >= 'a' && byte <= 'z') bytes[static_cast<std::size_t>(c)] |= kSmallLetter;
  }
  return bytes;
}();

const char* PastBlanks(const char* at, const char* end) {
  while (at < end && platform::IsBlank(*at)) ++at;
  return at;
}

// Reads the parts of one line into `line`, its level, xref, tag and value,
// and whether its tag has small letters; false for a line of another form.
bool ParseLine(std::string_view text, GedcomLine& line, bool& smallLetters) {
  const char* at = PastBlanks(text.data(), text.data() + text.size());
  const char* const end = text.data() + text.size();
  // Digits only, no sign.
  const char* const digits = at;
  int level = 0;
  for (; at < end && platform::IsDecimalDigit(*at); ++at) level = std::min(level * 10 + (*at - '0'), kMaxLevel + 1);
  if (at == digits || level > kMaxLevel) return false;
  const char* blanks = at;
  if ((at = PastBlanks(at, end)) == blanks) return false;
  line.xref = {};
  if (at < end && *at == '@') {
    const auto* close = static_cast<const char*>(std::memchr(at + 1, '@', static_cast<std::size_t>(end - at - 1)));
    if (close == nullptr || close == at + 1) return false;
    line.xref = std::string_view(at + 1, static_cast<std::size_t>(close - at - 1));
    blanks = close + 1;
    if ((at = PastBlanks(blanks, end)) == blanks) return false;
  }
  const char* const tag = at;
  unsigned char seen = 0;
  for (; at < end; ++at) {
    const unsigned char kind = kTagBytes[static_cast<unsigned char>(*at)];
    if (kind == 0) break;
    seen |= kind;
  }
  smallLetters = (seen & kSmallLetter) != 0;
  if (at == tag || (at < end && !platform::IsBlank(*at))) return false;
  line.level = level;
  line.tag = std::string_view(tag, static_cast<std::size_t>(at - tag));
  line.value = at < end ? std::string_view(at + 1, static_cast<std::size_t>(end - at - 1)) : std::string_view();
  return true;
}

// Where the lines of a text end: at the next CR or LF, each looked for with
// memchr and looked for again only once passed, so that a text ended by CR
// alone costs no more than one ended by LF.
class LineEnds {
 public:
  explicit LineEnds(std::string_view text)
      : text_(text), newline_(Find('\n', 0)), carriageReturn_(Find('\r', 0)) {}

  // The position of the CR or LF that ends the line from `start`, or the
  // text's end.
  std::size_t From(std::size_t start) {
    if (newline_ < start) newline_ = Find('\n', start);
    if (carriageReturn_ < start) carriageReturn_ = Find('\r', start);
    return std::min(newline_, carriageReturn_);
  }

 private:
  std::size_t Find(char c, std::size_t from) const {
    if (from >= text_.size()) return text_.size();
    const void* found = std::memchr(text_.data() + from, c, text_.size() - from);
    return found == nullptr ? text_.size() : static_cast<std::size_t>(static_cast<const char*>(found) - text_.data());
  }

  std::string_view text_;
  std::size_t newline_, carriageReturn_;
};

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
// handed to the visit when the next begins. Each line is read in place at
// the end of the lines, and taken or given back.
class LineCollector {
 public:
  // `version`: that of the lines when known already, as for a record read
  // again; otherwise the header, once closed, tells it.
  LineCollector(GedcomFile& file, const GedcomVersion* version, const RecordVisit* visit,
                std::vector<GedcomRecordPlace>* places)
      : file_(file), lines_(file.lines), visit_(visit), places_(places) {
    lines_.clear();
    file_.ownTexts.clear();
    file_.version = version == nullptr ? GedcomVersion::Before7 : *version;
    versionKnown_ = version != nullptr;
    begun_ = version != nullptr;  // a record read again stands after a header already read
  }

  // Whether any line has been taken.
  bool Begun() const { return begun_; }

  // Room for the next line, to be read in place, then taken or given back.
  GedcomLine& Next() { return lines_.emplace_back(); }
  void GiveBack() { lines_.pop_back(); }

  // Takes the line read in place; `begin`: where it begins in the text,
  // `small`: whether its tag has small letters.
  bool Take(std::size_t begin, bool small, std::string& error) {
    GedcomLine& line = lines_.back();
    if (small) {
      capitals_ = platform::InAsciiCapitals(line.tag);
      line.tag = capitals_;
    }
    if (!begun_ && (line.level != 0 || !TagIs(line.tag, "HEAD") || !line.xref.empty())) {
      error = kNotGedcom;
      return false;
    }
    begun_ = true;
    if (IsContinuation(line.tag)) {
      if (line.level < 1 || line.level > depth_ || !line.xref.empty()) return Misplaced(line, error);
      Continue(static_cast<std::size_t>(line.level - 1), line);
      GiveBack();
      return true;
    }
    if (line.level > depth_) return Misplaced(line, error);
    Close(line.level, lines_.size() - 1);  // before this line, not yet open
    if (line.level == 0) BeginRecord(begin);
    if (small) lines_.back().tag = Own(capitals_);
    open_[static_cast<std::size_t>(depth_)] = lines_.size() - 1;
    joined_[static_cast<std::size_t>(depth_)] = nullptr;
    ++depth_;
    return true;
  }

  void Finish() {
    Close(0, lines_.size());
    KnowVersion();
    if (visit_ != nullptr && !lines_.empty()) (*visit_)(file_, places_->size() - 1);
  }

 private:
  bool IsContinuation(std::string_view tag) const {
    return TagIs(tag, kContinuationTag) || (TagIs(tag, kConcatenationTag) && file_.version != GedcomVersion::Seven);
  }

  // The record before the last line is closed: its lines are handed on,
  // when they go one record at a time, and the header's tell the version.
  void BeginRecord(std::size_t begin) {
    if (lines_.size() > 1) {
      KnowVersion();
      if (visit_ != nullptr) {
        const GedcomLine next = lines_.back();
        lines_.pop_back();
        (*visit_)(file_, places_->size() - 1);
        lines_.assign(1, next);
        file_.ownTexts.clear();
      }
    }
    if (places_ != nullptr) places_->push_back({static_cast<std::uint32_t>(begin), lines_.back().lineNumber});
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
    for (; depth_ > level; --depth_) lines_[open_[static_cast<std::size_t>(depth_ - 1)]].end = end;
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
  std::array<std::size_t, kMaxLevel + 1> open_{};    // open_[k]: the index of the open line of level k
  std::array<std::string*, kMaxLevel + 1> joined_{};  // joined_[k]: the own text of open_[k], or none yet
  std::string capitals_;                    // the last line's tag in capitals, when written with small letters
  bool versionKnown_ = false;
  bool begun_ = false;
};

// The text without the DOS end-of-file bytes at its end.
std::string_view WithoutEndOfFile(std::string_view text) {
  while (!text.empty() && text.back() == kDosEndOfFile) text.remove_suffix(1);
  return text;
}

// Gives each line of the text, its first numbered `firstLine`, to the
// collector; false, with `error` saying why, at the first that is not a
// GEDCOM line or that the collector refuses.
bool CollectLines(std::string_view text, int firstLine, LineCollector& collector, std::string& error) {
  LineEnds ends(text);
  int lineNumber = firstLine;
  for (std::size_t start = 0; start < text.size(); ++lineNumber) {
    const std::size_t begin = start;
    const std::size_t end = ends.From(start);
    const std::string_view raw = text.substr(start, end - start);
    start = end + (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n' ? 2 : 1);
    GedcomLine& line = collector.Next();
    bool smallLetters = false;
    const bool parsed = ParseLine(raw, line, smallLetters);
    if (!parsed) collector.GiveBack();
    if (!parsed && IsBlankLine(raw)) continue;
    if (!parsed && !collector.Begun()) {
      error = kNotGedcom;
      return false;
    }
    if (!parsed) {
      // A level too deep is the one fault of a well-formed line; say so.
      const std::string_view begun = platform::TrimBlanks(raw);
      const platform::DecimalNumber level = platform::ReadDecimal(begun, platform::Sign::NotAllowed);
      const bool tooDeep = level.digits > 0 && level.magnitude > kMaxLevel;
      error = "line " + std::to_string(lineNumber) + " is not a GEDCOM line" +
              (tooDeep ? ": level " + std::string(begun.substr(0, level.end)) + " is above " + std::to_string(kMaxLevel)
                       : std::string(" (level, [@xref@], tag, [value])"));
      return false;
    }
    line.lineNumber = lineNumber;
    if (!collector.Take(begin, smallLetters, error)) return false;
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
