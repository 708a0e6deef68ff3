#include "gedcom/gedcom_record_text.h"

#include <algorithm>

#include "dbwriter/name_tree.h"
#include "gedcom/gedcom_charset.h"
#include "platform/cp437_letters.h"
#include "platform/cp437.h"
#include "platform/text_blanks.h"

namespace kinreach::gedcom {
namespace {

constexpr std::string_view kEscapedAt = "@@";

// Printable ASCII, which every character set and code page 437 write alike:
// no control character, no byte above 126, no "@@".
bool IsPlainText(std::string_view raw) {
  return std::all_of(raw.begin(), raw.end(), [](char c) { return c >= ' ' && c <= '~'; }) &&
         raw.find(kEscapedAt) == raw.npos;
}

// The value in code page 437, trimmed, with what changed on the way.
std::string Cp437Text(std::string_view raw, const GedcomLine& line, std::string_view label, RecordLosses& losses) {
  if (IsPlainText(raw)) return std::string(platform::TrimBlanks(raw));
  platform::LetterChanges changes;
  const std::string cp437 = platform::Cp437Letters(DecodeGedcomText(UnescapedText(raw), losses.CharacterSet()), changes);
  std::string text(platform::TrimBlanks(cp437));
  const int nulBytes = static_cast<int>(std::count(raw.begin(), raw.end(), '\0'));
  if (nulBytes > 0 || changes.plain > 0 || changes.unknown > 0) {
    const std::string lost = std::string(label) + " " + losses.Quoted(raw);
    const std::string kept = platform::Cp437ToShownUtf8(text);
    if (nulBytes > 0) losses.Lose(Loss::NulInText, line, lost, kept, nulBytes);
    if (changes.plain > 0) losses.Lose(Loss::LetterPlain, line, lost, kept, changes.plain);
    if (changes.unknown > 0) losses.Lose(Loss::CharacterUnknown, line, lost, kept, changes.unknown);
  }
  return text;
}

}  // namespace

std::string UnescapedText(std::string_view raw) {
  std::string text(raw);
  for (std::size_t at = text.find(kEscapedAt); at != text.npos; at = text.find(kEscapedAt, at + 1)) text.erase(at, 1);
  return text;
}

std::string EntryText(std::string_view raw, const GedcomLine& line, std::string_view label, Loss cutKind,
                      RecordLosses& losses) {
  std::string text = Cp437Text(raw, line, label, losses);
  if (text.size() <= dbwriter::kMaxNameTextLength) return text;
  std::string cut(platform::TrimBlanks(std::string_view(text).substr(0, dbwriter::kMaxNameTextLength)));
  losses.Lose(cutKind, line, std::string(label) + " " + losses.Quoted(raw), platform::Cp437ToShownUtf8(cut));
  return cut;
}

}  // namespace kinreach::gedcom
