// A value of a GEDCOM record as a text of the database, in code page 437:
// its @@ escapes undone, decoded from the file's character set, trimmed and
// cut to what a name entry holds. What the value loses on the way is a loss
// of its record, named with `label`, which says where the value stands
// ("NAME surname", "BIRT PLAC").
#pragma once

#include <string>
#include <string_view>

#include "dbwriter/name_tree.h"
#include "gedcom/gedcom_charset.h"
#include "gedcom/gedcom_lines.h"
#include "gedcom/gedcom_losses.h"
#include "gedcom/gedcom_record_losses.h"
#include "platform/text_blanks.h"

namespace kinreach::gedcom {

// The sign a value writes twice for one.
inline constexpr char kAtSign = '@';

// The value with each "@@" written as the one "@" it stands for.
std::string UnescapedText(std::string_view raw);

// Printable ASCII without "@@", which every character set and code page
// 437 write alike and which has nothing to undo: such a value is its own
// text.
constexpr bool IsPlainText(std::string_view raw) {
  for (std::size_t at = 0; at < raw.size(); ++at) {
    if (!IsPrintableByte(raw[at]) || (raw[at] == kAtSign && at + 1 < raw.size() && raw[at + 1] == kAtSign)) {
      return false;
    }
  }
  return true;
}

// The text added at the end of `out`, whatever it is: converted, and cut
// with the loss told.
void AppendConvertedEntryText(std::string& out, std::string_view raw, const GedcomLine& line, std::string_view label,
                              Loss cutKind, RecordLosses& losses);

// The text of a plain value that fits an entry, which is most, added at
// the end of `out`; false, with nothing added, for any other.
inline bool AppendPlainEntryText(std::string& out, std::string_view raw) {
  if (!IsPlainText(raw)) return false;
  const std::string_view text = platform::TrimBlanks(raw);
  if (text.size() > dbwriter::kMaxNameTextLength) return false;
  out += text;
  return true;
}

// The text added at the end of `out`. The NUL bytes, the letters written
// plainly and the characters code page 437 lacks are counted as losses, and
// a cut as one of `cutKind`. Only what goes into the database is converted,
// so only its letters are counted.
inline void AppendEntryText(std::string& out, std::string_view raw, const GedcomLine& line, std::string_view label,
                            Loss cutKind, RecordLosses& losses) {
  if (!AppendPlainEntryText(out, raw)) AppendConvertedEntryText(out, raw, line, label, cutKind, losses);
}

// The same, as the whole of `out`.
inline void PutEntryText(std::string& out, std::string_view raw, const GedcomLine& line, std::string_view label,
                         Loss cutKind, RecordLosses& losses) {
  out.clear();
  AppendEntryText(out, raw, line, label, cutKind, losses);
}

}  // namespace kinreach::gedcom
