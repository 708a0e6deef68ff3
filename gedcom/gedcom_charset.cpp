#include "gedcom/gedcom_charset.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "gedcom/gedcom_code_pages.h"
#include "platform/cp437.h"
#include "platform/letter_case.h"
#include "platform/text_blanks.h"
#include "platform/utf8_to_cp437.h"

namespace kinreach::gedcom {
namespace {

constexpr char32_t kReplacement = U'\uFFFD';
constexpr char32_t kUndefined = 0;  // a hole in a table

struct NamedSet {
  std::string_view name;
  GedcomCharacterSet set;
};

constexpr NamedSet kSetNames[] = {
    {"ANSEL", GedcomCharacterSet::Ansel},       {"UTF-8", GedcomCharacterSet::Utf8},
    {"UTF8", GedcomCharacterSet::Utf8},         {"ANSI", GedcomCharacterSet::Ansi},
    {"WINDOWS", GedcomCharacterSet::Ansi},      {"IBM WINDOWS", GedcomCharacterSet::Ansi},
    {"CP1252", GedcomCharacterSet::Ansi},       {"WINDOWS-1252", GedcomCharacterSet::Ansi},
    {"ISO-8859-1", GedcomCharacterSet::Ansi},   {"LATIN1", GedcomCharacterSet::Ansi},
    {"IBMPC", GedcomCharacterSet::IbmPc},       {"IBM PC", GedcomCharacterSet::IbmPc},
    {"IBM DOS", GedcomCharacterSet::IbmPc},     {"CP437", GedcomCharacterSet::IbmPc},
    {"CP850", GedcomCharacterSet::Cp850},       {"MACINTOSH", GedcomCharacterSet::MacRoman},
    {"MACROMAN", GedcomCharacterSet::MacRoman}, {"ASCII", GedcomCharacterSet::Ascii},
    // UNICODE names UTF-16, which is read as UTF-8 once its lines are found;
    // a file in bytes of eight bits that declares it is in UTF-8.
    {"UNICODE", GedcomCharacterSet::Utf8},
};

// Code page 1252 from 0x80 to 0x9F; from 0xA0 on it is Latin-1.
constexpr std::array<char32_t, 32> kAnsi80 = {
    U'\u20AC', kUndefined, U'\u201A', U'\u0192', U'\u201E', U'\u2026', U'\u2020', U'\u2021',
    U'\u02C6', U'\u2030', U'\u0160', U'\u2039', U'\u0152', kUndefined, U'\u017D', kUndefined,
    kUndefined, U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u2022', U'\u2013', U'\u2014',
    U'\u02DC', U'\u2122', U'\u0161', U'\u203A', U'\u0153', kUndefined, U'\u017E', U'\u0178'};

// ANSEL's letters and signs from 0xA0 to 0xDF (GEDCOM's ß at 0xCF, as
// well as MARC's at 0xC7).
constexpr std::array<char32_t, 64> kAnselA0 = {
    // A0
    kUndefined, U'Ł', U'Ø', U'Đ', U'Þ', U'Æ', U'Œ', U'ʹ', U'·', U'♭', U'®', U'±', U'Ơ', U'Ư', U'ʼ', kUndefined,
    // B0
    U'ʻ', U'ł', U'ø', U'đ', U'þ', U'æ', U'œ', U'ʺ', U'ı', U'£', U'ð', kUndefined, U'ơ', U'ư', U'□', U'■',
    // C0
    U'°', U'ℓ', U'℗', U'©', U'♯', U'¿', U'¡', U'ß', U'€', kUndefined, kUndefined, kUndefined, kUndefined,
    U'e', U'o', U'ß',
    // D0
    kUndefined, kUndefined, kUndefined, kUndefined, kUndefined, kUndefined, kUndefined, kUndefined,
    kUndefined, kUndefined, kUndefined, kUndefined, kUndefined, kUndefined, kUndefined, kUndefined};

// ANSEL's combining marks from 0xE0 to 0xFE, written before their letter.
constexpr std::array<char32_t, 31> kAnselMarksE0 = {
    U'\u0309',  // E0 hook above
    U'\u0300',  // E1 grave
    U'\u0301',  // E2 acute
    U'\u0302',  // E3 circumflex
    U'\u0303',  // E4 tilde
    U'\u0304',  // E5 macron
    U'\u0306',  // E6 breve
    U'\u0307',  // E7 dot above
    U'\u0308',  // E8 umlaut, diaeresis
    U'\u030C',  // E9 caron
    U'\u030A',  // EA ring above
    U'\uFE20',  // EB ligature, left half
    U'\uFE21',  // EC ligature, right half
    U'\u0315',  // ED comma above right
    U'\u030B',  // EE double acute
    U'\u0310',  // EF candrabindu
    U'\u0327',  // F0 cedilla
    U'\u0328',  // F1 ogonek
    U'\u0323',  // F2 dot below
    U'\u0324',  // F3 diaeresis below
    U'\u0325',  // F4 ring below
    U'\u0333',  // F5 double underscore
    U'\u0332',  // F6 underscore
    U'\u0326',  // F7 comma below
    U'\u031C',  // F8 right cedilla
    U'\u032E',  // F9 breve below
    U'\uFE22',  // FA double tilde, left half
    U'\uFE23',  // FB double tilde, right half
    kUndefined,  // FC
    kUndefined,  // FD
    U'\u0313',  // FE comma above
};

char32_t Defined(char32_t c) { return c == kUndefined ? kReplacement : c; }

// One character from `position`; a malformed sequence gives the
// replacement character for its first byte and the decoding goes on.
char32_t NextUtf8(std::string_view bytes, std::size_t& position) {
  char32_t value = 0;
  if (platform::DecodeUtf8At(bytes, position, value)) return value;
  ++position;
  return kReplacement;
}

std::u32string DecodeUtf8(std::string_view bytes) {
  std::u32string text;
  for (std::size_t position = 0; position < bytes.size();) text += NextUtf8(bytes, position);
  return text;
}

char32_t AnselCharacter(std::uint8_t byte) {
  if (byte < 0x80) return byte;
  if (byte >= 0xA0 && byte < 0xE0) return Defined(kAnselA0[byte - 0xA0]);
  return kReplacement;
}

bool IsAnselMark(std::uint8_t byte) { return byte >= 0xE0 && byte <= 0xFE && kAnselMarksE0[byte - 0xE0] != kUndefined; }

// The marks gathered before a letter follow it; marks that no letter
// follows stay at the end, where the conversion to code page 437 drops them.
std::u32string DecodeAnsel(std::string_view bytes) {
  std::u32string text, marks;
  for (const char c : bytes) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (IsAnselMark(byte)) {
      marks += kAnselMarksE0[byte - 0xE0];
      continue;
    }
    text += AnselCharacter(byte);
    text += marks;
    marks.clear();
  }
  return text + marks;
}

char32_t AnsiCharacter(std::uint8_t byte) {
  if (byte >= 0x80 && byte < 0xA0) return Defined(kAnsi80[byte - 0x80]);
  return byte;  // ASCII and Latin-1
}

char32_t IbmPcCharacter(std::uint8_t byte) { return byte < 0x80 ? char32_t{byte} : platform::Cp437Glyph(byte); }

char32_t AsciiCharacter(std::uint8_t byte) { return byte < 0x80 ? char32_t{byte} : kReplacement; }

template <typename ByteToCharacter>
std::u32string DecodeBytes(std::string_view bytes, ByteToCharacter character) {
  std::u32string text;
  text.reserve(bytes.size());
  for (const char c : bytes) text += character(static_cast<std::uint8_t>(c));
  return text;
}

// A control character as it is written in C; any other in UTF-8.
void AppendShown(std::string& out, char32_t c) {
  constexpr std::string_view kHex = "0123456789ABCDEF";
  switch (c) {
    case U'\0': out += "\\0"; return;
    case U'\t': out += "\\t"; return;
    case U'\n': out += "\\n"; return;
    case U'\r': out += "\\r"; return;
    default: break;
  }
  if (c < U' ' || c == U'\x7F') {
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 0xF];
    return;
  }
  platform::AppendUtf8(out, c);
}

}  // namespace

