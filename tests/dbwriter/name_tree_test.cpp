// The name tree against a plain rendering of its rule: the distinct keys
// sorted through a map by paf::NameKeySortsBefore, each keeping its first
// spelling; the medians of the sorted keys numbered breadth-first and
// linked down.
#include "dbwriter/name_tree.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "paf/name_file.h"

namespace kinreach::dbwriter {
namespace {

struct PlainEntry {
  std::string text;
  std::int16_t lowerLink = 0;
  std::int16_t higherLink = 0;
  bool operator==(const PlainEntry&) const = default;
};

struct PlainTree {
  std::vector<PlainEntry> entries = std::vector<PlainEntry>(1);
  std::vector<std::int16_t> numberOfText;
};

PlainTree PlainNameTree(const std::vector<std::string_view>& texts) {
  std::map<std::string, std::size_t, decltype(&paf::NameKeySortsBefore)> firstOfKey(&paf::NameKeySortsBefore);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (!texts[i].empty()) firstOfKey.try_emplace(paf::NameTreeKey(texts[i]), i);
  }
  std::vector<std::string> sorted;
  std::map<std::string, std::size_t, decltype(&paf::NameKeySortsBefore)> placeOfKey(&paf::NameKeySortsBefore);
  for (const auto& [key, first] : firstOfKey) {
    placeOfKey[key] = sorted.size();
    sorted.emplace_back(texts[first]);
  }
  std::vector<std::int16_t> numberOf(sorted.size());
  std::deque<std::pair<std::size_t, std::size_t>> waiting{{0, sorted.size()}};
  for (std::int16_t next = 1; !waiting.empty(); waiting.pop_front()) {
    const auto [begin, end] = waiting.front();
    if (begin == end) continue;
    const std::size_t root = begin + (end - begin) / 2;
    numberOf[root] = next++;
    waiting.push_back({begin, root});
    waiting.push_back({root + 1, end});
  }
  PlainTree tree;
  tree.entries.resize(sorted.size() + 1);
  const auto rootNumber = [&](std::size_t begin, std::size_t end) {
    return begin == end ? std::int16_t{0} : numberOf[begin + (end - begin) / 2];
  };
  std::vector<std::pair<std::size_t, std::size_t>> spans{{0, sorted.size()}};
  while (!spans.empty()) {
    const auto [begin, end] = spans.back();
    spans.pop_back();
    if (begin == end) continue;
    const std::size_t root = begin + (end - begin) / 2;
    tree.entries[static_cast<std::size_t>(numberOf[root])] = {sorted[root], rootNumber(begin, root),
                                                              rootNumber(root + 1, end)};
    spans.push_back({begin, root});
    spans.push_back({root + 1, end});
  }
  for (const std::string_view text : texts) {
    tree.numberOfText.push_back(text.empty() ? std::int16_t{0} : numberOf[placeOfKey.at(paf::NameTreeKey(text))]);
  }
  return tree;
}

// Names of 1 to 16 bytes from every code but zero, many of them letters;
// among them the same name again in other letter cases (one key), with an
// accented letter (another key), cut short (a prefix, sorting first) or
// made as long as an entry holds, and empty texts.
std::vector<std::string> GeneratedNames(std::size_t count, std::mt19937& random) {
  const auto below = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
  const std::string letters = "aAbBeEzZ";
  std::vector<std::string> names;
  while (names.size() < count) {
    const std::size_t choice = below(10);
    if (names.empty() || names.back().empty() || choice < 4) {
      std::string name(1 + below(kMaxNameTextLength), 'a');
      for (char& c : name) c = below(3) == 0 ? static_cast<char>(1 + below(255)) : letters[below(letters.size())];
      names.push_back(name);
      continue;
    }
    std::string name = names[below(names.size())];
    if (name.empty()) name = names.back();
    if (choice < 7) {
      for (char& c : name) {
        if (below(2) == 0 && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) c ^= 0x20;
      }
    } else if (choice == 7) {
      name[below(name.size())] = static_cast<char>(0x80 + below(128));
    } else if (choice == 8) {
      name = below(4) == 0 ? std::string() : name.substr(0, below(name.size()));
    } else {
      name.resize(kMaxNameTextLength, letters[below(letters.size())]);
    }
    names.push_back(name);
  }
  return names;
}

void ExpectSameTree(const std::vector<std::string>& names, const std::string& label) {
  const std::vector<std::string_view> texts(names.begin(), names.end());
  NameTree tree;
  std::string error;
  ASSERT_TRUE(BuildNameTree(texts, tree, error)) << label << ": " << error;
  const PlainTree plain = PlainNameTree(texts);
  ASSERT_EQ(tree.entries.size(), plain.entries.size()) << label;
  for (std::size_t n = 0; n < tree.entries.size(); ++n) {
    const NameEntry& entry = tree.entries[n];
    ASSERT_EQ((PlainEntry{std::string(entry.text), entry.lowerLink, entry.higherLink}), plain.entries[n])
        << label << ", name number " << n;
  }
  ASSERT_EQ(tree.numberOfText, plain.numberOfText) << label;
}

TEST(NameTreeTest, GeneratedNamesMakeTheTreeOfThePlainRule) {
  std::mt19937 random(20);
  for (const std::size_t count : {0, 1, 2, 3, 4, 7, 8, 15, 64, 500, 3000}) {
    for (int round = 0; round < 20; ++round) {
      ExpectSameTree(GeneratedNames(count, random), std::to_string(count) + " names, round " + std::to_string(round));
    }
  }
}

// Spellings of one key, a prefix and the accented forms, in an order that
// puts neither the first spelling nor the lowest key first.
TEST(NameTreeTest, OneKeyKeepsItsFirstSpellingAndBytesSortUnsigned) {
  const std::vector<std::string> names = {"smith", "", "Smith", "\x90mile", "SMITH", "Smit", "Emile", "smitH",
                                          "\x82mile", "~", "Smith-Jones"};
  ExpectSameTree(names, "fixture");
  const std::vector<std::string_view> texts(names.begin(), names.end());
  NameTree tree;
  std::string error;
  ASSERT_TRUE(BuildNameTree(texts, tree, error)) << error;
  // Sorted: Emile Smit smith Smith-Jones ~ \x82mile \x90mile, the codes of
  // the top half last; the root is the median, its halves' medians next.
  ASSERT_EQ(tree.entries.size(), 8u);
  EXPECT_EQ(tree.entries[1].text, "Smith-Jones");
  EXPECT_EQ(tree.entries[2].text, "Smit");
  EXPECT_EQ(tree.entries[3].text, "\x82mile");
  const std::int16_t smith = tree.numberOfText[0];
  EXPECT_EQ(tree.entries[static_cast<std::size_t>(smith)].text, "smith");
  EXPECT_EQ((std::vector<std::int16_t>{tree.numberOfText[2], tree.numberOfText[4], tree.numberOfText[7]}),
            (std::vector<std::int16_t>(3, smith)));
  EXPECT_EQ(tree.numberOfText[1], 0);
}

// Name numbers run to the most an entry's 16-bit link holds, and one more
// distinct key is refused.
TEST(NameTreeTest, TheMostNameNumbersAndOneMore) {
  std::vector<std::string> names;
  for (std::size_t n = 0; n < kMostNameEntries; ++n) names.push_back("n" + std::to_string(n * 7919 % 100003));
  names.push_back("N0");
  ExpectSameTree(names, "the most");
  names.push_back("n-last");
  const std::vector<std::string_view> texts(names.begin(), names.end());
  NameTree tree;
  std::string error;
  EXPECT_FALSE(BuildNameTree(texts, tree, error));
  EXPECT_EQ(error, "more than 32767 distinct names and places");
}

}  // namespace
}  // namespace kinreach::dbwriter
