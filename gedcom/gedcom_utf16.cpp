/*
 * Tells the byte order of UTF-16 text from its first two bytes, and rewrites such text as UTF-8.
 * The conversion takes the order from its caller and walks a cursor over the 16-bit units,
 * appending one character per step. Malformed input does not stop it: every step moves the cursor
 * on, so the loop ends.
 */
#include "gedcom/gedcom_utf16.h"

#include <cstdint>

#include "platform/cp437.h"

namespace kinreach::gedcom {
namespace {

constexpr std::string_view kLittleEndianMark = "\xFF\xFE";
constexpr std::string_view kBigEndianMark = "\xFE\xFF";
constexpr char32_t kReplacement = U'\uFFFD';

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

// The 16-bit units of the text, in its byte order.
class Units {
 public:
  // Any order but BigEndian, None included, reads as little-endian.
  Units(std::string_view bytes, Utf16Order order) : bytes_(bytes), bigEndian_(order == Utf16Order::BigEndian) {}

  bool AtEnd() const { return position_ >= bytes_.size(); }
  bool OddByteLeft() const { return bytes_.size() - position_ == 1; }
  void Skip() { position_ = bytes_.size(); }

  // Needs two bytes left, so callers rule out AtEnd and OddByteLeft first.
  char32_t Peek() const {
    const auto first = static_cast<std::uint8_t>(bytes_[position_]);
    const auto second = static_cast<std::uint8_t>(bytes_[position_ + 1]);
    return bigEndian_ ? char32_t{first} << 8 | second : char32_t{second} << 8 | first;
  }
  void Next() { position_ += 2; }

 private:
  std::string_view bytes_;
  bool bigEndian_;
  std::size_t position_ = 0;
};

// The character the units from the current one give, moving past them.
char32_t NextCharacter(Units& units) {
  if (units.OddByteLeft()) {
    units.Skip();
    return kReplacement;
  }
  const char32_t unit = units.Peek();
  units.Next();
  if (IsLowSurrogate(unit)) return kReplacement;
  if (!IsHighSurrogate(unit)) return unit;
  // The unit after a lone high surrogate is left unread, to be taken as a character of its own
  // next.
  if (units.AtEnd() || units.OddByteLeft() || !IsLowSurrogate(units.Peek())) return kReplacement;
  const char32_t low = units.Peek();
  units.Next();
  // Each surrogate carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
  return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
}

}  // namespace

Utf16Order Utf16OrderOf(std::string_view bytes) {
  if (bytes.starts_with(kLittleEndianMark)) return Utf16Order::LittleEndian;
  if (bytes.starts_with(kBigEndianMark)) return Utf16Order::BigEndian;
  if (bytes.size() >= 2 && bytes[0] == '0' && bytes[1] == '\0') return Utf16Order::LittleEndian;
  if (bytes.size() >= 2 && bytes[0] == '\0' && bytes[1] == '0') return Utf16Order::BigEndian;
  return Utf16Order::None;
}

std::string Utf16ToUtf8(std::string_view bytes, Utf16Order order) {
  if (bytes.starts_with(kLittleEndianMark) || bytes.starts_with(kBigEndianMark)) bytes.remove_prefix(2);
  std::string text;
  // One byte per unit, enough for ASCII; other text may grow the string.
  text.reserve(bytes.size() / 2);
  for (Units units(bytes, order); !units.AtEnd();) platform::AppendUtf8(text, NextCharacter(units));
  return text;
}

}  // namespace kinreach::gedcom
