#include "programs/common/gedcom_pedigree.h"

#include "ancestry/report_lines.h"

namespace kinreach::programs {
namespace {

bool InTree(const gedcom::GedcomTree& tree, ancestry::Individual individual) {
  return individual >= 1 && static_cast<std::size_t>(individual) <= tree.individuals.size();
}

const gedcom::TreeIndividual& Person(const gedcom::GedcomTree& tree, ancestry::Individual individual) {
  return tree.individuals[static_cast<std::size_t>(individual - 1)];
}

}  // namespace

ancestry::Parents GedcomPedigree::ParentsOf(ancestry::Individual individual) {
  ancestry::Parents parents;
  if (!InTree(tree_, individual)) return parents;
  const std::int32_t family = Person(tree_, individual).parents;
  if (family == gedcom::kNoneInTree) return parents;
  const auto& partners = tree_.partners[static_cast<std::size_t>(family)];
  const ancestry::ParentRole roles[] = {ancestry::ParentRole::Father, ancestry::ParentRole::Mother};
  for (std::size_t i = 0; i < partners.size(); ++i) {
    if (partners[i] == gedcom::kNoneInTree) continue;
    parents.individuals[static_cast<std::size_t>(parents.count)] = partners[i] + 1;
    parents.roles[static_cast<std::size_t>(parents.count++)] = roles[i];
  }
  return parents;
}

dbwriter::IndividualSpec TreeIndividualSpec(const gedcom::GedcomTree& tree, ancestry::Individual individual) {
  if (!InTree(tree, individual)) return {};
  return gedcom::DescribeTreeIndividual(tree, individual - 1).individual;
}

std::string TreeCp437Name(const gedcom::GedcomTree& tree, ancestry::Individual individual) {
  const dbwriter::IndividualSpec spec = TreeIndividualSpec(tree, individual);
  return ancestry::ReportNameText(spec.surname, spec.given1, spec.given2, spec.given3);
}

ancestry::Sex TreeSex(const gedcom::GedcomTree& tree, ancestry::Individual individual) {
  if (!InTree(tree, individual)) return ancestry::Sex::Unknown;
  const char sex = Person(tree, individual).sex;
  return sex == 'M' ? ancestry::Sex::Male : sex == 'F' ? ancestry::Sex::Female : ancestry::Sex::Unknown;
}

}  // namespace kinreach::programs
