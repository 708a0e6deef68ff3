/*
 * Works out where the screen stands in a window and builds the texts for a window too small for
 * it. SizeNoticeText is broken up by Words, packed into lines by WrapAtBlanks and cut to the
 * window's height by SizeNoticeLines. Widths count characters while cuts are made in bytes, always
 * between whole UTF-8 sequences. Nothing is kept between calls.
 */
#include "platform/terminal_layout.h"

#include <algorithm>
#include <cstddef>

#include "platform/screen.h"
#include "platform/utf8_sequence.h"
#include "platform/window_rows.h"

namespace kinreach::platform {
namespace {

constexpr std::string_view kTimes = "\u00d7";

std::string SizeText(int columns, int rows) {
  return std::to_string(columns) + " " + std::string(kTimes) + " " + std::to_string(rows);
}

std::size_t CharacterCount(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return !IsUtf8Continuation(c); }));
}

// The first `count` characters of `text`.
std::string_view LeadingCharacters(std::string_view text, std::size_t count) {
  std::size_t end = 0;
  for (std::size_t seen = 0; end < text.size(); ++end) {
    // Stops at the byte that starts character `count` + 1, so continuation bytes stay with their
    // character: "×25" with count 1 gives end = 2.
    if (!IsUtf8Continuation(text[end]) && seen++ == count) break;
  }
  return text.substr(0, end);
}

// The words of `text` between blanks, with the sizes joined: "80", "×", "25;"
// make the one word "80 × 25;".
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  bool joinNext = false;
  while (!text.empty()) {
    const std::size_t blank = text.find(' ');
    const std::string_view word = text.substr(0, blank);
    text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
    if (word.empty()) continue;
    const bool isTimes = word == kTimes;
    // A sign joins the word before it, and the next word joins the sign; a sign that comes first
    // starts the word itself.
    if ((joinNext || isTimes) && !words.empty()) {
      words.back() += ' ';
      words.back() += word;
    } else {
      words.emplace_back(word);
    }
    joinNext = isTimes;
  }
  return words;
}

}  // namespace

ScreenOrigin CentredOrigin(int windowRows, int windowColumns) {
  // An odd spare row goes below: 30 rows leave 5 over, so the origin is row 2.
  return ScreenOrigin{std::max(windowRows - kScreenRows, 0) / 2, std::max(windowColumns - kScreenColumns, 0) / 2};
}

bool WindowTooSmall(int windowRows, int windowColumns) {
  return windowRows < kShortWindowRows || windowColumns < kScreenColumns;
}

std::string ResizeRequest(int windowRows, int windowColumns) {
  return "\x1b[8;" + std::to_string(std::max(windowRows, kScreenRows)) + ";" +
         std::to_string(std::max(windowColumns, kScreenColumns)) + "t";
}

std::string SizeNoticeText(int windowRows, int windowColumns) {
  return "Kinreach needs a window of at least " + SizeText(kScreenColumns, kShortWindowRows) + "; this one is " +
         SizeText(windowColumns, windowRows) + ". Enlarge it, or press Ctrl+C to quit.";
}

std::vector<std::string> SizeNoticeLines(int windowRows, int windowColumns) {
  std::vector<std::string> lines = WrapAtBlanks(SizeNoticeText(windowRows, windowColumns), windowColumns);
  // A negative height becomes 0 before the cast, which would turn it into a huge size.
  if (static_cast<int>(lines.size()) > windowRows) lines.resize(static_cast<std::size_t>(std::max(windowRows, 0)));
  return lines;
}

std::vector<std::string> WrapAtBlanks(std::string_view utf8Text, int width) {
  std::vector<std::string> lines;
  // At width 0 LeadingCharacters would give empty pieces and the cutting loop below would never
  // end.
  if (width <= 0) return lines;
  const auto room = static_cast<std::size_t>(width);
  for (std::string word : Words(utf8Text)) {
    if (!lines.empty() && CharacterCount(lines.back()) + 1 + CharacterCount(word) <= room) {
      lines.back() += ' ' + word;
      continue;
    }
    std::string_view rest = word;
    while (CharacterCount(rest) > room) {
      const std::string_view piece = LeadingCharacters(rest, room);
      lines.emplace_back(piece);
      rest.remove_prefix(piece.size());
    }
    // The tail of a cut word stays open to the words after it.
    lines.emplace_back(rest);
  }
  return lines;
}

}  // namespace kinreach::platform
