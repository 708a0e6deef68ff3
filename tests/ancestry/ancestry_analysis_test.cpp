// The ancestry analysis against a walk that writes every slot down, on the
// sample database and on generated pedigrees; figures checked by hand on
// one small family; the refusals; and pedigrees far past 64 bits of slots.
#include "ancestry/ancestry_analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "ancestry/record_pedigree.h"
#include "dbwriter/database_writer.h"
#include "platform/dos_files.h"
#include "platform/memory_backend.h"
#include "tests/support/pedigrees.h"
#include "tests/support/read_failure.h"
#include "tests/support/scratch_folder.h"

namespace kinreach::ancestry {
namespace {

// parentMarriage is the number of the marriage the person is a child of, 0 for none. The given
// name carries the RIN, so RIN 7 becomes N7.
dbwriter::IndividualSpec Person(std::int32_t rin, std::int16_t parentMarriage, char sex = 'M') {
  dbwriter::IndividualSpec person;
  person.rin = rin;
  person.surname = "PERSON";
  person.given1 = "N" + std::to_string(rin);
  person.sex = sex;
  person.parentMarriage = parentMarriage;
  return person;
}

// RIN 1's parents are 2 and 3, who share the parent 5; 7 is a grandparent
// (through 3) and a great-grandparent twice over (through 4 and 5); 4's
// parents' marriage holds one partner; 8's parents are 6, deleted though it
// names a parents' marriage, and 12; 7's second parent lies above the
// highest RIN. RINs 9 to 11 are not described, so deleted.
dbwriter::DatabaseSpec Family() {
  dbwriter::DatabaseSpec db;
  dbwriter::IndividualSpec start = Person(1, 1);
  start.surname = "SMITH";
  start.given1 = "John";
  start.given2 = "Henry";
  // RINs 1 to 8 stand at index RIN - 1, which the test of names relies on when it changes entries
  // 1 and 2.
  db.individuals = {start,        Person(2, 2), Person(3, 3), Person(4, 4),      Person(5, 5),
                    Person(6, 7, dbwriter::kDeletedSex), Person(7, 8), Person(8, 6), Person(12, 0)};
  // Each entry is the marriage's number and its two partners, with 0 for no partner. Marriage 7 is
  // named only by the deleted 6, so 9 and 10 must never turn up as ancestors.
  db.marriages = {{1, 2, 3}, {2, 4, 5}, {3, 5, 7}, {4, 7, 0}, {5, 7, 8}, {6, 6, 12}, {7, 9, 10}, {8, 12, 40}};
  return db;
}

// Layers of individuals whose parents come from the next one or two layers
// up: full siblings sharing a marriage, cousins marrying, individuals
// without a parents' marriage, deleted ones that still name one, marriages
// of one partner, and partners of 0, below 0 or above the highest RIN.
dbwriter::DatabaseSpec GeneratedPedigree(unsigned seed) {
  // Layer n holds RINs n * 25 + 1 to n * 25 + 25, 200 in all. Partners come from higher layers
  // only, so no individual can become its own ancestor.
  constexpr int kLayers = 8;
  constexpr int kWidth = 25;
  std::mt19937 random(seed);
  const auto chance = [&](unsigned in) { return random() % in == 0; };
  const auto rinIn = [&](int layer) { return layer * kWidth + static_cast<int>(random() % kWidth) + 1; };
  dbwriter::DatabaseSpec db;
  std::int16_t marriages = 0;
  for (int layer = 0; layer < kLayers; ++layer) {
    for (int k = 0; k < kWidth; ++k) {
      const int rin = layer * kWidth + k + 1;
      std::int16_t marriage = 0;
      // The top layer has nobody above it, and about one in ten of the others gets no parents'
      // marriage.
      if (layer + 1 < kLayers && !chance(10)) {
        // k > 0 keeps siblings within one layer. If the one before has no parents' marriage, the 0
        // copied here leads on to a new marriage below.
        if (marriages > 0 && k > 0 && chance(3)) {
          marriage = db.individuals.back().parentMarriage;  // a full sibling of the one before
        }
        if (marriage == 0) {
          // Below the second highest layer the second partner may come from two layers up, which
          // puts one ancestor in several generations. In layer 6 both must come from layer 7.
          const int reach = layer + 2 < kLayers ? 2 : 1;
          dbwriter::MarriageSpec spec{++marriages, rinIn(layer + 1), rinIn(layer + 1 + static_cast<int>(random() % reach))};
          if (chance(8)) spec.secondPartner = 0;
          // Neither -3 nor 999 is a RIN of this database, so such a partner must count as missing.
          if (chance(16)) spec.firstPartner = chance(2) ? -3 : 999;
          db.marriages.push_back(spec);
          marriage = spec.number;
        }
      }
      // A deleted individual keeps its marriage number, so the analysis has to go by the deletion
      // and not follow that number.
      db.individuals.push_back(Person(rin, marriage, chance(15) ? dbwriter::kDeletedSex : 'F'));
    }
  }
  return db;
}

// The ancestry written out slot by slot, as the count's list files hold it.
struct SlotWalk {
  // An ancestor appears once for each slot it fills, so repeats stay in; empty slots are not
  // written.
  std::vector<std::vector<paf::Rin>> generations;  // generations[0] is generation 2
};

// Goes up one generation at a time without merging anyone, which makes it a plain check on merged
// counts. The lists can double with every generation and a loop would never end, so it suits only
// shallow pedigrees whose start the analysis accepts.
SlotWalk WalkEverySlot(paf::Database& database, paf::Rin highestRin, paf::Rin start) {
  SlotWalk walk;
  std::vector<paf::Rin> current{start};
  while (true) {
    std::vector<paf::Rin> next;
    for (const paf::Rin child : current) {
      for (const Individual parent : ParentsOf(database, highestRin, child)) next.push_back(parent);
    }
    // Returning before the push keeps an empty last generation out; a start without parents gives
    // no generations at all.
    if (next.empty()) return walk;
    walk.generations.push_back(next);
    current = std::move(next);
  }
}

// Each test gets a new scratch folder and database object. Write puts a database there and
// refreshes highestRin_, which Analyse and the slot walk both depend on, so it has to come before
// them unless a test sets up the folder and highestRin_ itself.
class AncestryAnalysisTest : public ::testing::Test {
 protected:
  // database_ reads from whatever folder is set here; the sample database test points the same
  // object elsewhere by setting another.
  void SetUp() override { platform::SetStartFolder(folder_.Path().string()); }

