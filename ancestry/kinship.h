// Kinship and inbreeding, exactly. The kinship coefficient phi(a, b) is the
// chance that a gene drawn from a and one drawn from b at the same place
// are copies of one gene of a common ancestor; the inbreeding coefficient
// of an individual is the kinship of its parents, F_x = phi(father(x),
// mother(x)), which is Wright's sum over the parents' common ancestors A
// and each pair of lines through A of (1/2)^(n1+n2+1) x (1 + F_A).
//
// It is found by the recursion, never by the lines: phi(a, a) = (1 +
// F_a) / 2; with a not an ancestor of b, phi(a, b) = (phi(father(a), b) +
// phi(mother(a), b)) / 2; an unknown parent counts 0. Each pair is worked
// once and kept, the younger of a pair (the later in a children-first
// order, which no ancestor of the other is) taken apart first.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "ancestry/dyadic_fraction.h"
#include "ancestry/pedigree.h"

namespace kinreach::ancestry {

class Kinship {
 public:
  // For the individuals of the ancestries of `starts`, which must hold no
  // loop (the loop check refuses one first).
  Kinship(Pedigree& pedigree, const std::vector<Individual>& starts);

  // phi(a, b) of two individuals of the ancestries; 0 for a or b of 0.
  DyadicFraction Coefficient(Individual a, Individual b);
  // F of an individual of the ancestries.
  DyadicFraction Inbreeding(Individual individual);

 private:
  // The pair whose kinship phi(a, b) is made of: for a == b, the parents of
  // a; otherwise each parent of the younger with the other.
  struct Parts {
    Individual firstA = 0, firstB = 0, secondA = 0, secondB = 0;
    bool same = false;  // a == b: phi = (1 + phi(first)) / 2
  };
  Parts PartsOf(Individual a, Individual b);
  static std::uint64_t Key(Individual a, Individual b);
  // phi of a pair already worked, or of a pair with 0; nullptr otherwise.
  const DyadicFraction* Known(Individual a, Individual b) const;

  Pedigree& pedigree_;
  std::vector<int> age_;  // the place of each individual in a children-first order: an ancestor has a higher one
  std::unordered_map<std::uint64_t, DyadicFraction> worked_;
  DyadicFraction zero_;
};

}  // namespace kinreach::ancestry
