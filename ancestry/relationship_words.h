// A relationship in words, from the generations between each of two
// individuals and their nearest common ancestor: "first cousins once
// removed", "uncle and niece", "great-grandmother and great-grandson". The
// words of a pair name the first individual's part first; where a part
// has a word for each sex, the sex recorded chooses it, and a sex not
// recorded gives the word for either ("parent", "aunt or uncle").
#pragma once

#include <string>

namespace kinreach::ancestry {

enum class Sex { Male, Female, Unknown };

struct KinSteps {
  int first = 0;      // generations from the first individual up to the common ancestor: 0 when it is the first
  int second = 0;     // the same from the second
  bool half = false;  // the common ancestor is one individual, not a couple (siblings with one parent in common)
};

std::string RelationshipWords(const KinSteps& steps, Sex first, Sex second);

}  // namespace kinreach::ancestry
