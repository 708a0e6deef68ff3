#include "gedcom/gedcom_lines.h"

#include <algorithm>
#include <cstring>
#include <optional>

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

bool IsTagCharacter(char c) { return platform::IsDecimalDigit(c) || platform::IsAsciiLetter(c) || c == '_'; }

// Reads the parts of one line in turn.
class LineParser {
 public:
  explicit LineParser(std::string_view text) : text_(text) {}

  std::optional<GedcomLine> Parse() {
    GedcomLine line;
    SkipBlanks();
    if (!Level(line.level) || !SkipBlanks()) return std::nullopt;
    if (At('@') && (!Xref(line.xref) || !SkipBlanks())) return std::nullopt;
    if (!Tag(line.tag)) return std::nullopt;
    if (position_ < text_.size()) line.value = text_.substr(position_ + 1);  // after one blank
    return line;
  }

 private:
  bool At(char c) const { return position_ < text_.size() && text_[position_] == c; }

  // True when at least one blank was passed.
  bool SkipBlanks() {
    const std::size_t start = position_;
    while (position_ < text_.size() && platform::IsBlank(text_[position_])) ++position_;
    return position_ > start;
  }

  // Digits only, no sign; the blanks before them are passed already.
  bool Level(int& level) {
    const std::size_t start = position_;
    int magnitude = 0;
    for (; position_ < text_.size() && platform::IsDecimalDigit(text_[position_]); ++position_) {
      magnitude = std::min(magnitude * 10 + (text_[position_] - '0'), kMaxLevel + 1);
    }
    if (position_ == start || magnitude > kMaxLevel) return false;
    level = magnitude;
    return true;
  }

  bool Xref(std::string_view& xref) {
    const std::size_t close = text_.find('@', position_ + 1);
    if (close == text_.npos || close == position_ + 1) return false;
    xref = text_.substr(position_ + 1, close - position_ - 1);
    position_ = close + 1;
    return true;
  }

  bool Tag(std::string_view& tag) {
    const std::size_t start = position_;
    while (position_ < text_.size() && IsTagCharacter(text_[position_])) ++position_;
    if (position_ == start || (position_ < text_.size() && !platform::IsBlank(text_[position_]))) return false;
    tag = text_.substr(start, position_ - start);
    return true;
  }

  std::string_view text_;
  std::size_t position_ = 0;
};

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

// Whether the line from `at` (to `end`) is a CONC or CONT, as it is most
// often written: level and tag in capitals, one blank or more around the
// level.
bool BeginsContinuation(const char* at, const char* end) {
  while (at < end && platform::IsBlank(*at)) ++at;
  const char* digits = at;
  while (at < end && platform::IsDecimalDigit(*at)) ++at;
  if (at == digits) return false;
  while (at < end && platform::IsBlank(*at)) ++at;
  return end - at >= 4 && at[0] == 'C' && at[1] == 'O' && at[2] == 'N' && (at[3] == 'C' || at[3] == 'T');
}

// About how many lines of a text the collector keeps, so that room is made
// for them once: its line ends (LF, else CR), less those of lines that
// continue a value. Blank lines are counted too.
std::size_t KeptLinesNear(std::string_view text) {
  if (text.empty()) return 0;  // memchr is never given an empty text, whose data may be null
  const char ending = std::memchr(text.data(), '\n', text.size()) != nullptr ? '\n' : '\r';
  const char* at = text.data();
  const char* const end = at + text.size();
  std::size_t kept = 1;
  while (at < end) {
    const void* found = std::memchr(at, ending, static_cast<std::size_t>(end - at));
    if (found == nullptr) break;
    at = static_cast<const char*>(found) + 1;
    if (!BeginsContinuation(at, end)) ++kept;
  }
  return kept;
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

bool HasSmallLetter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return platform::AsciiCapital(c) != c; });
}

// Builds the lines and their subtrees as they arrive.
class LineCollector {
 public:
  explicit LineCollector(GedcomFile& file) : file_(file), lines_(file.lines) {
    lines_.clear();
    file_.ownTexts.clear();
    file_.version = GedcomVersion::Before7;
  }

  bool Add(GedcomLine line, std::string& error) {
    if (HasSmallLetter(line.tag)) line.tag = Own(platform::InAsciiCapitals(line.tag));
    const auto depth = static_cast<int>(open_.size());
    if (lines_.empty() && (line.level != 0 || line.tag != "HEAD" || !line.xref.empty())) {
      error = kNotGedcom;
      return false;
    }
    if (IsContinuation(line.tag)) {
      if (line.level < 1 || line.level > depth || !line.xref.empty()) return Misplaced(line, error);
      Continue(static_cast<std::size_t>(line.level - 1), line);
      return true;
    }
    if (line.level > depth) return Misplaced(line, error);
    Close(static_cast<std::size_t>(line.level));
    if (line.level == 0 && !lines_.empty()) KnowVersion();
    open_.push_back(lines_.size());
    joined_.push_back(nullptr);
    lines_.push_back(line);
    return true;
  }

