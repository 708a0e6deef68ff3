// The individuals kinreach-find found, each its RIN and its texts held in
// one buffer, so that a listing of a million costs little more than its
// text; and the listing written in the program's three formats.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "paf/individual_file.h"

namespace kinreach::programs {

// The texts of an individual found, in UTF-8 as the screen shows them, in
// the order of their columns: the GEDCOM xref id ("@I12@", or ""), the
// name, the birth's date and place, the death's date and place.
inline constexpr std::size_t kFoundTexts = 6;
using FoundTexts = std::array<std::string_view, kFoundTexts>;

class FoundList {
 public:
  void Add(paf::Rin rin, const FoundTexts& texts);
  std::size_t Size() const { return rins_.size(); }
  paf::Rin RinOf(std::size_t found) const { return rins_[found]; }
  std::string_view TextOf(std::size_t found, std::size_t text) const;
  // The most characters each text has, over every individual added.
  const std::array<std::size_t, kFoundTexts>& Widths() const { return widths_; }

 private:
  std::vector<paf::Rin> rins_;
  std::string texts_;
  std::vector<std::size_t> ends_;  // where each text ends in texts_, kFoundTexts to an individual
  std::array<std::size_t, kFoundTexts> widths_{};
};

enum class FoundFormat { Text, Csv, Json };

// The columns of a listing. No RINs where the individuals have none of
// their own (a GEDCOM file whose ids broke the rule, numbered in file
// order): the text leaves the column out, CSV leaves its fields empty and
// JSON writes null. The ids only for a GEDCOM file.
struct FoundColumns {
  bool rins = true;
  bool ids = false;
};

// Writes the lists one after the other as one listing: the text nothing at
// all for no one, CSV its heading line, JSON an empty array.
void WriteFound(const std::vector<FoundList>& lists, FoundFormat format, FoundColumns columns, std::ostream& out);

}  // namespace kinreach::programs
