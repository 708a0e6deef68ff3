// A generated family of a few hundred individuals over nine generations,
// written as GEDCOM, imported, and counted by the generation count. The
// report's counts must agree with those worked out here from the family
// itself, every line of descent counted, so that an ancestor reached along
// two lines (a pedigree collapse) counts twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ancestry/count_plan.h"
#include "ancestry/record_pedigree.h"
#include "dbwriter/database_writer.h"
#include "driver/database_failure.h"
#include "driver/generation_count.h"
#include "driver/report.h"
#include "gedcom/gedcom_import.h"
#include "paf/individual_file.h"
#include "platform/dos_files.h"
#include "platform/memory_backend.h"
#include "tests/support/file_echo.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/list_folder.h"

namespace kinreach::gedcom {
namespace {

// Marks a missing partner. People are numbered from 0 by their place in Family::people, so a
// negative number cannot be one of them.
constexpr int kNoOne = -1;

// Partners and children are indexes into Family::people. One partner may be kNoOne, but Marry
// never leaves out both.
struct Couple {
  int husband = kNoOne;
  int wife = kNoOne;
  std::vector<int> children;
};

struct Person {
  int layer = 0;                    // 0 for the youngest
  std::vector<int> parentFamilies;  // the first counts; a second is an adoption the import drops
  std::vector<int> ownFamilies;
  char sex = 'M';
};

// People and couples refer to each other by index, so neither list may be reordered once filled. A
// child stands in the children of its first parent family only; an adoptive family is named by the
// child alone.
struct Family {
  std::vector<Person> people;
  std::vector<Couple> couples;
  std::vector<int> rins;  // the RIN tag of each person, a shuffled 1 ... N
};

// Layer 0 comes first, 326 people in all. The sizes grow far more slowly than lines of descent,
// which can double with each step: eight layers up, one person has up to 256 lines but only 56
// people to fill them, so lines must meet. Every layer that marries needs at least three people
// (see Marry).
constexpr std::array<int, 9> kLayerSizes = {6, 10, 16, 26, 38, 50, 60, 64, 56};

class FamilyMaker {
 public:
  // Creates all people before any couple, so indexes run layer by layer and person 0 is in the
  // youngest. The result gathers in family_, so a second call on the same maker would add to the
  // first family.
  Family Make() {
    std::vector<std::vector<int>> layers;
    for (std::size_t layer = 0; layer < kLayerSizes.size(); ++layer) {
      layers.emplace_back();
      for (int i = 0; i < kLayerSizes[layer]; ++i) {
        layers.back().push_back(static_cast<int>(family_.people.size()));
        family_.people.push_back({static_cast<int>(layer), {}, {}, 'M'});
      }
    }
    // The older layer marries before the younger one is given parents, since GiveParents picks
    // from finished couples. The loop stops one short of the oldest layer, whose people have no
    // parents and end every line that reaches them.
    for (std::size_t layer = 0; layer + 1 < layers.size(); ++layer) {
      const std::vector<int> couples = Marry(layers[layer + 1]);
      for (const int child : layers[layer]) GiveParents(child, couples, child == 0);
    }
    family_.rins.resize(family_.people.size());
    for (std::size_t i = 0; i < family_.rins.size(); ++i) family_.rins[i] = static_cast<int>(i) + 1;
    // After the shuffle a RIN no longer follows from a person's place in the file, so an import
    // that numbered by order would show.
    Shuffle(family_.rins);
    return family_;
  }

 private:
  // Gives 0 to n - 1; n must be positive. The standard fixes the output of mt19937 but not that of
  // its distributions or std::shuffle, so the plain remainder keeps the family the same with every
  // library. Adding or removing a draw changes everything made after it.
  int Below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }

  template <typename T>
  void Shuffle(std::vector<T>& items) {
    for (std::size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[Below(static_cast<int>(i))]);
  }

  int AddCouple(int husband, int wife) {
    const int number = static_cast<int>(family_.couples.size());
    family_.couples.push_back({husband, wife, {}});
    for (const int partner : {husband, wife}) {
      if (partner != kNoOne) family_.people[partner].ownFamilies.push_back(number);
    }
    if (wife != kNoOne) family_.people[wife].sex = 'F';
    return number;
  }

  // Pairs the generation off, a few alone, and marries a few again.
  std::vector<int> Marry(std::vector<int> generation) {
    Shuffle(generation);
    std::vector<int> couples;
    // One draw of sixteen decides who is missing: 0 leaves out the husband, 1 the wife, anything
    // else neither. An odd last person would stay unpaired here.
    for (std::size_t i = 0; i + 1 < generation.size(); i += 2) {
      const int alone = Below(16);
      couples.push_back(AddCouple(alone == 0 ? kNoOne : generation[i], alone == 1 ? kNoOne : generation[i + 1]));
    }
    // The first person marries the last, then the last but one. With only two people the second
    // round would marry the first person to itself.
    for (int again = 0; again < 2; ++again) {
      couples.push_back(AddCouple(generation[0], generation[generation.size() - 1 - static_cast<std::size_t>(again)]));
    }
    return couples;
  }

