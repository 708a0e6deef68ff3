#include "programs/find/found_list.h"

#include <algorithm>
#include <charconv>

#include "programs/common/csv_text.h"
#include "programs/common/json_text.h"

namespace kinreach::programs {
namespace {

// What is written is handed on in pieces of about this many bytes.
constexpr std::size_t kOutputPiece = std::size_t{1} << 20;

// The headings of the RIN's column and of the texts' columns, in order.
struct Headings {
  std::string_view rin;
  std::array<std::string_view, kFoundTexts> texts;
};
constexpr Headings kTextHeadings{"RIN", {"ID", "NAME", "BORN", "BIRTH PLACE", "DIED", "DEATH PLACE"}};
constexpr Headings kKeys{"rin", {"id", "name", "born", "birthPlace", "died", "deathPlace"}};
constexpr std::size_t kIdText = 0;

// The characters of a UTF-8 text: its bytes that begin one.
std::size_t Characters(std::string_view utf8) {
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string_view RinText(paf::Rin rin, std::array<char, 16>& digits) {
  const auto [end, ignored] = std::to_chars(digits.data(), digits.data() + digits.size(), rin);
  return {digits.data(), static_cast<std::size_t>(end - digits.data())};
}

// The texts a listing's columns show, the id only when it has ids.
std::vector<std::size_t> ShownTexts(FoundColumns columns) {
  std::vector<std::size_t> shown;
  for (std::size_t text = columns.ids ? kIdText : kIdText + 1; text < kFoundTexts; ++text) shown.push_back(text);
  return shown;
}

// Gathers what is written and hands it on in large pieces.
class Output {
 public:
  explicit Output(std::ostream& out) : out_(out) { text_.reserve(kOutputPiece + kOutputPiece / 4); }
  ~Output() { Flush(); }
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  std::string& Text() { return text_; }
  void LineDone() {
    if (text_.size() >= kOutputPiece) Flush();
  }

 private:
  void Flush() {
    out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
    text_.clear();
  }
  std::ostream& out_;
  std::string text_;
};

// The text after the padding of one column to `width` characters, its
// text `written` characters.
void Pad(std::string& line, std::size_t width, std::size_t written) { line.append(width - written, ' '); }

// Columns as wide as their widest text in characters, each character one
// column, two blanks between them; the RIN to the right, the other texts to
// the left, no blanks at the end of a line.
void WriteText(const std::vector<FoundList>& lists, FoundColumns columns, Output& output) {
  const std::vector<std::size_t> shown = ShownTexts(columns);
  std::size_t rinWidth = kTextHeadings.rin.size();
  std::array<std::size_t, kFoundTexts> widths{};
  std::array<char, 16> digits;
  for (const FoundList& list : lists) {
    for (std::size_t text = 0; text < kFoundTexts; ++text) widths[text] = std::max(widths[text], list.Widths()[text]);
    if (list.Size() > 0) rinWidth = std::max(rinWidth, RinText(list.RinOf(list.Size() - 1), digits).size());
  }
  for (const std::size_t text : shown) widths[text] = std::max(widths[text], kTextHeadings.texts[text].size());
  std::string& line = output.Text();
  const auto writeLine = [&](std::string_view rin, const auto& textOf) {
    const std::size_t start = line.size();
    bool first = true;
    if (columns.rins) {
      Pad(line, rinWidth, Characters(rin));
      line += rin;
      first = false;
    }
    for (const std::size_t text : shown) {
      const std::string_view value = textOf(text);
      if (!first) line += "  ";
      first = false;
      line += value;
      Pad(line, widths[text], Characters(value));
    }
    const std::size_t end = line.find_last_not_of(' ');
    line.resize(end == std::string::npos || end < start ? start : end + 1);
    line += '\n';
    output.LineDone();
  };
  writeLine(kTextHeadings.rin, [](std::size_t text) { return kTextHeadings.texts[text]; });
  for (const FoundList& list : lists) {
    for (std::size_t found = 0; found < list.Size(); ++found) {
      writeLine(RinText(list.RinOf(found), digits), [&](std::size_t text) { return list.TextOf(found, text); });
    }
  }
}

void WriteCsv(const std::vector<FoundList>& lists, FoundColumns columns, Output& output) {
  const std::vector<std::size_t> shown = ShownTexts(columns);
  std::string& line = output.Text();
  line += kKeys.rin;
  for (const std::size_t text : shown) (line += ',') += kKeys.texts[text];
  line += '\n';
  std::array<char, 16> digits;
  for (const FoundList& list : lists) {
    for (std::size_t found = 0; found < list.Size(); ++found) {
      if (columns.rins) line += RinText(list.RinOf(found), digits);
      for (const std::size_t text : shown) (line += ',') += CsvField(list.TextOf(found, text));
      line += '\n';
      output.LineDone();
    }
  }
}

// The RIN a number, null where there are none; every other value a string.
void WriteJson(const std::vector<FoundList>& lists, FoundColumns columns, Output& output) {
  const std::vector<std::size_t> shown = ShownTexts(columns);
  std::string& line = output.Text();
  line += '[';
  bool any = false;
  std::array<char, 16> digits;
  for (const FoundList& list : lists) {
    for (std::size_t found = 0; found < list.Size(); ++found) {
      line += any ? ",\n  {" : "\n  {";
      any = true;
      ((line += JsonString(kKeys.rin)) += ": ") += columns.rins ? RinText(list.RinOf(found), digits) : "null";
      for (const std::size_t text : shown) {
        ((((line += ", ") += JsonString(kKeys.texts[text])) += ": ") += JsonString(list.TextOf(found, text)));
      }
      line += '}';
      output.LineDone();
    }
  }
  line += any ? "\n]\n" : "]\n";
}

}  // namespace

void FoundList::Add(paf::Rin rin, const FoundTexts& texts) {
  rins_.push_back(rin);
  for (std::size_t text = 0; text < kFoundTexts; ++text) {
    texts_ += texts[text];
    ends_.push_back(texts_.size());
    widths_[text] = std::max(widths_[text], Characters(texts[text]));
  }
}

std::string_view FoundList::TextOf(std::size_t found, std::size_t text) const {
  const std::size_t at = found * kFoundTexts + text;
  const std::size_t begin = at == 0 ? 0 : ends_[at - 1];
  return std::string_view(texts_).substr(begin, ends_[at] - begin);
}

void WriteFound(const std::vector<FoundList>& lists, FoundFormat format, FoundColumns columns, std::ostream& out) {
  Output output(out);
  switch (format) {
    case FoundFormat::Text: {
      const bool anyone = std::ranges::any_of(lists, [](const FoundList& list) { return list.Size() > 0; });
      if (anyone) WriteText(lists, columns, output);
      break;
    }
    case FoundFormat::Csv:
      WriteCsv(lists, columns, output);
      break;
    case FoundFormat::Json:
      WriteJson(lists, columns, output);
      break;
  }
}

}  // namespace kinreach::programs
