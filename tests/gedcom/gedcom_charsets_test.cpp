// Whole files in each character set real files are written in: the same
// three letters outside ASCII (ü, é, ñ) come out as code page 437 whatever
// the header names, a file in UTF-16 included; a name the importer does not
// know is read by a guess that a note tells of.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gedcom/gedcom_import.h"

namespace kinreach::gedcom {
namespace {

// A file of one individual: "José /Müller/", born in "Peña", with the
// three letters as `set` writes them.
std::string OneIndividual(const std::string& set, const std::string& u, const std::string& e, const std::string& n) {
  return "0 HEAD\n1 CHAR " + set + "\n0 @I1@ INDI\n1 NAME Jos" + e + " /M" + u + "ller/\n1 BIRT\n2 PLAC Pe" + n +
         "a\n0 TRLR\n";
}

// The text in UTF-16, each of its characters one unit (none is outside
// the first plane), with or without a byte order mark.
std::string Utf16(const std::u16string& text, bool bigEndian, bool mark) {
  std::string bytes;
  const std::u16string marked = mark ? u"\uFEFF" + text : text;
  for (const char16_t unit : marked) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

const std::u16string kUtf16File =
    u"0 HEAD\r\n1 CHAR UNICODE\r\n0 @I1@ INDI\r\n1 NAME Jos\u00E9 /M\u00FCller/\r\n"
    u"1 BIRT\r\n2 PLAC Pe\u00F1a\r\n0 TRLR\r\n";

TEST(GedcomCharsetsTest, EachCharacterSetReadsTheSameLetters) {
  struct Case {
    std::string name;
    std::string file;
  };
  const std::string utf8[] = {"\xC3\xBC", "\xC3\xA9", "\xC3\xB1"};
  const std::string cp1252[] = {"\xFC", "\xE9", "\xF1"};
  const std::string cp437[] = {"\x81", "\x82", "\xA4"};
  std::vector<Case> cases;
  for (const std::string set : {"ANSI", "WINDOWS", "IBM WINDOWS", "CP1252", "ISO-8859-1", "LATIN1"}) {
    cases.push_back({set, OneIndividual(set, cp1252[0], cp1252[1], cp1252[2])});
  }
  for (const std::string set : {"IBMPC", "IBM DOS", "CP437", "CP850"}) {
    cases.push_back({set, OneIndividual(set, cp437[0], cp437[1], cp437[2])});
  }
  for (const std::string set : {"MACINTOSH", "MACROMAN"}) {
    cases.push_back({set, OneIndividual(set, "\x9F", "\x8E", "\x96")});
  }
  cases.push_back({"ANSEL", OneIndividual("ANSEL", "\xE8u", "\xE2" "e", "\xE4n")});
  for (const std::string set : {"UTF-8", "UNICODE"}) {
    cases.push_back({set, OneIndividual(set, utf8[0], utf8[1], utf8[2])});
  }
  cases.push_back(
      {"a byte order mark, whatever CHAR says", "\xEF\xBB\xBF" + OneIndividual("ANSEL", utf8[0], utf8[1], utf8[2])});
  for (const bool big : {false, true}) {
    for (const bool mark : {false, true}) {
      cases.push_back({std::string("UTF-16 ") + (big ? "BE" : "LE") + (mark ? " with" : " without") + " a mark",
                       Utf16(kUtf16File, big, mark)});
    }
  }
  for (const Case& c : cases) {
    GedcomImport imported;
    dbwriter::DatabaseSpec described;
    std::string error;
    ASSERT_TRUE(ImportGedcom(c.file, imported, error, &described)) << c.name << ": " << error;
    ASSERT_EQ(described.individuals.size(), 1u) << c.name;
    const dbwriter::IndividualSpec& individual = described.individuals[0];
    EXPECT_EQ(individual.given1, "Jos\x82") << c.name;
    EXPECT_EQ(individual.surname, "M\x81ller") << c.name;
    EXPECT_EQ(individual.birth.place, "Pe\xA4" "a") << c.name;
    EXPECT_EQ(imported.losses.Lines(), std::vector<std::string>{}) << c.name;
  }
}

// Code page 850 and Mac OS Roman differ from code page 437 where 437 has
// no letter; ASCII holds none of them, and says so in its losses.
TEST(GedcomCharsetsTest, LettersOnlySomeSetsHold) {
  struct Case {
    std::string set;
    std::string surname;  // in the file's set
    std::string kept;     // in code page 437
    std::vector<std::string> losses;
  };
  const std::vector<Case> cases = {
      {"CP850", "\xB7vila \x9D", "Avila O", {"2 letters replaced by their plain forms"}},       // Á Ø
      {"MACINTOSH", "\xCEuvre \xA7", "OEuvre \xE1", {"1 letter replaced by its plain form"}},  // Œ ß
      {"ASCII", "M\xFCller", "M?ller", {"1 character not in code page 437 written as ?"}},
  };
  for (const Case& c : cases) {
    GedcomImport imported;
    dbwriter::DatabaseSpec described;
    std::string error;
    const std::string file = "0 HEAD\n1 CHAR " + c.set + "\n0 @I1@ INDI\n1 NAME /" + c.surname + "/\n";
    ASSERT_TRUE(ImportGedcom(file, imported, error, &described)) << error;
    EXPECT_EQ(described.individuals.at(0).surname, c.kept) << c.set;
    EXPECT_EQ(imported.losses.Lines(), c.losses) << c.set;
  }
}

// A character set of another name: bytes that are UTF-8 are read as UTF-8,
// others as code page 1252, and a note says which, naming the set.
TEST(GedcomCharsetsTest, AnUnknownSetIsReadByAGuessAndSaidOnce) {
  struct Case {
    std::string bytes[3];
    std::string note;
  };
  const std::vector<Case> cases = {
      {{"\xC3\xBC", "\xC3\xA9", "\xC3\xB1"}, "line 2: character set \"HEBREW\" is unknown; read as UTF-8"},
      {{"\xFC", "\xE9", "\xF1"}, "line 2: character set \"HEBREW\" is unknown; read as code page 1252 (Windows)"},
  };
  for (const Case& c : cases) {
    GedcomImport imported;
    dbwriter::DatabaseSpec described;
    std::string error;
    ASSERT_TRUE(ImportGedcom(OneIndividual("HEBREW", c.bytes[0], c.bytes[1], c.bytes[2]), imported, error, &described))
        << error;
    EXPECT_EQ(described.individuals.at(0).surname, "M\x81ller") << c.note;
    EXPECT_EQ(imported.losses.Lines(), std::vector<std::string>{c.note});
  }
}

}  // namespace
}  // namespace kinreach::gedcom
