/*
 * Feeds description texts to ParseDatabaseDescription and checks what comes back. One text that
 * uses each statement must give a DatabaseSpec equal to one built by hand. A table of short faulty
 * texts must each be refused, with an error that opens with the line at fault. Only the in-memory
 * spec is looked at; no database file is written.
 */
#include "dbwriter/database_description.h"

#include <gtest/gtest.h>

#include <string>

namespace kinreach::dbwriter {
namespace {

TEST(DatabaseDescriptionTest, AllStatementsFillTheDatabase) {
  // The layout varies on purpose: CRLF line ends, a tab and double blanks between given names,
  // blanks after the surname, keywords in capitals, and a last line with no line end. A # opens a
  // comment only at the start of a word, so "Berg#2" keeps its own.
  const std::string text =
      "# The Ashdowns\r\n"
      "highest-rin 12\r\n"
      "\r\n"
      "individual 2\r\n"
      "  surname  Ashdown  \r\n"
      "  given Thomas\tEdward  Renée\r\n"
      "  title Rev.\r\n"
      "  sex M\r\n"
      "  BIRTH ABT 12 MAR 1850; Leeds, Yorkshire, England\r\n"
      "  christening ; St Mary's, Leeds\r\n"
      "  death 1901\r\n"
      "  Parents 4\r\n"
      "    # a comment inside a block\r\n"
      "individual 5   # a comment after a statement\r\n"
      "  deleted\r\n"
      "individual 6\r\n"
      "  surname van der Berg#2\r\n"
      "  sex\r\n"
      "marriage 4 2 0\r\n"
      "marriage 1 -5 10000";

  // Fields not set here must keep their defaults, so a bare "sex" leaves RIN 6 as if the line were
  // absent, while "deleted" gives sex 'D'. The é arrives as two UTF-8 bytes and is stored as the
  // single code page 437 byte 0x82. Places stay one string, and marriages keep the order of the
  // text, 4 before 1.
  DatabaseSpec expected;
  expected.highestRin = 12;
  IndividualSpec thomas;
  thomas.rin = 2;
  thomas.surname = "Ashdown";
  thomas.given1 = "Thomas";
  thomas.given2 = "Edward";
  thomas.given3 = "Ren\x82" "e";
  thomas.title = "Rev.";
  thomas.sex = 'M';
  thomas.birth = {"ABT 12 MAR 1850", "Leeds, Yorkshire, England"};
  thomas.christening = {"", "St Mary's, Leeds"};
  thomas.death = {"1901", ""};
  thomas.parentMarriage = 4;
  IndividualSpec deleted;
  deleted.rin = 5;
  deleted.sex = 'D';
  IndividualSpec berg;
  berg.rin = 6;
  berg.surname = "van der Berg#2";
  expected.individuals = {thomas, deleted, berg};
  expected.marriages = {{4, 2, 0}, {1, -5, 10000}};

  DatabaseSpec database;
  std::string error;
  ASSERT_TRUE(ParseDatabaseDescription(text, database, error)) << error;
  EXPECT_EQ(database, expected);
}

TEST(DatabaseDescriptionTest, FaultsAreReportedWithTheirLineNumber) {
  const struct {
    const char* text;
    const char* message;  // the start of the error
  } cases[] = {
      {"individual 1\n  surname Ashdown-Worthington", "line 2: \"Ashdown-Worthington\" is longer than 16"},
      {"individual 1\n\n  given Ren\xC3\xA9" "e S\xC3\xB8ren", "line 3: \"\xC3\xB8\" is not in code page 437"},
      {"individual 1\n  surname Ash\xC3(", "line 2: malformed UTF-8"},
      {"individual 1\n  birth 12 FOO 1850; Leeds", "line 2: date \"12 FOO 1850\": \"FOO\" is not a month"},
      {"individual 1\n  death 1850; a, b, c, d, e", "line 2: place \"a, b, c, d, e\" has more than four levels"},
      {"individual 1\n  burial ; Leeds, Bartholomew-on-Wold", "line 2: \"Bartholomew-on-Wold\" is longer"},
      {"# start\nsurname Ashdown", "line 2: \"surname\" stands outside an individual's block"},
      {"individual 1\nmarriage 1 1 0\n  surname Ashdown", "line 3: \"surname\" stands outside"},
      {"individual 1\nindividual 1", "line 2: RIN 1 is described twice"},
      {"individual 0", "line 1: a RIN \"0\" is not a number from 1 to 1000000"},
      {"individual x1", "line 1: a RIN \"x1\""},
      {"individual 1 2", "line 1: a RIN \"1 2\""},
      {"individual +1", "line 1: a RIN \"+1\""},
      {"individual 99999999999999999999", "line 1: a RIN \"99999999999999999999\" is not a number from 1"},
      {"individual 1\n  given A B C D", "line 2: more than three given names"},
      {"individual 1\n  birth 1850\n  birth 1851", "line 3: a second line for the birth"},
      {"individual 1\n  sex F\n  deleted", "line 3: a second line for the sex"},
      {"individual 1\n  sex MF", "line 2: a sex is one letter"},
      {"individual 1\n  deleted yes", "line 2: \"deleted\" takes nothing"},
      {"individual 1\n  parents 40000", "line 2: a marriage number \"40000\""},
      {"marriage 1 2", "line 1: a marriage line is"},
      {"marriage 1 2 3 4", "line 1: a marriage line is"},
      {"marriage 0 1 2", "line 1: a marriage number \"0\""},
      {"marriage 1 1 40000", "line 1: a partner's RIN \"40000\""},
      {"marriage 1 1 0\nmarriage 1 2 0", "line 2: marriage 1 is described twice"},
      {"highest-rin 5\nhighest-rin 6", "line 2: a second highest-rin line"},
      {"highest-rin -1", "line 1: a RIN \"-1\""},
      {"individual 1\n  nickname Tom", "line 2: unknown word \"nickname\""},
  };
  for (const auto& c : cases) {
    DatabaseSpec database;
    std::string error;
    EXPECT_FALSE(ParseDatabaseDescription(c.text, database, error)) << c.text;
    // rfind from position 0 can match only at the very start, so the line number must come first,
    // while the wording after the listed part is left open.
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.text << "\ngave: " << error;
  }
}

}  // namespace
}  // namespace kinreach::dbwriter