bool CharacterSetNamed(std::string_view name, GedcomCharacterSet& set) {
  const std::string upper = platform::InAsciiCapitals(platform::TrimBlanks(name));
  for (const NamedSet& named : kSetNames) {
    if (upper == named.name) {
      set = named.set;
      return true;
    }
  }
  return false;
}

bool IsUtf8(std::string_view bytes) {
  char32_t ignored = 0;
  for (std::size_t position = 0; position < bytes.size();) {
    if (!platform::DecodeUtf8At(bytes, position, ignored)) return false;
  }
  return true;
}

bool IsAscii(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<std::uint8_t>(c) < 0x80; });
}

std::u32string DecodeGedcomText(std::string_view bytes, GedcomCharacterSet set) {
  switch (set) {
    case GedcomCharacterSet::Utf8:
      return DecodeUtf8(bytes);
    case GedcomCharacterSet::Ansel:
      return DecodeAnsel(bytes);
    case GedcomCharacterSet::Ansi:
      return DecodeBytes(bytes, AnsiCharacter);
    case GedcomCharacterSet::IbmPc:
      return DecodeBytes(bytes, IbmPcCharacter);
    case GedcomCharacterSet::Ascii:
      return DecodeBytes(bytes, AsciiCharacter);
    case GedcomCharacterSet::Cp850:
      return DecodeBytes(bytes, Cp850Character);
    case GedcomCharacterSet::MacRoman:
      return DecodeBytes(bytes, MacRomanCharacter);
  }
  return {};
}

std::string GedcomTextInUtf8(std::string_view bytes, GedcomCharacterSet set) {
  if (IsAscii(bytes)) return std::string(bytes);
  std::string text;
  for (const char32_t c : DecodeGedcomText(bytes, set)) platform::AppendUtf8(text, c);
  return text;
}

std::string EscapedField(std::string_view utf8) {
  std::string field;
  for (const char32_t c : DecodeUtf8(utf8)) {
    if (c == U'\\') field += '\\';
    AppendShown(field, c);
  }
  return field;
}

std::string XrefInUtf8(std::string_view xref, GedcomCharacterSet set, int& blanked) {
  blanked = 0;
  if (IsPrintableAscii(xref)) return std::string(xref);
  std::string id;
  for (char32_t c : DecodeGedcomText(xref, set)) {
    const bool control = c < U' ' || (c >= U'\x7F' && c < U'\xA0');  // C0, DEL and C1
    if (control) {
      c = U' ';
      ++blanked;
    }
    platform::AppendUtf8(id, c);
  }
  return id;
}

std::string ShownGedcomText(std::string_view bytes, GedcomCharacterSet set) {
  std::string shown;
  AppendShownGedcomText(shown, bytes, set);
  return shown;
}

void AppendShownGedcomText(std::string& out, std::string_view bytes, GedcomCharacterSet set) {
  if (IsPrintableAscii(bytes)) {
    out += bytes;
    return;
  }
  for (const char32_t c : DecodeGedcomText(bytes, set)) AppendShown(out, c);
}

}  // namespace kinreach::gedcom
