#include "gedcom/gedcom_record_text.h"

#include <algorithm>

#include "dbwriter/name_tree.h"
#include "gedcom/gedcom_charset.h"
#include "platform/cp437_letters.h"
#include "platform/cp437.h"
#include "platform/text_blanks.h"

namespace kinreach::gedcom {
namespace {

// The value of a text that is not plain in code page 437, trimmed, with
// what changed on the way.
std::string Cp437Text(std::string_view raw, const GedcomLine& line, std::string_view label, RecordLosses& losses) {
  platform::LetterChanges changes;
  const std::string cp437 = platform::Cp437Letters(DecodeGedcomText(UnescapedText(raw), losses.CharacterSet()), changes);
  std::string text(platform::TrimBlanks(cp437));
  const int nulBytes = static_cast<int>(std::count(raw.begin(), raw.end(), '\0'));
  const auto texts = [&] { return LossTexts(losses.Named(label, raw), platform::Cp437ToShownUtf8(text)); };
  if (nulBytes > 0) losses.Lose(Loss::NulInText, line, texts, nulBytes);
  if (changes.plain > 0) losses.Lose(Loss::LetterPlain, line, texts, changes.plain);
  if (changes.unknown > 0) losses.Lose(Loss::CharacterUnknown, line, texts, changes.unknown);
  return text;
}

}  // namespace

std::string UnescapedText(std::string_view raw) {
  std::string text;
  text.reserve(raw.size());
  for (std::size_t at = 0; at < raw.size(); ++at) {
    text += raw[at];
    if (raw[at] == kAtSign && at + 1 < raw.size() && raw[at + 1] == kAtSign) ++at;
  }
  return text;
}

void AppendConvertedEntryText(std::string& out, std::string_view raw, const GedcomLine& line, std::string_view label,
                              Loss cutKind, RecordLosses& losses) {
  std::string converted;
  std::string_view text;
  if (IsPlainText(raw)) {
    text = platform::TrimBlanks(raw);
  } else {
    converted = Cp437Text(raw, line, label, losses);
    text = converted;
  }
  if (text.size() <= dbwriter::kMaxNameTextLength) {
    out += text;
    return;
  }
  // The text is trimmed, so its cut has no blank to lose at its start.
  const std::string_view cut = platform::TrimTrailingBlanks(text.substr(0, dbwriter::kMaxNameTextLength));
  out += cut;
  // Printable ASCII is shown as it is, as code page 437 has it.
  losses.Lose(cutKind, line, [&] {
    return LossTexts(losses.Named(label, raw), IsPrintableAscii(cut) ? std::string(cut) : platform::Cp437ToShownUtf8(cut));
  });
}

}  // namespace kinreach::gedcom
