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
// once and kept, the younger of a pair taken apart first: the one with
// more generations above it (then the earlier in a children-first order),
// which no ancestor of the other is. A pair of two reached from the starts
// by lines of their own, apart at the first step (the parents of one
// individual, two starts, and the pairs the recursion makes of them), can
// be joined only by an ancestor that the starts reach by two lines; where
// one of the two has none such at or above it, its kinship is 0 without
// work, so that the parents' ancestries of a tree without collapse, a
// million each, are never paired.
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
  // How many pairs have been worked and kept so far.
  std::size_t PairsWorked() const { return values_.size() / words_ - 1; }

 private:
  // Individuals are worked on by their place in the ancestries, 0 for the
  // youngest: by the generations above each, most first, then in a
  // children-first order. An ancestor has a higher place than each of its
  // descendants. kNone for none.
  using Place = std::uint32_t;
  static constexpr Place kNone = ~Place{0};
  // Every phi worked is kept once, as its number in `values_`: 0 for
  // phi = 0 (a pair with kNone), kUnknown for a pair not yet worked.
  using Value = std::uint32_t;
  static constexpr Value kUnknown = ~Value{0};
  Place PlaceOf(Individual individual) const;
  // `ownLines`: a and b are reached by lines of their own (see above).
  DyadicFraction CoefficientOf(Place a, Place b, bool ownLines);
  // The value of phi(a, b) when it is known without work: kept, or 0;
  // kUnknown otherwise.
  Value Known(Place a, Place b, bool ownLines) const;
  // The pair whose kinship phi(a, b) is made of: for a == b, the parents of
  // a; otherwise each parent of the younger with the other.
  struct Parts {
    Place firstA = kNone, firstB = kNone, secondA = kNone, secondB = kNone;
    bool same = false;  // a == b: phi = (1 + phi(first)) / 2
  };
  Parts PartsOf(Place a, Place b) const;

  // The pairs worked, kept by the older of each pair: its row, an open
  // table of the younger's place + 1 above the number of the pair's phi, 0
  // for a free entry, each at its hash or after it. The recursion goes on
  // with one of a pair while the other climbs its ancestors, so it works
  // in one row for a while, and a row is small: its searches stay in the
  // caches, as one table of every pair's would not.
  struct Row {
    std::vector<std::uint64_t> entries;  // a power of two of them, or none
    std::size_t held = 0;
  };
  Value Find(Place a, Place b) const;
  // Keeps phi(a, b) as `value`, a no older than b and not yet kept.
  void Keep(Place a, Place b, Value value);
  const std::uint64_t* WordsOf(Value value) const { return values_.data() + value * words_; }

  std::vector<Place> places_;             // by individual
  std::vector<Place> fathers_, mothers_;  // by place
  std::vector<bool> starts_;              // by place
  // By place: whether the starts reach the individual, or one of its
  // ancestors, by two lines or more.
  std::vector<bool> twoLinesAbove_;
  // Every phi is a whole number of `words_` 64-bit words over 2^(64 x
  // words_ - 1), the word of least weight first: a kinship below an
  // individual h generations from its furthest ancestor has a denominator
  // of at most 2^(2h + 1), so the words are made wide enough for the
  // deepest, and halving a sum only drops a bit that is 0.
  std::size_t words_ = 1;
  std::vector<Row> rows_;  // by place
  std::vector<std::uint64_t> values_;  // `words_` words each, phi = 0 first
};

}  // namespace kinreach::ancestry
