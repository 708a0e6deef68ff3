// The criteria of kinreach-find against a small database written for the
// test: which RINs each criterion, and several together, find.
#include "programs/find/find_criteria.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dbwriter/database_writer.h"
#include "tests/support/read_failure.h"
#include "tests/support/scratch_folder.h"

namespace kinreach::programs {
namespace {

using paf::DatePattern;
using paf::ReadNamePattern;

// Runs searches over a handful of individuals and compares the RINs found with a list written by
// hand. For each fixture test, SetUp writes the specs built by SmallDatabase to a scratch folder;
// Find then turns option and value pairs into FindCriteria and passes them to FindIndividuals on
// the open database. The expected lists rest on the exact names, dates and places in
// SmallDatabase, so a change to one individual can alter many cases. The last test needs no
// database and calls the date and sex readers directly.
dbwriter::IndividualSpec Person(std::int32_t rin, std::string surname, std::vector<std::string> given, char sex) {
  dbwriter::IndividualSpec person;
  person.rin = rin;
  person.surname = std::move(surname);
  // Pads the list with empty names, so that the three indexes below exist even for a person with
  // one given name. A fourth name would be cut off.
  given.resize(3);
  person.given1 = given[0];
  person.given2 = given[1];
  person.given3 = given[2];
  person.sex = sex;
  return person;
}

// Texts in code page 437: \x8E is Ä, \x84 ä, \x82 é, \x90 É, \x99 Ö.
dbwriter::DatabaseSpec SmallDatabase() {
  dbwriter::DatabaseSpec database;
  // The literal is split after \x82 because a hex escape takes in every hex digit that follows,
  // and the final "e" is one.
  dbwriter::IndividualSpec elin = Person(1, "Thornby", {"Elin", "Ren\x82""e"}, 'F');
  elin.birth = {"ABT 1850", "Leeds, Yorkshire, England"};
  elin.death = {"12 MAR 1900", ""};
  dbwriter::IndividualSpec oskar = Person(2, "\x8Engsby", {"Oskar"}, 'M');
  // A dual year: the cases find it by 1850 and by the full 1850/51, but not by 1851.
  oskar.birth = {"5 JAN 1850/51", ""};
  oskar.christening = {"12 MAR 1850", "\x99rby, V\x84stra, Sverige"};
  dbwriter::IndividualSpec anna = Person(3, "Thorn", {"Anna", "Maria", "Ebba"}, 'F');
  anna.birth = {"12 MAR 1850", ""};
  anna.death = {"1900", ""};
  // The only place RIN 3 has, so the searches for England and Yorkshire find her through her
  // burial alone.
  anna.burial = {"", "St Oswin's, Brackley, Yorkshire, England"};
  // RIN 4 is not described: a deleted record. RIN 5 is deleted but keeps
  // the name and dates it had.
  dbwriter::IndividualSpec gone = Person(5, "Thornby", {"Elin"}, dbwriter::kDeletedSex);
  // Shares surname, given name, birth date and first place level with RIN 1, so a search that
  // failed to pass over deleted records would add 5 to several of the expected lists.
  gone.birth = {"ABT 1850", "Leeds"};
  dbwriter::IndividualSpec sarah = Person(6, "", {"Sarah"}, 'F');
  sarah.birth = {"BEF 1851", ""};
  // The search for "leeds" finds RIN 6 through this death place, as her birth has none.
  sarah.death = {"", "Leeds"};
  // The surname is exactly 16 characters long, which lets longer typed names be tested against it.
  // The blank sex keeps RIN 7 out of the results for both F and M.
  dbwriter::IndividualSpec long_ = Person(7, "Brackenthwaite-H", {"Jon"}, ' ');
  long_.birth = {"AFT DEC 1849", ""};
  database.individuals = {elin, oskar, anna, gone, sarah, long_};
  return database;
}

// A criterion as the command line gives it: its option without the dashes
// and its value.
using Typed = std::vector<std::pair<std::string, std::string>>;

// An option that matches none of the names below is passed over silently, so a misspelt one in a
// case leaves its criterion unset.
FindCriteria Criteria(const Typed& typed) {
  FindCriteria criteria;
  for (const auto& [option, value] : typed) {
    std::string error;
    DatePattern date;
    if (option == "surname") criteria.surname = ReadNamePattern(value);
    if (option == "given") criteria.given = ReadNamePattern(value);
    if (option == "place") criteria.place = ReadNamePattern(value);
    if (option == "sex") {
      // EXPECT and not ASSERT, since a fatal assertion can only be used in a function that returns
      // void.
      EXPECT_TRUE(ReadSex(value, criteria.sex, error)) << error;
    }
    // The three date options share one reader. The choice below ends in christened, so another
    // date option added here needs its own branch there.
    if (option == "born" || option == "died" || option == "christened") {
      EXPECT_TRUE(ReadDatePattern(value, date, error)) << value << ": " << error;
      (option == "born" ? criteria.born : option == "died" ? criteria.died : criteria.christened) = date;
    }
  }
  return criteria;
}

class FindCriteriaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // A fatal failure here keeps the test body from running against a database that was not
    // written.
    ASSERT_TRUE(dbwriter::WriteDatabase(SmallDatabase(), folder_.Path().string(), error)) << error;
  }

  // The default of 7 is the highest RIN in SmallDatabase and must rise if a higher one is added.
  std::vector<paf::Rin> Find(const Typed& typed, paf::Rin highestRin = 7) {
    return FindIndividuals(database_, highestRin, Criteria(typed));
  }

