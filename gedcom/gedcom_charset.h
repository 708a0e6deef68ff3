// The character sets a GEDCOM file declares in its header (HEAD.CHAR), and
// the decoding of its texts to Unicode. All of them agree with ASCII below
// 128, so a file's lines can be read before its character set is known.
#pragma once

#include <string>
#include <string_view>

namespace kinreach::gedcom {

enum class GedcomCharacterSet {
  Utf8,
  Ansel,  // accents come before their letter
  Ansi,   // Windows code page 1252
  IbmPc,  // code page 437, the database's own
  Ascii,  // nothing above 127
  Cp850,  // DOS, Western Europe
  MacRoman,
};

// The character set a CHAR value names, any letter case: ANSEL; UTF-8 or
// UTF8 (and UNICODE, which names UTF-16, a file in which is in UTF-8 by the
// time its lines are read); ANSI, WINDOWS, IBM WINDOWS, CP1252,
// WINDOWS-1252, and ISO-8859-1 or LATIN1, whose letters code page 1252
// holds at the same bytes; IBMPC, IBM PC, IBM DOS or CP437; CP850;
// MACINTOSH or MACROMAN; ASCII. False for any other name.
bool CharacterSetNamed(std::string_view name, GedcomCharacterSet& set);

// Whether the bytes are well-formed UTF-8 throughout.
bool IsUtf8(std::string_view bytes);

// Whether every byte is below 128, where every set is ASCII.
bool IsAscii(std::string_view bytes);

// Whether every byte is printable ASCII, from the blank to "~": text that
// every set and code page 437 write alike, with no control character.
constexpr bool IsPrintableByte(char c) { return static_cast<unsigned char>(c - ' ') <= '~' - ' '; }
constexpr bool IsPrintableAscii(std::string_view bytes) {
  for (const char c : bytes) {
    if (!IsPrintableByte(c)) return false;
  }
  return true;
}

// The bytes of a UTF-8 byte order mark, which some programs put first.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Unicode text of bytes in `set`. ANSEL accents are put after their letter,
// the Unicode order. A byte or sequence the set does not define becomes
// U+FFFD, the replacement character.
std::u32string DecodeGedcomText(std::string_view bytes, GedcomCharacterSet set);

// The bytes in `set` as UTF-8 for a person to read, each control character
// written as in C (\0, \t, \x1B), so that a line of a report stays one
// line and shows what the file holds.
std::string ShownGedcomText(std::string_view bytes, GedcomCharacterSet set);
// The same, added at the end of `out`.
void AppendShownGedcomText(std::string& out, std::string_view bytes, GedcomCharacterSet set);

// The bytes in `set` as UTF-8, every character as it is.
std::string GedcomTextInUtf8(std::string_view bytes, GedcomCharacterSet set);

// UTF-8 text as a field of a tab-separated line: each control character
// written as in C (\t, \n, \x1B) and each backslash doubled, so that the
// field holds no tab and no line end and reads back as it was.
std::string EscapedField(std::string_view utf8);

// An xref id (without its @ signs) as the programs and the map write it:
// UTF-8 from `set`, each control character (a tab, a line end, an escape)
// a blank, so that it does nothing where it is written and a tab-separated
// line keeps its fields. `blanked` counts the characters blanked.
std::string XrefInUtf8(std::string_view xref, GedcomCharacterSet set, int& blanked);

}  // namespace kinreach::gedcom