  void Finish() {
    Close(0);
    KnowVersion();
  }

 private:
  bool IsContinuation(std::string_view tag) const {
    return tag == kContinuationTag || (tag == kConcatenationTag && file_.version != GedcomVersion::Seven);
  }

  // Once the header is closed, its version decides how the lines after it
  // continue their values; those of the header itself are read as any
  // version reads them.
  void KnowVersion() {
    if (versionKnown_) return;
    versionKnown_ = true;
    file_.version = HeaderVersion(lines_);
  }

  std::string_view Own(std::string text) { return file_.ownTexts.emplace_back(std::move(text)); }

  // Appends a continuation to the value of the open line of `level`, which
  // from its first continuation on views a text of its own. Each open line
  // keeps its text until it closes, so continuations that alternate between
  // levels append to the texts already made rather than copy them anew.
  void Continue(std::size_t level, const GedcomLine& continuation) {
    GedcomLine& continued = lines_[open_[level]];
    if (continued.tag == kNoteTag) return;
    std::string*& joined = joined_[level];
    if (joined == nullptr) joined = &file_.ownTexts.emplace_back(continued.value);
    if (continuation.tag == kContinuationTag) *joined += '\n';
    *joined += continuation.value;
    continued.value = *joined;
  }

  // Ends the subtrees of the open lines from `level` down.
  void Close(std::size_t level) {
    while (open_.size() > level) {
      lines_[open_.back()].end = lines_.size();
      open_.pop_back();
      joined_.pop_back();
    }
  }

  static bool Misplaced(const GedcomLine& line, std::string& error) {
    error = "line " + std::to_string(line.lineNumber) + ": level " + std::to_string(line.level) + " " +
            std::string(line.tag) + " does not stand below a line one level up";
    return false;
  }

  GedcomFile& file_;
  std::vector<GedcomLine>& lines_;
  std::vector<std::size_t> open_;  // open_[k]: the index of the open line of level k
  std::vector<std::string*> joined_;  // joined_[k]: the own text of open_[k], or none yet
  bool versionKnown_ = false;
};

}  // namespace

bool ReadGedcomLines(std::string_view text, GedcomFile& file, std::string& error) {
  while (!text.empty() && text.back() == kDosEndOfFile) text.remove_suffix(1);
  LineCollector collector(file);
  file.lines.reserve(KeptLinesNear(text));
  const std::vector<GedcomLine>& lines = file.lines;
  LineEnds ends(text);
  int lineNumber = 1;
  for (std::size_t start = 0; start < text.size(); ++lineNumber) {
    const std::size_t end = ends.From(start);
    const std::string_view raw = text.substr(start, end - start);
    start = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
    if (IsBlankLine(raw)) continue;
    std::optional<GedcomLine> line = LineParser(raw).Parse();
    if (!line && lines.empty()) {
      error = kNotGedcom;
      return false;
    }
    if (!line) {
      // A level too deep is the one fault of a well-formed line; say so.
      const std::string_view begun = platform::TrimBlanks(raw);
      const platform::DecimalNumber level = platform::ReadDecimal(begun, platform::Sign::NotAllowed);
      const bool tooDeep = level.digits > 0 && level.magnitude > kMaxLevel;
      error = "line " + std::to_string(lineNumber) + " is not a GEDCOM line" +
              (tooDeep ? ": level " + std::string(begun.substr(0, level.end)) + " is above " + std::to_string(kMaxLevel)
                       : std::string(" (level, [@xref@], tag, [value])"));
      return false;
    }
    line->lineNumber = lineNumber;
    if (!collector.Add(*line, error)) return false;
  }
  if (lines.empty()) {
    error = kNotGedcom;
    return false;
  }
  collector.Finish();
  return true;
}

std::vector<std::size_t> ChildrenTagged(const std::vector<GedcomLine>& lines, std::size_t parent, std::string_view tag) {
  std::vector<std::size_t> found;
  ForEachChild(lines, parent, [&](std::size_t child) {
    if (lines[child].tag == tag) found.push_back(child);
  });
  return found;
}

const GedcomLine* FirstChildTagged(const std::vector<GedcomLine>& lines, std::size_t parent, std::string_view tag) {
  for (std::size_t child = parent + 1; child < lines[parent].end; child = lines[child].end) {
    if (lines[child].tag == tag) return &lines[child];
  }
  return nullptr;
}

std::string_view PointerIn(std::string_view value) {
  value = platform::TrimBlanks(value);
  if (value.size() < 3 || value.front() != '@' || value.back() != '@') return {};
  return value.substr(1, value.size() - 2);
}

}  // namespace kinreach::gedcom