  void Write(const dbwriter::DatabaseSpec& db) {
    std::string error;
    // A failed ASSERT returns from this helper only, so the calling test would go on with the old
    // highestRin_.
    ASSERT_TRUE(dbwriter::WriteDatabase(db, folder_.Path().string(), error)) << error;
    highestRin_ = paf::ReadHighestRin(database_);
  }

  AncestryAnalysis Analyse(paf::Rin rin) {
    AncestryAnalysis analysis;
    const AnalysisOutcome outcome = AnalyseAncestry(database_, highestRin_, rin, analysis);
    // EXPECT, because ASSERT cannot be used in a function that returns a value. After a refusal
    // the caller still gets an analysis, with the failure recorded.
    EXPECT_EQ(outcome.refusal, AnalysisRefusal::None) << "RIN " << rin;
    return analysis;
  }

  // The figures hold together whatever the pedigree: each generation's
  // possible slots are filled, repeated, missing or empty from above.
  static void ExpectFiguresAddUp(const AncestryAnalysis& analysis) {
    SlotCount total;
    for (const GenerationFigures& g : analysis.generations) {
      SCOPED_TRACE("generation " + std::to_string(g.generation));
      EXPECT_EQ(g.possible, SlotCount::PowerOfTwo(g.generation - 1));
      // In generation 5 of the small family this is 2 + 5 + 5 + 4 = 16. The last part is the slots
      // already lost because a slot in an earlier generation was empty.
      EXPECT_EQ(SlotCount(static_cast<std::uint64_t>(g.distinct)) + g.repeats + g.missing + g.emptyEarlier,
                g.possible);
      EXPECT_DOUBLE_EQ(g.percent, 100 * g.slots.Ratio(g.possible));
      // Offered slots are those whose child is known, twice the filled slots of the generation
      // before: 16 - 4 = 12 in that same generation.
      EXPECT_EQ(g.offered, g.possible - g.emptyEarlier);
      EXPECT_EQ(SlotCount(static_cast<std::uint64_t>(g.distinct)) + g.repeats + g.missing, g.offered);
      // The shares are parts of the offered slots, not of the possible ones. Three rounded
      // quotients need not add up to exactly 1, hence the tolerance.
      EXPECT_NEAR(g.distinctShare + g.repeatShare + g.missingShare, 1.0, 1e-12);
      total += g.slots;
    }
    EXPECT_EQ(analysis.totalSlots, total);
    // The first entry is generation 2, so one entry means a deepest generation of 2 and none means
    // 1, the start alone.
    EXPECT_EQ(analysis.deepestGeneration, static_cast<int>(analysis.generations.size()) + 1);
  }

