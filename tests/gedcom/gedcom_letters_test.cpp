// Texts of each character set to code page 437: the letters that exist
// there, the closest plain letter for those that do not, "?" for the rest,
// and the counts of both kinds of change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gedcom/gedcom_charset.h"
#include "platform/cp437_letters.h"

namespace kinreach::gedcom {
namespace {

using Set = GedcomCharacterSet;
using platform::Cp437Letters;
using platform::LetterChanges;

struct Case {
  Set set;
  std::string bytes;
  std::string cp437;
  LetterChanges changes;
};

TEST(GedcomLettersTest, EachCharacterSetToCodePage437) {
  const std::vector<Case> cases = {
      // ANSEL: the accent comes before its letter.
      {Set::Ansel, "Ren\xE2" "e", "Ren\x82", {0, 0}},          // é
      {Set::Ansel, "M\xE8uller", "M\x81ller", {0, 0}},          // ü
      {Set::Ansel, "\xE1" "a\xE3" "e\xE4n\xEA" "a\xF0" "c", "\x85\x88\xA4\x86\x87", {0, 0}},  // à ê ñ å ç
      {Set::Ansel, "\xA2sterby", "Osterby", {1, 0}},            // Ø
      {Set::Ansel, "\xB2\xB1\xB6\xA5\xB5", "oloe\x92\x91", {3, 0}},  // ø ł œ Æ æ
      {Set::Ansel, "Stra\xC7" "e Stra\xCF" "e", "Stra\xE1" "e Stra\xE1" "e", {0, 0}},  // ß both ways
      {Set::Ansel, "Erd\xEEos", "Erd\x94s", {1, 0}},            // ő as ö
      {Set::Ansel, "\xE9" "S\xE9z\xE5" "a\xE6g\xE7Z\xF1" "e", "SzagZe", {6, 0}},  // Š ž ā ğ Ż ę
      {Set::Ansel, "\xE2\xB8", "\xA1", {0, 0}},                 // an acute on a dotless i is í
      {Set::Ansel, "q\xE2", "q", {1, 0}},                       // an accent after the last letter
      {Set::Ansel, "\xE2q", "q", {1, 0}},                       // an accent q does not take
      {Set::Ansel, "a\x85" "b", "a?b", {0, 1}},                 // a byte ANSEL lacks
      // UTF-8, precomposed and with combining accents.
      {Set::Utf8, "\xC5\x82ukasz", "lukasz", {1, 0}},           // ł
      {Set::Utf8, "\xC5\xBD" "ofie \xC5\xA1", "Zofie s", {2, 0}},  // Ž š
      {Set::Utf8, "\xC5\x91\xC5\x93\xC3\x9F", "\x94oe\xE1", {2, 0}},  // ő œ ß
      {Set::Utf8, "O\xE2\x80\x99" "Brien \xE2\x80\x9CJack\xE2\x80\x9D", "O'Brien \"Jack\"", {3, 0}},
      {Set::Utf8, "e\xCC\x81", "\x82", {0, 0}},                 // e + combining acute
      {Set::Utf8, "\xD0\x96uk", "?uk", {0, 1}},                 // Cyrillic Zhe
      {Set::Utf8, "a\xC3" "b", "a?b", {0, 1}},                  // a broken sequence
      {Set::Utf8, "one\ntwo", "one two", {0, 0}},               // a CONT line end
      // Windows code page 1252.
      {Set::Ansi, "Dupr\xE9", "Dupr\x82", {0, 0}},
      {Set::Ansi, "\x8A" "afr\x9A" "nek \x93x\x94", "Safrsnek \"x\"", {4, 0}},
      {Set::Ansi, "\x81", "?", {0, 1}},
      // Code page 437 as it stands; ASCII.
      {Set::IbmPc, "Dupr\x82 \xE1", "Dupr\x82 \xE1", {0, 0}},
      {Set::Ascii, "Smith", "Smith", {0, 0}},
      {Set::Ascii, "Dupr\xE9", "Dupr?", {0, 1}},
      // Code page 850: its letters where 437 has its own, and those 437 lacks.
      {Set::Cp850, "Dupr\x82 \x81 \xA4", "Dupr\x82 \x81 \xA4", {0, 0}},  // é ü ñ where 437 has them
      {Set::Cp850, "\xB7\xD2\xE0\xC6", "\x41\x45\x4F\x61", {4, 0}},  // À Ê Ó ã, which 437 lacks
      {Set::Cp850, "\x9D\x9B", "Oo", {2, 0}},                          // Ø ø
      // Mac OS Roman.
      {Set::MacRoman, "Dupr\x8E M\x9Fller Pe\x96" "a", "Dupr\x82 M\x81ller Pe\xA4" "a", {0, 0}},  // é ü ñ
      {Set::MacRoman, "\xCE\xAF\xA7", "OE" "O\xE1", {2, 0}},                       // Œ Ø ß
      {Set::MacRoman, "\xD2x\xD3", "\"x\"", {2, 0}},                               // “ ”
  };
  for (const Case& c : cases) {
    LetterChanges changes;
    EXPECT_EQ(Cp437Letters(DecodeGedcomText(c.bytes, c.set), changes), c.cp437) << c.bytes;
    EXPECT_EQ(changes, c.changes) << c.bytes << ": " << changes.plain << " plain, " << changes.unknown << " unknown";
  }
}

TEST(GedcomLettersTest, HeaderNamesOfTheCharacterSets) {
  const std::vector<std::pair<std::string, Set>> named = {
      {"ANSEL", Set::Ansel}, {"UTF-8", Set::Utf8},   {"utf8", Set::Utf8},  {"UNICODE", Set::Utf8},
      {"ANSI", Set::Ansi},   {"CP1252", Set::Ansi},  {"IBMPC", Set::IbmPc}, {"IBM PC", Set::IbmPc},
      {"ASCII", Set::Ascii}, {" ansel ", Set::Ansel},
      // Windows code page 1252 under the names real files give it; Latin-1
      // is the same at every byte that holds a letter.
      {"WINDOWS", Set::Ansi}, {"IBM WINDOWS", Set::Ansi}, {"ISO-8859-1", Set::Ansi}, {"latin1", Set::Ansi},
      {"WINDOWS-1252", Set::Ansi},
      {"IBM DOS", Set::IbmPc}, {"CP437", Set::IbmPc}, {"CP850", Set::Cp850},
      {"MACINTOSH", Set::MacRoman}, {"MacRoman", Set::MacRoman},
  };
  for (const auto& [name, expected] : named) {
    Set set = expected == Set::Ascii ? Set::Utf8 : Set::Ascii;  // anything but the answer
    EXPECT_TRUE(CharacterSetNamed(name, set)) << name;
    EXPECT_EQ(set, expected) << name;
  }
  Set set = Set::Utf8;
  EXPECT_FALSE(CharacterSetNamed("HEBREW", set));
  EXPECT_FALSE(CharacterSetNamed("", set));
}

}  // namespace
}  // namespace kinreach::gedcom