  void GiveParents(int child, const std::vector<int>& couples, bool always) {
    if (!always && Below(20) == 0) return;  // the line ends here
    // The youngest individual, whose ancestry is counted, is a child of the
    // last couple, a second marriage and always a pair.
    const int couple =
        always ? couples.back() : couples[static_cast<std::size_t>(Below(static_cast<int>(couples.size())))];
    family_.people[child].parentFamilies.push_back(couple);
    family_.couples[couple].children.push_back(child);
    // The adoptive couple does not get the child in its children, so the GEDCOM has a FAMC line
    // without a matching CHIL. Drawing the same couple again adds nothing, so nobody has more than
    // one extra family.
    if (always || Below(12) == 0) {  // also adopted into another couple's family
      const int other = couples[static_cast<std::size_t>(Below(static_cast<int>(couples.size())))];
      if (other != couple) family_.people[child].parentFamilies.push_back(other);
    }
  }

  std::mt19937 random_{20240517};
  Family family_;
};

constexpr std::array<std::string_view, 8> kGivenNames = {"Émile",  "Zoë",    "Łucja", "Søren",
                                                         "Ingrid", "Ferenc", "Józef", "Margit"};
constexpr std::array<std::string_view, 4> kSurnames = {"Lefèvre", "Nagy", "Kowalski", "Brønnum"};
constexpr std::array<std::string_view, 3> kPlaces = {"Kraków, Małopolska, Polska", "Århus, Danmark",
                                                     "Pécs, Baranya, Magyarország"};

// The birth date of a person of the layer: a dual year before 1752 for
// some, about a year for others.
std::string BirthDate(const Person& person, int index) {
  // Person 210, in layer 7, gets 1905 - 175 - 0 = 1730 and, as 210 divides by 3, "5 JAN 1730/31".
  // The second year is not padded: 1701 gives "1701/2". January suits a dual year, as the old
  // English year began in March.
  const int year = 1905 - 25 * person.layer - index % 7;
  if (year < 1752 && index % 3 == 0) return "5 JAN " + std::to_string(year) + "/" + std::to_string((year + 1) % 100);
  if (index % 4 == 1) return "ABT " + std::to_string(year);
  return std::to_string(1 + index % 28) + " MAR " + std::to_string(year);
}

std::string Xref(char kind, int index) { return "@" + std::string(1, kind) + std::to_string(index) + "@"; }

std::string GedcomOf(const Family& family) {
  std::ostringstream text;
  text << "0 HEAD\r\n1 CHAR UTF-8\r\n1 GEDC\r\n2 VERS 5.5.1\r\n";
  for (std::size_t i = 0; i < family.people.size(); ++i) {
    const Person& person = family.people[i];
    const int index = static_cast<int>(i);
    text << "0 " << Xref('I', index) << " INDI\r\n1 RIN " << family.rins[i] << "\r\n";
    text << "1 NAME " << kGivenNames[i % kGivenNames.size()] << " /" << kSurnames[i % kSurnames.size()] << "/\r\n";
    text << "1 SEX " << person.sex << "\r\n1 BIRT\r\n2 DATE " << BirthDate(person, index) << "\r\n";
    text << "2 PLAC " << kPlaces[i % kPlaces.size()] << "\r\n";
    // The first family must be written first: Generations follows only that one, and the import is
    // expected to keep it and drop the other.
    for (const int couple : person.parentFamilies) text << "1 FAMC " << Xref('F', couple) << "\r\n";
    for (const int couple : person.ownFamilies) text << "1 FAMS " << Xref('F', couple) << "\r\n";
  }
  for (std::size_t f = 0; f < family.couples.size(); ++f) {
    const Couple& couple = family.couples[f];
    text << "0 " << Xref('F', static_cast<int>(f)) << " FAM\r\n";
    if (couple.husband != kNoOne) text << "1 HUSB " << Xref('I', couple.husband) << "\r\n";
    if (couple.wife != kNoOne) text << "1 WIFE " << Xref('I', couple.wife) << "\r\n";
    for (const int child : couple.children) text << "1 CHIL " << Xref('I', child) << "\r\n";
  }
  text << "0 TRLR\r\n";
  return text.str();
}

// The ancestors of each generation from 2 on, one for each line of descent:
// the partners of each one's first family of parents.
std::vector<std::vector<int>> Generations(const Family& family, int start) {
  std::vector<std::vector<int>> generations;
  std::vector<int> current = {start};
  // Ends because parents always come from the next older layer, and the oldest has none. A person
  // reached twice stands twice in current and so adds its parents twice.
  while (true) {
    std::vector<int> parents;
    for (const int person : current) {
      const std::vector<int>& families = family.people[person].parentFamilies;
      if (families.empty()) continue;
      const Couple& couple = family.couples[families.front()];
      for (const int parent : {couple.husband, couple.wife}) {
        if (parent != kNoOne) parents.push_back(parent);
      }
    }
    if (parents.empty()) return generations;
    generations.push_back(parents);
    current = parents;
  }
}

std::vector<std::string> FileLines(const std::string& path) {
  std::istringstream text(test_support::ReadBytes(path));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line.substr(0, line.find('\r')));
  return lines;
}