  // Every figure against the ancestry written out slot by slot.
  void ExpectAsEverySlotWritten(paf::Rin rin, const AncestryAnalysis& analysis) {
    SCOPED_TRACE("RIN " + std::to_string(rin));
    const SlotWalk walk = WalkEverySlot(database_, highestRin_, rin);
    ASSERT_EQ(analysis.generations.size(), walk.generations.size());
    // Kept across generations, so that an ancestor is a newcomer only in the first generation that
    // holds it.
    std::set<paf::Rin> seen;
    std::map<paf::Rin, std::uint64_t> slotsOf;
    std::map<paf::Rin, std::vector<int>> generationsOf;
    for (std::size_t i = 0; i < walk.generations.size(); ++i) {
      const std::vector<paf::Rin>& slots = walk.generations[i];
      // The set gives each ancestor once per generation, so generationsOf rises without duplicates
      // and its front is the generation where the ancestor is first met.
      const std::set<paf::Rin> distinct(slots.begin(), slots.end());
      std::int64_t newcomers = 0;
      for (const paf::Rin ancestor : distinct) {
        newcomers += seen.insert(ancestor).second ? 1 : 0;
        generationsOf[ancestor].push_back(static_cast<int>(i) + 2);
      }
      // Goes through the slots, not the set, to count every time an ancestor fills one.
      for (const paf::Rin ancestor : slots) ++slotsOf[ancestor];
      const GenerationFigures& figures = analysis.generations[i];
      EXPECT_EQ(figures.slots, SlotCount(slots.size()));
      EXPECT_EQ(figures.distinct, static_cast<std::int64_t>(distinct.size()));
      EXPECT_EQ(figures.newcomers, newcomers);
    }
    EXPECT_EQ(analysis.distinctAncestors, static_cast<std::int64_t>(seen.size()));

    std::vector<RepeatedAncestor> repeated;
    std::vector<EndOfLine> ends;
    // The map runs by rising RIN, so the ends come out in that order whatever their generation.
    for (const auto& [ancestor, slots] : slotsOf) {
      if (slots >= 2) repeated.push_back({ancestor, SlotCount(slots), GenerationRuns(generationsOf[ancestor])});
      if (ParentsOf(database_, highestRin_, ancestor).count == 0) {
        ends.push_back({ancestor, generationsOf[ancestor].front()});
      }
    }
    // Most slots first, equal counts by rising RIN. No two entries share a RIN, so the order is
    // fully settled and an unstable sort does no harm.
    std::sort(repeated.begin(), repeated.end(), [](const RepeatedAncestor& a, const RepeatedAncestor& b) {
      return a.slots != b.slots ? a.slots > b.slots : a.rin < b.rin;
    });
    ASSERT_EQ(analysis.repeated.size(), repeated.size());
    for (std::size_t i = 0; i < repeated.size(); ++i) {
      EXPECT_EQ(analysis.repeated[i].rin, repeated[i].rin) << "repeated " << i;
      EXPECT_EQ(analysis.repeated[i].slots, repeated[i].slots) << "repeated " << i;
      EXPECT_EQ(analysis.repeated[i].generations, repeated[i].generations) << "repeated " << i;
    }
    ASSERT_EQ(analysis.ends.size(), ends.size());
    for (std::size_t i = 0; i < ends.size(); ++i) {
      EXPECT_EQ(analysis.ends[i].rin, ends[i].rin) << "end " << i;
      EXPECT_EQ(analysis.ends[i].generation, ends[i].generation) << "end " << i;
    }
  }

