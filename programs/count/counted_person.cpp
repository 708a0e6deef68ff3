/*
 * Completes an analysed person with the lists, names and labels the formats write, gathering names
 * just for the individuals shown.
 */
#include "programs/count/counted_person.h"

#include <algorithm>
#include <memory>

#include "platform/cp437.h"

namespace kinreach::programs {

std::string ShownName(CountSource& source, ancestry::Individual individual) {
  return platform::Cp437ToShownUtf8(source.Cp437Name(individual));
}

// The reader holds the source by reference and must not outlive it.
SexOf SexReader(CountSource& source) {
  return [&source](ancestry::Individual rin) { return source.SexOf(rin); };
}

void ListCountedPerson(CountSource& source, const DatabaseArgument& argument, const CountLists& lists,
                       ancestry::CountPrecision precision, CountedPerson& person) {
  const ancestry::Individual rin = person.analysis.startRin;
  person.cp437Name = source.Cp437Name(rin);
  person.gedcomId = argument.IdOf(rin);
  person.labels = LabelsOf(argument);
  AddLabel(argument, rin, person.labels);
  // With 10 asked for and 4 found, 4 are named; with 0 asked for, none.
  const std::size_t shown = std::min(lists.repeated, person.analysis.repeated.size());
  for (std::size_t i = 0; i < shown; ++i) {
    const ancestry::Individual ancestor = person.analysis.repeated[i].rin;
    person.ancestorNames[ancestor] = ShownName(source, ancestor);
    AddLabel(argument, ancestor, person.labels);
  }
  // Tests the number shown, not asked for: --repeated 10 with nobody repeated builds no pedigree
  // by itself. --common is absent because Compare works from a pedigree of its own.
  if (shown > 0 || lists.ends || lists.relation || lists.sides) {
    const std::unique_ptr<ancestry::Pedigree> pedigree = source.PedigreeOf(rin);
    person.listed = MakePersonLists(*pedigree, person.analysis, lists, SexReader(source), precision);
    for (const ancestry::Individual named : NamedInLists(person.listed)) {
      person.ancestorNames[named] = ShownName(source, named);
      AddLabel(argument, named, person.labels);
    }
  }
}

}  // namespace kinreach::programs
