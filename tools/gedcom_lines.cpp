/*
 * Turns the text of a GEDCOM file into a flat list of lines in file order, where nesting is kept
 * as an index: each stored line's `end` is the position just past its subtree. The text is cut at
 * line ends, each piece is parsed on its own, and the result goes to a collector that checks its
 * level against the lines still open. Continuation lines are folded into the value they continue
 * and are not stored. The first error stops the reading, and `lines` may then hold a partial list
 * whose open subtrees have no end set.
 */
#include "tools/gedcom_lines.h"

#include <optional>

#include "tools/gedcom_text.h"

namespace kinreach::tools {
namespace {

constexpr char kDosEndOfFile = '\x1A';
constexpr int kMaxLevel = 99;
constexpr std::string_view kLineEnds = "\r\n";
constexpr std::string_view kNotGedcom = "not a GEDCOM file: it does not begin with \"0 HEAD\"";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsTagCharacter(char c) {
  return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

// Reads the parts of one line in turn.
class LineParser {
 public:
  explicit LineParser(std::string_view text) : text_(text) {}

  std::optional<GedcomLine> Parse() {
    GedcomLine line;
    SkipBlanks();
    if (!Level(line.level) || !SkipBlanks()) return std::nullopt;
    // The xref is optional, but once an '@' opens it, it must close and be followed by a blank.
    if (At('@') && (!Xref(line.xref) || !SkipBlanks())) return std::nullopt;
    if (!Tag(line.tag)) return std::nullopt;
    // Only one blank separates tag and value, so further blanks stay in the value; a CONC piece
    // can thus begin with the space between two words.
    if (position_ < text_.size()) line.value = std::string(text_.substr(position_ + 1));  // after one blank
    return line;
  }

 private:
  bool At(char c) const { return position_ < text_.size() && text_[position_] == c; }

  // True when at least one blank was passed.
  bool SkipBlanks() {
    const std::size_t start = position_;
    while (position_ < text_.size() && IsBlank(text_[position_])) ++position_;
    return position_ > start;
  }

  bool Level(int& level) {
    const std::size_t start = position_;
    level = 0;
    // Stopping as soon as the level passes kMaxLevel keeps a long run of digits from overflowing
    // the int: "1000000" ends at 100 and is refused.
    while (position_ < text_.size() && IsDigit(text_[position_]) && level <= kMaxLevel) {
      level = level * 10 + (text_[position_++] - '0');
    }
    return position_ > start && level <= kMaxLevel;
  }

  bool Xref(std::string& xref) {
    const std::size_t close = text_.find('@', position_ + 1);
    // An xref without a closing '@' and the empty "@@" are both refused.
    if (close == text_.npos || close == position_ + 1) return false;
    xref = std::string(text_.substr(position_ + 1, close - position_ - 1));
    position_ = close + 1;
    return true;
  }

  bool Tag(std::string& tag) {
    const std::size_t start = position_;
    while (position_ < text_.size() && IsTagCharacter(text_[position_])) ++position_;
    // The tag must run up to a blank or the end of the line, so "NA-ME" fails instead of being
    // read as "NA".
    if (position_ == start || (position_ < text_.size() && !IsBlank(text_[position_]))) return false;
    tag = UpperAscii(text_.substr(start, position_ - start));
    return true;
  }

  std::string_view text_;
  std::size_t position_ = 0;
};

bool IsContinuation(const GedcomLine& line) { return line.tag == "CONC" || line.tag == "CONT"; }

// Builds the lines and their subtrees as they arrive.
class LineCollector {
 public:
  explicit LineCollector(std::vector<GedcomLine>& lines) : lines_(lines) { lines_.clear(); }

  bool Add(GedcomLine line, std::string& error) {
    const auto depth = static_cast<int>(open_.size());
    // Tags arrive in capitals from the parser, so "0 head" passes as well.
    if (lines_.empty() && (line.level != 0 || line.tag != "HEAD" || !line.xref.empty())) {
      error = kNotGedcom;
      return false;
    }
    if (IsContinuation(line)) {
      if (line.level < 1 || line.level > depth || !line.xref.empty()) return Misplaced(line, error);
      // The text goes to the open line one level up, even when other children of that line came in
      // between. The level check above keeps this index within `open_`.
      GedcomLine& continued = lines_[open_[static_cast<std::size_t>(line.level - 1)]];
      if (line.tag == "CONT") continued.value += '\n';
      continued.value += line.value;
      return true;
    }
    if (line.level > depth) return Misplaced(line, error);
    // Closing must come before the new line is stored, since the list's size is then the end of
    // the finished subtrees. With levels 0 to 2 open, a level 1 line closes levels 2 and 1 and
    // becomes the new `open_[1]`.
    Close(static_cast<std::size_t>(line.level));
    open_.push_back(lines_.size());
    lines_.push_back(std::move(line));
    return true;
  }

  // Lines still open when the text runs out get their `end` only here.
  void Finish() { Close(0); }

 private:
  // Ends the subtrees of the open lines from `level` down.
  void Close(std::size_t level) {
    while (open_.size() > level) {
      lines_[open_.back()].end = lines_.size();
      open_.pop_back();
    }
  }

  static bool Misplaced(const GedcomLine& line, std::string& error) {
    error = "line " + std::to_string(line.lineNumber) + ": level " + std::to_string(line.level) + " " + line.tag +
            " does not stand below a line one level up";
    return false;
  }

  std::vector<GedcomLine>& lines_;
  std::vector<std::size_t> open_;  // open_[k]: the index of the open line of level k
};

}  // namespace

bool ReadGedcomLines(std::string_view text, std::vector<GedcomLine>& lines, std::string& error) {
  while (!text.empty() && text.back() == kDosEndOfFile) text.remove_suffix(1);
  // The collector empties `lines` on construction; the checks of `lines.empty()` below rely on
  // that to mean that no line has been accepted yet.
  LineCollector collector(lines);
  int lineNumber = 1;
  for (std::size_t start = 0; start < text.size(); ++lineNumber) {
    std::size_t end = text.find_first_of(kLineEnds, start);
    if (end == text.npos) end = text.size();
    const std::string_view raw = text.substr(start, end - start);
    // "\r\n" counts as one line end, a lone '\r' or '\n' as one each. Blank lines are skipped but
    // still counted, so messages match the file's own numbering.
    start = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
    if (TrimBlanks(raw).empty()) continue;
    std::optional<GedcomLine> line = LineParser(raw).Parse();
    if (!line && lines.empty()) {
      error = kNotGedcom;
      return false;
    }
    if (!line) {
      error = "line " + std::to_string(lineNumber) + " is not a GEDCOM line (level, [@xref@], tag, [value])";
      return false;
    }
    line->lineNumber = lineNumber;
    if (!collector.Add(std::move(*line), error)) return false;
  }
  if (lines.empty()) {
    error = kNotGedcom;
    return false;
  }
  collector.Finish();
  return true;
}

std::string_view PointerIn(std::string_view value) {
  value = TrimBlanks(value);
  // The shortest pointer is three characters, such as "@I@". Anything else gives an empty view,
  // which the importer's lookup never finds because records without an xref are not entered there.
  // The result points into the caller's text.
  if (value.size() < 3 || value.front() != '@' || value.back() != '@') return {};
  return value.substr(1, value.size() - 2);
}

}  // namespace kinreach::tools
