// A GEDCOM file of any size read as a tree and analysed: an Ahnentafel of
// N individuals (@In@ the child of @I2n@ and @I2n+1@, each with a name, a
// sex, a birth and a death), read from its text and the ancestry of @I1@,
// which holds every individual, analysed. The counter "per_individual"
// gives the cost of each individual; kinreach-count on a file of a million
// adds the file's reading to a time of about the same per individual.
#include <benchmark/benchmark.h>

#include <string>

#include "ancestry/ancestry_analysis.h"
#include "gedcom/gedcom_tree.h"
#include "programs/common/gedcom_pedigree.h"

namespace {

using namespace kinreach;

std::string Ahnentafel(int count) {
  std::string text = "0 HEAD\n1 CHAR UTF-8\n";
  for (int n = 1; n <= count; ++n) {
    const std::string id = std::to_string(n);
    text += "0 @I" + id + "@ INDI\n1 NAME Given" + id + " /Surname/\n1 SEX " + (n % 2 ? "F" : "M") +
            "\n1 BIRT\n2 DATE 1 JAN 1900\n2 PLAC Lewes, Sussex, England\n1 DEAT\n2 DATE ABT 1960\n";
    if (2 * n <= count) text += "1 FAMC @F" + id + "@\n";
  }
  for (int n = 1; 2 * n <= count; ++n) {
    text += "0 @F" + std::to_string(n) + "@ FAM\n1 HUSB @I" + std::to_string(2 * n) + "@\n";
    if (2 * n + 1 <= count) text += "1 WIFE @I" + std::to_string(2 * n + 1) + "@\n";
  }
  return text + "0 TRLR\n";
}

void BM_GedcomTreeReadAndAnalysed(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  const std::string text = Ahnentafel(count);
  for (auto _ : state) {
    gedcom::GedcomTree tree;
    gedcom::ReadGedcomTree(text, tree);
    programs::GedcomPedigree pedigree(tree);
    ancestry::AncestryAnalysis analysis;
    ancestry::AnalyseAncestry(pedigree, 1, analysis, ancestry::CountPrecision::Rounded);
    benchmark::DoNotOptimize(analysis.distinctAncestors);
  }
  state.counters["per_individual"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_GedcomTreeReadAndAnalysed)->Arg(1 << 12)->Arg(1 << 17)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
