#include "fuzz/date_codec_entry.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "paf/packed_date.h"

namespace kinreach::fuzz {
namespace {

// The longest display text: "BEF  31 Dec 4095/ 4350" is 22 characters.
constexpr std::size_t kMostDecodedLength = 40;

bool PrintableAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

// A stored date whose display text, typed back, must give the same bytes:
// a single year, a month and not a status word, and nothing the display
// leaves out (a qualifier without a year). The absent date is left out too,
// since its empty text is no date at all.
bool DisplayTextIsFaithful(const paf::DateFields& fields, std::string_view text) {
  return fields.dualOffset == 0 && fields.monthCode <= paf::kLastMonth &&
         (fields.year != 0 || fields.qualifier == paf::kQualifierPlain) && !text.empty();
}

void CheckStoredDate(const paf::PackedDate& date) {
  const paf::DateFields fields = paf::UnpackDate(date);
  FuzzCheck(paf::PackDate(fields.year, fields.monthCode, fields.day, fields.qualifier, fields.dualOffset) == date,
            "PackDate(UnpackDate(d)) gives d again");
  const std::string text = paf::DecodeDate(date);
  FuzzCheck(text.size() <= kMostDecodedLength, "DecodeDate's text is short");
  FuzzCheck(PrintableAscii(text), "DecodeDate's text is printable");
  if (!DisplayTextIsFaithful(fields, text)) return;
  FuzzCheck(paf::DateTextEncodable(text), "a displayed date can be typed");
  FuzzCheck(paf::EncodeDate(text) == date, "a displayed date typed back gives the stored bytes");
}

}  // namespace

void FuzzDateCodec(const std::uint8_t* data, std::size_t size) {
  const std::string_view typed(reinterpret_cast<const char*>(data), std::min(size, kMostDateTextBytes));
  paf::DateTextEncodable(typed);
  const paf::PackedDate encoded = paf::EncodeDate(typed);
  FuzzCheck(encoded[3] == 0, "EncodeDate's byte 3 is 0");
  CheckStoredDate(encoded);
  if (size < 4) return;
  paf::PackedDate stored;
  std::copy(data, data + 4, stored.begin());
  CheckStoredDate(stored);
}

}  // namespace kinreach::fuzz
