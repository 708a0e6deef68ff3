/*
 * Turns the counts a LossReport has gathered into lines of text, pairing each count with the words
 * at the same index of a table.
 */
#include "tools/gedcom_losses.h"

#include <iterator>

namespace kinreach::tools {
namespace {

// The words after the count, for one and for more.
struct LossWords {
  std::string_view one;
  std::string_view more;
};

// In the order of Loss, since Lines() picks an entry by the number of its kind; a new kind needs
// its entry at the same place here.
constexpr LossWords kLossWords[] = {
    {"name cut to 16 characters", "names cut to 16 characters"},
    {"place name cut to 16 characters", "place names cut to 16 characters"},
    {"given name dropped after the third", "given names dropped after the third"},
    {"further name of an individual dropped", "further names of individuals dropped"},
    {"title, prefix or suffix dropped beside the title kept",
     "titles, prefixes or suffixes dropped beside the title kept"},
    {"date that could not be packed", "dates that could not be packed"},
    {"event dropped (a second birth, christening, death or burial)",
     "events dropped (a second birth, christening, death or burial)"},
    {"place cut to its last four levels", "places cut to their last four levels"},
    {"family of parents dropped (an individual keeps the first)",
     "families of parents dropped (an individual keeps the first)"},
    {"partner dropped (a family's second HUSB or WIFE)", "partners dropped (a family's second HUSB or WIFE)"},
    {"letter replaced by its plain form", "letters replaced by their plain forms"},
    {"character not in code page 437 written as ?", "characters not in code page 437 written as ?"},
};
// The array takes its size from its entries, so one left out stops the build; the order is for the
// editor to keep.
static_assert(std::size(kLossWords) == kLossKinds, "words for each kind of loss");

}  // namespace

std::vector<std::string> LossReport::Lines() const {
  std::vector<std::string> lines;
  for (std::size_t kind = 0; kind < kLossKinds; ++kind) {
    const int count = counts_[kind];
    if (count == 0) continue;
    // Only a count of exactly 1 takes the singular: "1 date that could not be packed", but "2
    // dates that could not be packed".
    const std::string_view words = count == 1 ? kLossWords[kind].one : kLossWords[kind].more;
    lines.push_back(std::to_string(count) + " " + std::string(words));
  }
  return lines;
}

}  // namespace kinreach::tools
