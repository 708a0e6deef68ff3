// The distinct individuals of one or more ancestries in an order in which
// every individual stands before each of its parents: the starts and their
// descendants within the ancestries first, the oldest ancestors last. A walk
// in that order has seen every child of an ancestor before the ancestor
// itself, so a figure that flows from children to parents (the lines that
// reach an ancestor, its lowest Ahnentafel numbers) is made in one pass over
// distinct individuals, never over lines.
#pragma once

#include <cstddef>
#include <vector>

#include "ancestry/pedigree.h"

namespace kinreach::ancestry {

// Each individual of the ancestries of `starts` (the starts included) once.
// A loop, which the loop check refuses before, ends the walk where it
// closes: the order is then only as good as the pedigree.
std::vector<Individual> ChildrenFirstOrder(Pedigree& pedigree, const std::vector<Individual>& starts);

// A table for every individual the ancestries of `starts` can hold: the
// parents' numbers and the starts, which may lie beyond them.
std::size_t NumbersFor(const Pedigree& pedigree, const std::vector<Individual>& starts);

}  // namespace kinreach::ancestry