  test_support::ScratchFolder folder_;
  // Must stay declared after folder_, whose path it takes. It is constructed before SetUp writes
  // the files.
  paf::Database database_{folder_.Directory(), test_support::ThrowOnReadFailure};
};

TEST_F(FindCriteriaTest, EachCriterionAndSeveralTogether) {
  const struct {
    const char* what;
    Typed typed;
    // In ascending order, because comparing vectors compares the order too.
    std::vector<paf::Rin> rins;
  } cases[] = {
      {"surname exact, not a longer one", {{"surname", "Thorn"}}, {3}},
      {"surname in another letter case", {{"surname", "THORNBY"}}, {1}},
      {"accented capital against small letter", {{"surname", "\x84ngsby"}}, {2}},
      {"accents left off", {{"surname", "Angsby"}}, {2}},
      {"another letter is no spelling", {{"surname", "Ingsby"}}, {}},
      {"prefix", {{"surname", "thorn*"}}, {1, 3}},
      {"prefix with an accented letter folded", {{"surname", "\x84ng*"}}, {2}},
      {"prefix is the whole name", {{"surname", "Thornby*"}}, {1}},
      {"typed past the 16 characters an entry holds", {{"surname", "brackenthwaite-hobbs"}}, {7}},
      {"prefix past 16 characters", {{"surname", "Brackenthwaite-Hobbs*"}}, {7}},
      {"no surname", {{"surname", ""}}, {6}},
      {"any surname at all", {{"surname", "*"}}, {1, 2, 3, 7}},
      {"first given name", {{"given", "anna"}}, {3}},
      {"second given name, accented", {{"given", "REN\x90""E"}}, {1}},
      {"third given name", {{"given", "Ebba"}}, {3}},
      {"given prefix", {{"given", "e*"}}, {1, 3}},
      {"sex F", {{"sex", "f"}}, {1, 3, 6}},
      {"sex M", {{"sex", "M"}}, {2}},
      {"exact date with qualifier", {{"born", "abt 1850"}}, {1}},
      {"bare year, whatever qualifier, day or second year", {{"born", " 1850 "}}, {1, 2, 3}},
      {"exact day", {{"born", "12 mar 1850"}}, {3}},
      {"exact date with another qualifier", {{"born", "bef 12 mar 1850"}}, {}},
      {"exact date without its second year", {{"born", "5 JAN 1850"}}, {}},
      {"exact date with its second year", {{"born", "5 january 1850/51"}}, {2}},
      {"month of a year", {{"born", "Dec 1849"}}, {}},
      {"dual year matches by its first year", {{"born", "1851"}}, {6}},
      {"AFT DEC 1849 is of 1849", {{"born", "1849"}}, {7}},
      {"death year", {{"died", "1900"}}, {1, 3}},
      {"death exact day", {{"died", "12 MAR 1900"}}, {1}},
      {"christening date", {{"christened", "12 Mar 1850"}}, {2}},
      {"place, first level of a birth", {{"place", "leeds"}}, {1, 6}},
      {"place, last level", {{"place", "England"}}, {1, 3}},
      {"place of a christening, accented", {{"place", "v\x84stra"}}, {2}},
      {"place prefix, burial", {{"place", "st osw*"}}, {3}},
      {"surname and given name", {{"surname", "thorn*"}, {"given", "Maria"}}, {3}},
      {"sex and year", {{"sex", "F"}, {"born", "1850"}}, {1, 3}},
      {"place and death", {{"place", "Yorkshire"}, {"died", "1900"}}, {1, 3}},
      {"criteria that exclude each other", {{"sex", "M"}, {"surname", "Thornby"}}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Find(c.typed), c.rins) << c.what;
}

TEST_F(FindCriteriaTest, RinsStopAtTheFileEndAndTheHighestRin) {
  // A header promising more than the file reaches, and one promising less.
  EXPECT_EQ(Find({{"sex", "F"}}, 30000), (std::vector<paf::Rin>{1, 3, 6}));
  // RIN 6 is in the file and is female, but lies above the limit of 3.
  EXPECT_EQ(Find({{"sex", "F"}}, 3), (std::vector<paf::Rin>{1, 3}));
}

TEST(FindCriteriaTexts, DatesAndSexesRefused) {
  // A number that is not all digits, or a word before or after the date,
  // makes the whole text no date rather than the date it starts with.
  for (const char* typed : {"", "   ", "0", "000", "4096", "99999", "ABT", "nonsense", "1e3", "1,850", "1850.0",
                            "12.5 MAR 1850", "12 MAR 1850 extra", "born 12 MAR 1850", "MAR extra", "32 MAR 1850"}) {
    DatePattern date;
    // Declared inside the loop, so that a message left by the previous text cannot satisfy the
    // check that a refusal gives one.
    std::string error;
    EXPECT_FALSE(ReadDatePattern(typed, date, error)) << '"' << typed << '"';
    EXPECT_FALSE(error.empty()) << typed;
  }
  for (const char* typed : {"", "X", "MF", "D", "male"}) {
    char sex = 0;
    std::string error;
    EXPECT_FALSE(ReadSex(typed, sex, error)) << '"' << typed << '"';
    EXPECT_FALSE(error.empty()) << typed;
  }
  DatePattern year;
  std::string error;
  // 4095 is the highest year accepted, as 4096 is refused above. The leading zero shows that the
  // value counts, not the number of digits.
  ASSERT_TRUE(ReadDatePattern("04095", year, error)) << error;
  EXPECT_EQ(year.year, 4095);
}

}  // namespace
}  // namespace kinreach::programs
