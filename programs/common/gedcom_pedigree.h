// The pedigree of a GEDCOM file read lean (gedcom/gedcom_tree.h), of any
// number of individuals: each individual known by its number from the
// importer's rule (its RIN tag, the number of its xref id, or its place in
// the file), its parents the partners of its family of parents, the HUSB as
// the father and the WIFE as the mother.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "ancestry/pedigree.h"
#include "ancestry/relationship_words.h"
#include "dbwriter/database_writer.h"
#include "gedcom/gedcom_tree.h"

namespace kinreach::programs {

class GedcomPedigree final : public ancestry::Pedigree {
 public:
  explicit GedcomPedigree(const gedcom::GedcomTree& tree) : tree_(tree) {}

  std::size_t ParentNumbers() const override { return tree_.byNumber.size(); }
  ancestry::Parents ParentsOf(ancestry::Individual individual) override;

 private:
  const gedcom::GedcomTree& tree_;
};

// Whether an individual has the number.
bool TreeHolds(const gedcom::GedcomTree& tree, ancestry::Individual individual);
// The highest number an individual has; 0 for no individuals.
ancestry::Individual TreeHighest(const gedcom::GedcomTree& tree);
// The xref id of an individual, without its @ signs; "" for none.
std::string TreeId(const gedcom::GedcomTree& tree, ancestry::Individual individual);
// The individual of an xref id without its @ signs; 0 for none.
ancestry::Individual TreeIndividualOf(const gedcom::GedcomTree& tree, std::string_view xref);

// The parts of an individual a description takes: names, sex, events.
using DescribedParts = gedcom::IndividualParts;

// An individual of the tree described for a database a part at a time, its
// record read once: what a search compares first, and the rest of what it
// shows only for the individuals it finds.
class TreeIndividualParts {
 public:
  TreeIndividualParts(const gedcom::GedcomTree& tree, ancestry::Individual individual);
  // The description with the parts asked for added to it.
  const dbwriter::IndividualSpec& Describe(DescribedParts parts);

 private:
  gedcom::TreeRecord record_;
  gedcom::IndividualFields fields_;
};

// The name as the report's heading writes it, "Surname, Given1 Given2
// Given3", in code page 437 as the importer writes it.
std::string TreeCp437Name(const gedcom::GedcomTree& tree, ancestry::Individual individual);

// The individual as the importer describes it for a database: names in
// code page 437, the events' dates and places as texts.
dbwriter::IndividualSpec TreeIndividualSpec(const gedcom::GedcomTree& tree, ancestry::Individual individual);

// The sex of a record's code: 'M', 'F', anything else unknown.
ancestry::Sex SexOfCode(char code);

ancestry::Sex TreeSex(const gedcom::GedcomTree& tree, ancestry::Individual individual);

}  // namespace kinreach::programs
