/*
 * Puts record files and a lean GEDCOM tree behind one interface, so that the analysis, the lists
 * and the names are asked for alike. CountSourceOf picks the adapter by whether the argument holds
 * a tree. Both adapters keep references to what the argument holds, and each pedigree they return
 * is a new object the caller owns.
 */
#include "programs/count/count_source.h"

#include "ancestry/record_pedigree.h"
#include "paf/individual_file.h"
#include "programs/common/gedcom_pedigree.h"

namespace kinreach::programs {
namespace {

class RecordSource final : public CountSource {
 public:
  RecordSource(paf::Database& database, paf::Rin highestRin) : database_(database), highestRin_(highestRin) {}

  ancestry::AnalysisOutcome Analyse(ancestry::Individual start, ancestry::AncestryAnalysis& analysis,
                                    ancestry::CountPrecision precision) override {
    return ancestry::AnalyseAncestry(database_, highestRin_, start, analysis, precision);
  }
  std::unique_ptr<ancestry::Pedigree> PedigreeOf(ancestry::Individual start) override {
    return std::make_unique<ancestry::RecordPedigree>(database_, highestRin_, start);
  }
  std::string Cp437Name(ancestry::Individual individual) override {
    return ancestry::IndividualName(database_, individual);
  }
  // Reads the record anew at each call; the first byte of its sex field is the code.
  ancestry::Sex SexOf(ancestry::Individual individual) override {
    paf::IndividualRecord record;
    paf::ReadIndividual(database_, individual, record);
    return SexOfCode(static_cast<char>(record.sex[0]));
  }

 private:
  paf::Database& database_;
  paf::Rin highestRin_;
};

class TreeSource final : public CountSource {
 public:
  explicit TreeSource(const gedcom::GedcomTree& tree) : tree_(tree), pedigree_(tree) {}

  ancestry::AnalysisOutcome Analyse(ancestry::Individual start, ancestry::AncestryAnalysis& analysis,
                                    ancestry::CountPrecision precision) override {
    ancestry::AnalysisOutcome outcome;
    // The analysis over a pedigree is given no highest RIN, unlike the one over records, so a
    // start the tree lacks is refused here first.
    if (!TreeHolds(tree_, start)) {
      outcome.refusal = ancestry::AnalysisRefusal::RinOutside;
      return outcome;
    }
    return ancestry::AnalyseAncestry(pedigree_, start, analysis, precision);
  }
  // The start is ignored: a pedigree over the whole tree holds every start's ancestry.
  std::unique_ptr<ancestry::Pedigree> PedigreeOf(ancestry::Individual) override {
    return std::make_unique<GedcomPedigree>(tree_);
  }
  std::string Cp437Name(ancestry::Individual individual) override { return TreeCp437Name(tree_, individual); }
  ancestry::Sex SexOf(ancestry::Individual individual) override { return TreeSex(tree_, individual); }

 private:
  const gedcom::GedcomTree& tree_;
  GedcomPedigree pedigree_;
};

}  // namespace

// Without a tree the database pointer is dereferenced, so one of the two must be set.
std::unique_ptr<CountSource> CountSourceOf(DatabaseArgument& argument) {
  if (argument.tree) return std::make_unique<TreeSource>(*argument.tree);
  return std::make_unique<RecordSource>(*argument.database, argument.highestRin);
}

}  // namespace kinreach::programs
