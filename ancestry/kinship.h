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

#include <cstddef>
#include <cstdint>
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
  Parts PartsOf(Individual a, Individual b) const;
  static std::uint64_t Key(Individual a, Individual b);
  // The words of phi of a pair already worked, or of a pair with 0;
  // nullptr otherwise.
  const std::uint64_t* Known(Individual a, Individual b) const;
  // The place of `key` in the table, or the free place where it would go.
  std::size_t PlaceOf(std::uint64_t key) const;
  // The words of a new pair's place.
  std::uint64_t* Keep(std::uint64_t key);

  // Each individual's father and mother (0 for none), read once.
  std::vector<Individual> fathers_, mothers_;
  std::vector<int> age_;  // the place of each individual in a children-first order: an ancestor has a higher one
  // Every phi is a whole number of `words_` 64-bit words over 2^(64 x
  // words_ - 1), the word of least weight first: a kinship below an
  // individual h generations from its furthest ancestor has a denominator
  // of at most 2^(2h + 1), so the words are made wide enough for the
  // deepest, and halving a sum only drops a bit that is 0.
  std::size_t words_ = 1;
  // The pairs worked: an open table by Key, each key at its hash or after
  // it, 0 for a free place (no key is 0), with `words_` words for each.
  std::vector<std::uint64_t> keys_;
  std::vector<std::uint64_t> values_;
  std::size_t held_ = 0;
  std::vector<std::uint64_t> zero_;
};

}  // namespace kinreach::ancestry