  // Every starting individual that is not deleted, checked both ways.
  void ExpectEveryStartAgrees() {
    int analysed = 0;
    for (paf::Rin rin = 1; rin <= highestRin_; ++rin) {
      // A deleted start is refused by the analysis and would fail the check in Analyse.
      if (paf::ReadParentLink(database_, rin).deleted) continue;
      const AncestryAnalysis analysis = Analyse(rin);
      ExpectFiguresAddUp(analysis);
      ExpectAsEverySlotWritten(rin, analysis);
      ++analysed;
    }
    // Without this the test would pass on a database where no start was checked at all.
    EXPECT_GT(analysed, 0);
  }

  // Members are destroyed in reverse order, so database_ goes before the backend and the folder it
  // was used with. Keep it declared after them.
  test_support::ScratchFolder folder_;
  platform::MemoryBackend backend_;
  paf::Database database_{"A:", test_support::ThrowOnReadFailure};
  paf::Rin highestRin_ = 0;
};

TEST_F(AncestryAnalysisTest, SmallFamilyFiguresCheckedByHand) {
  Write(Family());
  const AncestryAnalysis analysis = Analyse(1);
  EXPECT_EQ(analysis.startRin, 1);
  struct Expected {
    int generation;
    std::uint64_t slots;
    std::int64_t distinct, newcomers;
    std::uint64_t repeats, missing, emptyEarlier;
    double percent;
    std::uint64_t offered;  // twice the slots of the generation before
  };
  // Generation 4 in full: the four slots 4 5 5 7 offer 8. 4 and 7 have one usable parent each, so
  // 6 are filled and 2 missing. They hold 7, 8 and 12, which makes 6 - 3 = 3 repeats; 7 was met
  // before, leaving 2 newcomers. The 2 missing slots become 4 empty ones in generation 5.
  const std::vector<Expected> expected = {
      {2, 2, 2, 2, 0, 0, 0, 100, 2},    // 2 3
      {3, 4, 3, 3, 1, 0, 0, 100, 4},    // 4 5 5 7
      {4, 6, 3, 2, 3, 2, 0, 75, 8},     // 7 (from 4), 7 8 7 8 (from 5 twice), 12 (from 7)
      {5, 7, 2, 1, 5, 5, 4, 43.75, 12}, // 12 12 12 (from 7), 6 12 6 12 (from 8 twice)
  };
  ASSERT_EQ(analysis.generations.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const GenerationFigures& g = analysis.generations[i];
    const Expected& e = expected[i];
    SCOPED_TRACE("generation " + std::to_string(e.generation));
    EXPECT_EQ(g.generation, e.generation);
    EXPECT_EQ(g.possible, SlotCount::PowerOfTwo(e.generation - 1));
    EXPECT_EQ(g.slots, SlotCount(e.slots));
    EXPECT_EQ(g.distinct, e.distinct);
    EXPECT_EQ(g.newcomers, e.newcomers);
    EXPECT_EQ(g.repeats, SlotCount(e.repeats));
    EXPECT_EQ(g.missing, SlotCount(e.missing));
    EXPECT_EQ(g.emptyEarlier, SlotCount(e.emptyEarlier));
    EXPECT_DOUBLE_EQ(g.percent, e.percent);
    EXPECT_EQ(g.offered, SlotCount(e.offered));
    const auto offered = static_cast<double>(e.offered);
    EXPECT_DOUBLE_EQ(g.distinctShare, static_cast<double>(e.distinct) / offered);
    EXPECT_DOUBLE_EQ(g.repeatShare, static_cast<double>(e.repeats) / offered);
    EXPECT_DOUBLE_EQ(g.missingShare, static_cast<double>(e.missing) / offered);
  }
  // 2 + 4 + 6 + 7 slots.
  EXPECT_EQ(analysis.totalSlots, SlotCount(19));
  EXPECT_EQ(analysis.distinctAncestors, 8);
  // The part of the filled slots that repeats an ancestor: 19 slots less 8 distinct ancestors,
  // over 19.
  EXPECT_DOUBLE_EQ(analysis.implex, 11.0 / 19.0);
  EXPECT_EQ(analysis.deepestGeneration, 5);
  // The filled parts of the generations added up: 1 + 1 + 0.75 + 0.4375. With only four
  // generations, the limit of ten changes nothing.
  EXPECT_DOUBLE_EQ(analysis.completeness10, 3.1875);
  EXPECT_DOUBLE_EQ(analysis.completenessAll, 3.1875);

  // 12: 1 + 5 slots; 7: 1 + 3; then 5, 6 and 8 with 2 each, by RIN.
  struct Repeated {
    paf::Rin rin;
    std::uint64_t slots;
    std::vector<int> generations;
  };
  const std::vector<Repeated> repeated = {
      {12, 6, {4, 5}}, {7, 4, {3, 4}}, {5, 2, {3}}, {6, 2, {5}}, {8, 2, {4}}};
  ASSERT_EQ(analysis.repeated.size(), repeated.size());
  for (std::size_t i = 0; i < repeated.size(); ++i) {
    EXPECT_EQ(analysis.repeated[i].rin, repeated[i].rin) << i;
    EXPECT_EQ(analysis.repeated[i].slots, SlotCount(repeated[i].slots)) << i;
    EXPECT_EQ(analysis.repeated[i].generations.All(), repeated[i].generations) << i;
  }
  // The deleted 6, first met in generation 5, before 12 of generation 4.
  ASSERT_EQ(analysis.ends.size(), 2u);
  EXPECT_EQ(analysis.ends[0].rin, 6);
  EXPECT_EQ(analysis.ends[0].generation, 5);
  EXPECT_EQ(analysis.ends[1].rin, 12);
  EXPECT_EQ(analysis.ends[1].generation, 4);
  // The family has few starts, so each is also compared with the slot walk, which tests the hand
  // figures and the walk against each other.
  ExpectEveryStartAgrees();
}

TEST_F(AncestryAnalysisTest, StartWithoutParentsHasNoGenerations) {
  Write(Family());
  {
    const AncestryAnalysis analysis = Analyse(12);
    EXPECT_TRUE(analysis.generations.empty());
    // The start itself counts as generation 1.
    EXPECT_EQ(analysis.deepestGeneration, 1);
    EXPECT_TRUE(analysis.totalSlots.IsZero());
    EXPECT_EQ(analysis.distinctAncestors, 0);
    // With no slots there is nothing to divide by, and the figure must be 0 rather than the result
    // of 0 / 0.
    EXPECT_EQ(analysis.implex, 0);
    EXPECT_EQ(analysis.completenessAll, 0);
    EXPECT_TRUE(analysis.repeated.empty());
    // The start has no parents either, but only its ancestors are listed as ends.
    EXPECT_TRUE(analysis.ends.empty());
  }
}

TEST_F(AncestryAnalysisTest, RefusesRinsOutsideDeletedStartsAndLoops) {
  Write(Family());
  struct Case {
    paf::Rin rin;
    AnalysisRefusal refusal;
  };
  // The highest RIN is 12, so 13 is the first one outside. 6 is marked deleted, while 10 was never
  // described and counts as deleted too.
  for (const Case& c : std::vector<Case>{{0, AnalysisRefusal::RinOutside},
                                         {-1, AnalysisRefusal::RinOutside},
                                         {13, AnalysisRefusal::RinOutside},
                                         {6, AnalysisRefusal::Deleted},
                                         {10, AnalysisRefusal::Deleted}}) {
    AncestryAnalysis analysis;
    const AnalysisOutcome outcome = AnalyseAncestry(database_, highestRin_, c.rin, analysis);
    EXPECT_EQ(outcome.refusal, c.refusal) << "RIN " << c.rin;
    EXPECT_TRUE(outcome.loop.empty()) << "RIN " << c.rin;
    // A refusal must leave no figures behind, so a caller cannot take them for a result.
    EXPECT_TRUE(analysis.generations.empty()) << "RIN " << c.rin;
  }

  // Each case gives `child` the parents' marriage `parents`. The chain runs
  // from the first individual of the loop that the walk met, parent by
  // parent, back to it.
  struct LoopCase {
    const char* what;
    std::int16_t marriage;
    dbwriter::MarriageSpec parents;
    paf::Rin child;
    paf::Rin start;
    std::vector<paf::Rin> chain;
  };
  // Marriage 9 is the next free number. In the first case 7 already has the parent 12, so making
  // 12 a child of 7 closes the loop. From start 1 the walk meets 7 first, through 3, and the chain
  // begins there. In the third case the start 3 is left out of the chain, as it only leads to the
  // loop.
  const std::vector<LoopCase> loops = {
      {"12 a child of 7", 9, {9, 7, 0}, 12, 1, {7, 12, 7}},
      {"12 a child of 7, from 12", 9, {9, 7, 0}, 12, 12, {12, 7, 12}},
      {"5 its own parent", 9, {9, 0, 5}, 5, 3, {5, 5}},
      {"1 a parent of 12, through four generations", 9, {9, 1, 0}, 12, 1, {1, 2, 4, 7, 12, 1}},
  };
  for (const LoopCase& c : loops) {
    // A fresh family each time, so that no loop carries over into the next case.
    dbwriter::DatabaseSpec db = Family();
    db.marriages.push_back(c.parents);
    for (dbwriter::IndividualSpec& person : db.individuals) {
      if (person.rin == c.child) person.parentMarriage = c.marriage;
    }
    Write(db);
    AncestryAnalysis analysis;
    const AnalysisOutcome outcome = AnalyseAncestry(database_, highestRin_, c.start, analysis);
    EXPECT_EQ(outcome.refusal, AnalysisRefusal::Loop) << c.what;
    EXPECT_EQ(outcome.loop, c.chain) << c.what;
    EXPECT_TRUE(analysis.generations.empty()) << c.what;
  }
}

TEST_F(AncestryAnalysisTest, GeneratedPedigreesAgreeWithEverySlot) {
  for (const unsigned seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    dbwriter::DatabaseSpec db = GeneratedPedigree(seed);
    // The top layer is RINs 176 to 200, so 191 to 200 fall outside, and lines through them must
    // end at the child.
    db.highestRin = 190;  // the top layer's RINs above it: partners outside the RINs in use
    Write(db);
    ExpectEveryStartAgrees();
  }
}

TEST_F(AncestryAnalysisTest, DoublingPedigreeCountsPast64Bits) {
  constexpr int kDeepest = 200;
  // Checked by formulas alone: writing out generation 200 slot by slot would take 2^199 entries.
  Write(test_support::DoublingPedigree(kDeepest));
  const AncestryAnalysis analysis = Analyse(1);
  ASSERT_EQ(analysis.deepestGeneration, kDeepest);
  ExpectFiguresAddUp(analysis);
  for (const GenerationFigures& g : analysis.generations) {
    SCOPED_TRACE("generation " + std::to_string(g.generation));
    EXPECT_EQ(g.slots, SlotCount::PowerOfTwo(g.generation - 1));
    EXPECT_EQ(g.percent, 100);
    EXPECT_EQ(g.distinct, 2);
    // One couple fills the whole generation, so all but two slots are repeats. In generation 2
    // that is 2 - 2 = 0.
    EXPECT_EQ(g.repeats, SlotCount::PowerOfTwo(g.generation - 1) - SlotCount(2));
    EXPECT_TRUE(g.missing.IsZero());
    EXPECT_TRUE(g.emptyEarlier.IsZero());
  }
  // The sum of 2^1 to 2^199.
  EXPECT_EQ(analysis.totalSlots, SlotCount::PowerOfTwo(kDeepest) - SlotCount(2));
  EXPECT_EQ(analysis.generations.back().slots.Decimal(),
            "803469022129495137770981046170581301261101496891396417650688");
  EXPECT_EQ(analysis.distinctAncestors, 2 * (kDeepest - 1));
  // Each full generation adds 1 and this figure stops at ten of them, while completenessAll takes
  // in all 199 above the start.
  EXPECT_DOUBLE_EQ(analysis.completeness10, 10);
  EXPECT_DOUBLE_EQ(analysis.completenessAll, kDeepest - 1);
  ASSERT_EQ(analysis.ends.size(), 2u);
  EXPECT_EQ(analysis.ends[0].generation, kDeepest);
  // The two of the deepest generation fill the most slots.
  ASSERT_EQ(analysis.repeated.size(), 2u * (kDeepest - 2));
  EXPECT_EQ(analysis.repeated[0].rin, 2 * kDeepest - 2);
  EXPECT_EQ(analysis.repeated[1].rin, 2 * kDeepest - 1);
  // The couple shares the 2^199 slots of its generation equally, 2^198 each.
  EXPECT_EQ(analysis.repeated[0].slots, SlotCount::PowerOfTwo(kDeepest - 2));
}

TEST_F(AncestryAnalysisTest, SampleDatabaseAgreesWithEverySlot) {
  platform::SetStartFolder(KINREACH_SAMPLE_DIR);
  // Write is not used here, so the highest RIN has to be read after the folder has changed.
  highestRin_ = paf::ReadHighestRin(database_);
  ASSERT_GE(highestRin_, 30);
  ExpectEveryStartAgrees();
  // Elin's great-great-grandparents hold 15 and 16 twice.
  bool collapse = false;
  for (paf::Rin rin = 1; rin <= highestRin_; ++rin) {
    if (paf::ReadParentLink(database_, rin).deleted) continue;
    // The loop binds to a member of the returned analysis, which keeps the whole temporary alive
    // until the loop ends.
    for (const RepeatedAncestor& ancestor : Analyse(rin).repeated) collapse = collapse || ancestor.rin == 15;
  }
  EXPECT_TRUE(collapse);
}

TEST_F(AncestryAnalysisTest, NamesAsTheHeadingWritesThem) {
  dbwriter::DatabaseSpec db = Family();
  db.individuals[1].surname = "THORNBY";
  // With no given names the comma after the surname stays, but no space follows it.
  db.individuals[1].given1 = "";
  db.individuals[2].given1 = "Anna";
  // The empty middle name still leaves its separating space, so two spaces stand between Anna and
  // Maria.
  db.individuals[2].given2 = "";
  db.individuals[2].given3 = "Maria";
  Write(db);
  EXPECT_EQ(IndividualName(database_, 1), "SMITH, John Henry");
  EXPECT_EQ(IndividualName(database_, 2), "THORNBY,");
  EXPECT_EQ(IndividualName(database_, 3), "PERSON, Anna  Maria");
}

}  // namespace
}  // namespace kinreach::ancestry
