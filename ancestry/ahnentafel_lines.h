// Ahnentafel numbers and the lines of descent they stand for. The start is
// 1, the father of number n is 2n and the mother 2n + 1, so a number's bits
// below its leading one are its line, read from the start outward: 0 a
// father, 1 a mother. An ancestor reached along several lines has several
// numbers; one deep in a pedigree has numbers far past 64 bits.
//
// The lowest numbers of every ancestor are found in one pass over the
// distinct ancestors, children first: each number of a parent is 2m or
// 2m + 1 for a number m of one of its children, and doubling keeps the
// order of numbers, so a parent's k lowest numbers are the lowest k of its
// children's k lowest, each doubled (plus one for a mother).
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ancestry/pedigree.h"
#include "ancestry/slot_count.h"

namespace kinreach::ancestry {

class AhnentafelNumber {
 public:
  AhnentafelNumber() = default;  // 1: the start

  // The number of this individual's parent of `role`: 2n or 2n + 1.
  AhnentafelNumber Parent(ParentRole role) const;

  // The steps from the start: 0 for the start, 1 for a parent.
  int Steps() const { return steps_; }
  // The generation of the number: 1 for the start.
  int Generation() const { return steps_ + 1; }
  // Step `i` (from 0) of the line, from the start outward.
  ParentRole Step(int i) const;
  // The number itself.
  SlotCount Value() const;

  // By value: fewer steps first, then the line step by step, a father
  // before a mother.
  friend bool operator==(const AhnentafelNumber& a, const AhnentafelNumber& b) = default;
  friend std::strong_ordering operator<=>(const AhnentafelNumber& a, const AhnentafelNumber& b);

 private:
  // Step i is bit 63 - i % 64 of word i / 64, so that words compare as the
  // number's bits do.
  std::vector<std::uint64_t> bits_;
  int steps_ = 0;
};

// The line of a number in words, from the start outward: "father's
// mother's father"; "the individual itself" for 1. A line of more than
// kWholeLineSteps steps is shortened to its first and last steps around
// "…", with the count of steps: "father's mother's father's … mother's
// father (40 steps)".
inline constexpr int kWholeLineSteps = 6;
std::string LineWords(const AhnentafelNumber& number);

// What the numbers of one ancestor are.
struct AncestorNumbers {
  std::vector<AhnentafelNumber> lowest;  // the lowest few, lowest first; empty outside the ancestry
  SlotCount count;                       // every number: the lines that reach the ancestor
};

// The numbers of every individual of the ancestry of `start`, the start
// itself 1, keeping the `kept` lowest of each (at least one).
class AhnentafelLines {
 public:
  AhnentafelLines(Pedigree& pedigree, Individual start, std::size_t kept);

  // An individual outside the ancestry has none.
  const AncestorNumbers& Of(Individual individual) const;

 private:
  std::vector<AncestorNumbers> numbers_;
  AncestorNumbers none_;
};

}  // namespace kinreach::ancestry
