/*
 * Looks up individuals of a GEDCOM tree by number. TreeHolds tests a number, tree.byNumber turns
 * it into an index, the index leads to the record and to its family's partners, and tree.numbers
 * turns a partner's index back into a number. A number the tree does not hold mostly gives an
 * empty result, 0 or Unknown, but IndexOf, Person and TreeIndividualParts do no test of their own
 * and need a number that TreeHolds accepts.
 */
#include "programs/common/gedcom_pedigree.h"

#include "ancestry/report_lines.h"

namespace kinreach::programs {
namespace {

std::int32_t IndexOf(const gedcom::GedcomTree& tree, ancestry::Individual individual) {
  return tree.byNumber[static_cast<std::size_t>(individual)];
}

const gedcom::TreeIndividual& Person(const gedcom::GedcomTree& tree, ancestry::Individual individual) {
  return tree.individuals[static_cast<std::size_t>(IndexOf(tree, individual))];
}

}  // namespace

bool TreeHolds(const gedcom::GedcomTree& tree, ancestry::Individual individual) {
  // The order matters: a negative number cast to size_t would be huge, and IndexOf may read
  // byNumber only once the size is checked. Slot 0 is refused, as 0 stands for no individual.
  return individual >= 1 && static_cast<std::size_t>(individual) < tree.byNumber.size() &&
         IndexOf(tree, individual) != gedcom::kNoneInTree;
}

ancestry::Individual TreeHighest(const gedcom::GedcomTree& tree) {
  // byNumber has a slot for 0, so a size of 8 means that the highest number is 7.
  return tree.byNumber.empty() ? 0 : static_cast<ancestry::Individual>(tree.byNumber.size() - 1);
}

std::string TreeId(const gedcom::GedcomTree& tree, ancestry::Individual individual) {
  if (!TreeHolds(tree, individual)) return {};
  return std::string(gedcom::TreeXref(tree, IndexOf(tree, individual)));
}

ancestry::Individual TreeIndividualOf(const gedcom::GedcomTree& tree, std::string_view xref) {
  const std::int32_t index = tree.byId.Find(xref);
  return index == gedcom::kNoneInTree ? 0 : tree.numbers[static_cast<std::size_t>(index)];
}

ancestry::Parents GedcomPedigree::ParentsOf(ancestry::Individual individual) {
  ancestry::Parents parents;
  if (!TreeHolds(tree_, individual)) return parents;
  const std::int32_t family = Person(tree_, individual).parents;
  if (family == gedcom::kNoneInTree) return parents;
  const auto& partners = tree_.partners[static_cast<std::size_t>(family)];
  // Matched to partners by position, so a family must have no more than two partners.
  const ancestry::ParentRole roles[] = {ancestry::ParentRole::Father, ancestry::ParentRole::Mother};
  for (std::size_t i = 0; i < partners.size(); ++i) {
    // A missing partner leaves no gap: a mother alone is stored at index 0 with the role Mother
    // and a count of 1.
    if (partners[i] == gedcom::kNoneInTree) continue;
    parents.individuals[static_cast<std::size_t>(parents.count)] = tree_.numbers[static_cast<std::size_t>(partners[i])];
    parents.roles[static_cast<std::size_t>(parents.count++)] = roles[i];
  }
  return parents;
}

dbwriter::IndividualSpec TreeIndividualSpec(const gedcom::GedcomTree& tree, ancestry::Individual individual) {
  if (!TreeHolds(tree, individual)) return {};
  return gedcom::DescribeTreeIndividual(tree, IndexOf(tree, individual)).individual;
}

TreeIndividualParts::TreeIndividualParts(const gedcom::GedcomTree& tree, ancestry::Individual individual)
    : record_(tree, IndexOf(tree, individual)) {}

const dbwriter::IndividualSpec& TreeIndividualParts::Describe(DescribedParts parts) {
  // Parts gather in fields_ from call to call; the reference returned is to that member and shows
  // later additions too.
  record_.Describe(parts, fields_);
  return fields_.individual;
}

std::string TreeCp437Name(const gedcom::GedcomTree& tree, ancestry::Individual individual) {
  const dbwriter::IndividualSpec spec = TreeIndividualSpec(tree, individual);
  return ancestry::ReportNameText(spec.surname, spec.given1, spec.given2, spec.given3);
}

ancestry::Sex SexOfCode(char code) {
  return code == 'M' ? ancestry::Sex::Male : code == 'F' ? ancestry::Sex::Female : ancestry::Sex::Unknown;
}

ancestry::Sex TreeSex(const gedcom::GedcomTree& tree, ancestry::Individual individual) {
  if (!TreeHolds(tree, individual)) return ancestry::Sex::Unknown;
  return SexOfCode(Person(tree, individual).sex);
}

}  // namespace kinreach::programs
