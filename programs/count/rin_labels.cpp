/*
 * Gives the text that stands for an individual in tables, sentences and JSON, with one flag
 * choosing between the RIN and the xref id. LabelsOf sets that flag from the database argument but
 * supplies no ids, so AddLabel has to run for an individual before its label is asked for.
 */
#include "programs/count/rin_labels.h"

#include <utility>

#include "programs/common/json_text.h"

namespace kinreach::programs {

// A second id for the same RIN replaces the first.
void RinLabels::Add(paf::Rin rin, std::string id) { ids_[rin] = std::move(id); }

std::string RinLabels::Label(paf::Rin rin) const {
  if (!byId_) return std::to_string(rin);
  const auto found = ids_.find(rin);
  return found == ids_.end() ? std::string() : XrefText(found->second);
}

std::string RinLabels::Named(paf::Rin rin) const {
  const auto found = ids_.find(rin);
  return NamedBy(byId_, rin, found == ids_.end() ? std::string_view() : std::string_view(found->second));
}

std::string NamedBy(bool byId, paf::Rin rin, std::string_view id) {
  return byId ? XrefText(id) : "RIN " + std::to_string(rin);
}

std::string_view RinLabels::Heading() const { return byId_ ? "ID" : "RIN"; }

std::string RinLabels::JsonMembers(paf::Rin rin, std::string_view between) const {
  if (!byId_) return "\"rin\": " + Label(rin);
  // Label gives an empty string for a RIN whose id was never added, and that becomes null here.
  const std::string id = Label(rin);
  return "\"rin\": null" + std::string(between) + "\"id\": " + (id.empty() ? std::string("null") : JsonString(id));
}

RinLabels LabelsOf(const DatabaseArgument& argument) { return RinLabels(argument.fileOrderRins); }

void AddLabel(const DatabaseArgument& argument, paf::Rin rin, RinLabels& labels) {
  if (labels.ById()) labels.Add(rin, argument.IdOf(rin));
}

}  // namespace kinreach::programs
