// How kinreach-count's outputs write an individual where they name it by
// number: by its RIN, or, for a GEDCOM file whose individuals have no RINs
// of their own (its xref ids broke the rule, and the individuals are
// numbered only by their places in the file), by its xref id, "@P9@", the
// one name the file gives it.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "paf/individual_file.h"
#include "programs/common/database_argument.h"

namespace kinreach::programs {

class RinLabels {
 public:
  // By RIN.
  RinLabels() = default;
  // By id where `byId`; the ids are given with Add.
  explicit RinLabels(bool byId) : byId_(byId) {}

  bool ById() const { return byId_; }
  // The xref id of a RIN, without its @ signs.
  void Add(paf::Rin rin, std::string id);

  // "3", or "@P9@": a field of a table or of CSV.
  std::string Label(paf::Rin rin) const;
  // "RIN 3", or "@P9@": in a sentence.
  std::string Named(paf::Rin rin) const;
  // The heading of a column of labels: "RIN" or "ID".
  std::string_view Heading() const;
  // The JSON members that name it: "rin": 3; or "rin": null, "id": "@P9@",
  // parted by `between`.
  std::string JsonMembers(paf::Rin rin, std::string_view between = ", ") const;

 private:
  bool byId_ = false;
  std::map<paf::Rin, std::string> ids_;
};

// "RIN 3", or, `byId`, "@P9@" for the xref id "P9" ("" for none): how a
// sentence names an individual.
std::string NamedBy(bool byId, paf::Rin rin, std::string_view id);

// The labels of the individuals of a database argument: by id where they
// are numbered in file order, and then with no id yet.
RinLabels LabelsOf(const DatabaseArgument& argument);
// Gives the labels the id of a RIN, where they are by id.
void AddLabel(const DatabaseArgument& argument, paf::Rin rin, RinLabels& labels);

}  // namespace kinreach::programs