TEST(GedcomCountTest, ImportedFamilyCountsEveryLineOfDescent) {
  const Family family = FamilyMaker().Make();
  const int start = 0;
  const std::vector<std::vector<int>> generations = Generations(family, start);
  std::vector<std::int64_t> expected;
  bool collapse = false;
  for (const std::vector<int>& generation : generations) {
    expected.push_back(static_cast<std::int64_t>(generation.size()));
    collapse = collapse || std::set<int>(generation.begin(), generation.end()).size() < generation.size();
  }
  ASSERT_GE(generations.size(), 6u) << "the family is too shallow to test the count";
  ASSERT_TRUE(collapse) << "the family holds no pedigree collapse";
  int adoptions = 0;
  // Counting people is the same as counting surplus FAMC lines, since each has at most one; the
  // import must report just as many dropped.
  for (const Person& person : family.people) adoptions += person.parentFamilies.size() > 1 ? 1 : 0;
  ASSERT_GT(adoptions, 0);

  GedcomImport imported;
  std::string error;
  ASSERT_TRUE(ImportGedcom(GedcomOf(family), imported, error)) << error;
  EXPECT_EQ(imported.rinRule, NumberRule::Tags);
  EXPECT_EQ(imported.losses.Count(Loss::ParentsDropped), adoptions);
  EXPECT_EQ(imported.losses.Count(Loss::DateNotPacked), 0);
  test_support::ScratchFolder folder;
  paf::DatabaseBytes files;
  ASSERT_TRUE(imported.database.Finish(files, error)) << error;
  ASSERT_TRUE(dbwriter::WriteDatabaseBytes(files, folder.Path().string(), error)) << error;

  platform::SetStartFolder(folder.Path().string());
  platform::MemoryBackend screen;
  constexpr std::string_view kDirectory = "A:";
  // The database is asked by RIN, not by index; the two differ after the shuffle.
  const paf::Rin startRin = family.rins[start];
  paf::IndividualRecord record;
  paf::Database database{std::string(kDirectory), driver::StopOnDatabaseFailure};
  paf::ReadIndividual(database, startRin, record);
  driver::ReportEcho echo = test_support::FileEcho("A:REPORT.TXT");
  driver::WriteReportHeading(database, startRin, record, echo);
  const paf::Rin highestRin = paf::ReadHighestRin(database);
  ancestry::RecordPedigree pedigree(database, highestRin, startRin);
  driver::CountGenerations(test_support::DatabaseListFolder(database), pedigree, ancestry::PlanCount(pedigree, startRin), echo);

  const std::vector<std::string> report = FileLines(folder / "REPORT.TXT");
  ASSERT_FALSE(report.empty());
  EXPECT_NE(report[0].find("Lefèvre, Émile RIN: " + std::to_string(startRin)), std::string::npos) << report[0];
  std::vector<std::int64_t> counted;
  for (const std::string& line : report) {
    int generation = 0;
    long long count = 0;
    // Both numbers must be read for a line to count, which passes over "Generation # 9 is the last
    // generation.", where only the first matches.
    if (std::sscanf(line.c_str(), " Generation # %d has %lld", &generation, &count) == 2) {
      // The first count belongs to generation 2, the parents, and each later one must follow
      // without a gap.
      EXPECT_EQ(generation, static_cast<int>(counted.size()) + 2) << line;
      counted.push_back(count);
    }
  }
  EXPECT_EQ(counted, expected);
  // Eight counts cover generations 2 to 9, so the last number is the size plus one.
  const std::string last = std::to_string(expected.size() + 1);
  EXPECT_NE(std::find(report.begin(), report.end(),
                      std::string(19, ' ') + "Generation # " + last + " is the last generation."),
            report.end());
}

}  // namespace
}  // namespace kinreach::gedcom
