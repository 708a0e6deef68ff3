// Texts of each character set to code page 437: the letters that exist
// there, the closest plain letter for those that do not, "?" for the rest,
// and the counts of both kinds of change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/gedcom_charset.h"
#include "tools/gedcom_letters.h"

namespace kinreach::tools {
namespace {

using Set = GedcomCharacterSet;

struct Case {
  Set set;
  std::string bytes;
  std::string cp437;
  LetterChanges changes;
};

TEST(GedcomLettersTest, EachCharacterSetToCodePage437) {
  const std::vector<Case> cases = {
      // ANSEL: the accent comes before its letter.
      {Set::kAnsel, "Ren\xE2" "e", "Ren\x82", {0, 0}},          // é
      {Set::kAnsel, "M\xE8uller", "M\x81ller", {0, 0}},          // ü
      {Set::kAnsel, "\xE1" "a\xE3" "e\xE4n\xEA" "a\xF0" "c", "\x85\x88\xA4\x86\x87", {0, 0}},  // à ê ñ å ç
      {Set::kAnsel, "\xA2sterby", "Osterby", {1, 0}},            // Ø
      {Set::kAnsel, "\xB2\xB1\xB6\xA5\xB5", "oloe\x92\x91", {3, 0}},  // ø ł œ Æ æ
      {Set::kAnsel, "Stra\xC7" "e Stra\xCF" "e", "Stra\xE1" "e Stra\xE1" "e", {0, 0}},  // ß both ways
      {Set::kAnsel, "Erd\xEEos", "Erd\x94s", {1, 0}},            // ő as ö
      {Set::kAnsel, "\xE9" "S\xE9z\xE5" "a\xE6g\xE7Z\xF1" "e", "SzagZe", {6, 0}},  // Š ž ā ğ Ż ę
      {Set::kAnsel, "\xE2\xB8", "\xA1", {0, 0}},                 // an acute on a dotless i is í
      {Set::kAnsel, "q\xE2", "q", {1, 0}},                       // an accent after the last letter
      {Set::kAnsel, "\xE2q", "q", {1, 0}},                       // an accent q does not take
      {Set::kAnsel, "a\x85" "b", "a?b", {0, 1}},                 // a byte ANSEL lacks
      // UTF-8, precomposed and with combining accents.
      {Set::kUtf8, "\xC5\x82ukasz", "lukasz", {1, 0}},           // ł
      {Set::kUtf8, "\xC5\xBD" "ofie \xC5\xA1", "Zofie s", {2, 0}},  // Ž š
      {Set::kUtf8, "\xC5\x91\xC5\x93\xC3\x9F", "\x94oe\xE1", {2, 0}},  // ő œ ß
      {Set::kUtf8, "O\xE2\x80\x99" "Brien \xE2\x80\x9CJack\xE2\x80\x9D", "O'Brien \"Jack\"", {3, 0}},
      {Set::kUtf8, "e\xCC\x81", "\x82", {0, 0}},                 // e + combining acute
      {Set::kUtf8, "\xD0\x96uk", "?uk", {0, 1}},                 // Cyrillic Zhe
      {Set::kUtf8, "a\xC3" "b", "a?b", {0, 1}},                  // a broken sequence
      {Set::kUtf8, "one\ntwo", "one two", {0, 0}},               // a CONT line end
      // Windows code page 1252.
      {Set::kAnsi, "Dupr\xE9", "Dupr\x82", {0, 0}},
      {Set::kAnsi, "\x8A" "afr\x9A" "nek \x93x\x94", "Safrsnek \"x\"", {4, 0}},
      {Set::kAnsi, "\x81", "?", {0, 1}},
      // Code page 437 as it stands; ASCII.
      {Set::kIbmPc, "Dupr\x82 \xE1", "Dupr\x82 \xE1", {0, 0}},
      {Set::kAscii, "Smith", "Smith", {0, 0}},
      {Set::kAscii, "Dupr\xE9", "Dupr?", {0, 1}},
  };
  for (const Case& c : cases) {
    LetterChanges changes;
    EXPECT_EQ(Cp437Letters(DecodeGedcomText(c.bytes, c.set), changes), c.cp437) << c.bytes;
    EXPECT_EQ(changes, c.changes) << c.bytes << ": " << changes.plain << " plain, " << changes.unknown << " unknown";
  }
}

TEST(GedcomLettersTest, HeaderNamesOfTheCharacterSets) {
  const std::vector<std::pair<std::string, Set>> named = {
      {"ANSEL", Set::kAnsel}, {"UTF-8", Set::kUtf8},   {"utf8", Set::kUtf8},  {"UNICODE", Set::kUtf8},
      {"ANSI", Set::kAnsi},   {"CP1252", Set::kAnsi},  {"IBMPC", Set::kIbmPc}, {"IBM PC", Set::kIbmPc},
      {"ASCII", Set::kAscii}, {" ansel ", Set::kAnsel},
  };
  for (const auto& [name, expected] : named) {
    Set set = expected == Set::kAscii ? Set::kUtf8 : Set::kAscii;  // anything but the answer
    EXPECT_TRUE(CharacterSetNamed(name, set)) << name;
    EXPECT_EQ(set, expected) << name;
  }
  Set set = Set::kUtf8;
  EXPECT_FALSE(CharacterSetNamed("MACINTOSH", set));
  EXPECT_FALSE(CharacterSetNamed("", set));
}

}  // namespace
}  // namespace kinreach::tools
