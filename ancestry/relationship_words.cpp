/*
 * Puts the steps from two individuals up to a shared ancestor into words, one for each of the two
 * or one for both. Equal individuals and direct lines are settled first, then cousins, siblings,
 * and last uncles with nephews; each case relies on those before it having returned. The helpers
 * build the pieces: ordinals, "great-" prefixes and removals.
 */
#include "ancestry/relationship_words.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

namespace kinreach::ancestry {
namespace {

constexpr std::array<std::string_view, 10> kOrdinalWords = {"first", "second",  "third",  "fourth", "fifth",
                                                            "sixth", "seventh", "eighth", "ninth",  "tenth"};
constexpr std::array<std::string_view, 3> kTimesWords = {"once", "twice", "three times"};
constexpr int kGreatsInWords = 2;  // "great-great-"; from three on, "3rd great-"

// A word for each sex, and one for either.
struct Word {
  std::string_view male, female, either;
  std::string_view Of(Sex sex) const { return sex == Sex::Male ? male : sex == Sex::Female ? female : either; }
};

constexpr Word kParent = {"father", "mother", "parent"};
constexpr Word kChild = {"son", "daughter", "child"};
constexpr Word kUncle = {"uncle", "aunt", "aunt or uncle"};
constexpr Word kNephew = {"nephew", "niece", "niece or nephew"};

// 1st, 2nd, 3rd, 4th ... 11th, 12th, 13th ... 21st.
std::string Ordinal(int n) {
  // The last two digits are tested first, so 11 and 111 take "th" while 21 takes "st".
  const int lastTwo = n % 100, last = n % 10;
  const char* suffix = (lastTwo >= 11 && lastTwo <= 13) ? "th"
                       : last == 1                      ? "st"
                       : last == 2                      ? "nd"
                       : last == 3                      ? "rd"
                                                        : "th";
  return std::to_string(n) + suffix;
}

std::string OrdinalWord(int n) {
  return n >= 1 && n <= static_cast<int>(kOrdinalWords.size())
             ? std::string(kOrdinalWords[static_cast<std::size_t>(n - 1)])
             : Ordinal(n);
}

// "", "great-", "great-great-", "3rd great-" ...
std::string Greats(int n) {
  if (n <= 0) return {};
  if (n <= kGreatsInWords) {
    std::string greats;
    for (int i = 0; i < n; ++i) greats += "great-";
    return greats;
  }
  return Ordinal(n) + " great-";
}

// The ancestor `generations` up, and the descendant as many down.
std::string Ancestor(int generations, Sex sex) {
  const std::string word(kParent.Of(sex));
  // Needs at least 1 generation. Two give "grandfather" with no "great-", three
  // "great-grandfather", five "3rd great-grandfather".
  return generations == 1 ? word : Greats(generations - 2) + "grand" + word;
}
std::string Descendant(int generations, Sex sex) {
  const std::string word(kChild.Of(sex));
  return generations == 1 ? word : Greats(generations - 2) + "grand" + word;
}

std::string Removed(int times) {
  if (times == 0) return {};
  // The count must not be negative, as it picks the word at times - 1; four gives " 4 times
  // removed". The leading space lets the caller append the result directly.
  const std::string count = times <= static_cast<int>(kTimesWords.size())
                                ? std::string(kTimesWords[static_cast<std::size_t>(times - 1)])
                                : std::to_string(times) + " times";
  return " " + count + " removed";
}

}  // namespace

std::string RelationshipWords(const KinSteps& steps, Sex first, Sex second) {
  if (steps.first == 0 && steps.second == 0) return "the same individual";
  // No steps for the first means that the first is the ancestor: steps 0 and 3 of two males give
  // "great-grandfather and great-grandson".
  if (steps.first == 0) return Ancestor(steps.second, first) + " and " + Descendant(steps.second, second);
  if (steps.second == 0) return Descendant(steps.first, first) + " and " + Ancestor(steps.first, second);
  const std::string half = steps.half ? "half " : "";
  const int nearer = std::min(steps.first, steps.second);
  const int apart = std::abs(steps.first - steps.second);
  // The shorter side sets the degree and the difference the removal: steps 2 and 4 give "first
  // cousins twice removed".
  if (nearer >= 2) return half + OrdinalWord(nearer - 1) + " cousins" + Removed(apart);
  if (apart == 0) return half + "siblings";
  const auto uncle = [&](Sex sex) { return half + Greats(apart - 1) + std::string(kUncle.Of(sex)); };
  const auto nephew = [&](Sex sex) { return half + Greats(apart - 1) + std::string(kNephew.Of(sex)); };
  // Just one side is a single step here, and that one is the uncle or aunt: steps 1 and 3 of two
  // males give "great-uncle and great-nephew".
  return steps.first == 1 ? uncle(first) + " and " + nephew(second) : nephew(first) + " and " + uncle(second);
}

}  // namespace kinreach::ancestry
