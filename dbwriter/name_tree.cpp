#include "dbwriter/name_tree.h"

#include <algorithm>

#include "dbwriter/short_text.h"

namespace kinreach::dbwriter {
namespace {

// The distinct keys of the texts in the tree's order, each with the first
// of its spellings, and the place of each text's key among them.
struct SortedKeys {
  std::vector<std::string_view> spellings;
  std::vector<std::size_t> placeOfText;  // unused for the empty text
};

// A text's key, its capitals as paf::NameTreeKey makes them, in the order
// the tree's walk follows; equal keys by the place of their texts, so that
// the first of a run is the spelling first met.
struct KeyOfText {
  ShortTextOrder key;
  std::uint32_t text;
  bool operator<(const KeyOfText& other) const {
    return key != other.key ? key < other.key : text < other.text;
  }
};

SortedKeys SortKeys(const std::vector<std::string_view>& texts) {
  std::vector<KeyOfText> keys;
  keys.reserve(texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (texts[i].empty()) continue;
    keys.push_back({OrderOf(InAsciiCapitals(ToShortText(texts[i]))), static_cast<std::uint32_t>(i)});
  }
  std::sort(keys.begin(), keys.end());
  SortedKeys sorted;
  sorted.placeOfText.assign(texts.size(), 0);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (i == 0 || keys[i].key != keys[i - 1].key) sorted.spellings.push_back(texts[keys[i].text]);
    sorted.placeOfText[keys[i].text] = sorted.spellings.size() - 1;
  }
  return sorted;
}

// A run of the sorted texts that forms one subtree; its root is the median.
struct Span {
  std::size_t begin;
  std::size_t end;
  std::size_t Root() const { return begin + (end - begin) / 2; }
  bool Empty() const { return begin == end; }
};

// Numbers the subtree roots breadth-first, so the whole tree's root is 1,
// and links each entry to the roots of its two halves: the halves are
// numbered in the order they are queued, so each is given its number as it
// is queued. Gives, for each sorted text, its name number.
std::vector<std::int16_t> NumberAndLink(const std::vector<std::string_view>& sorted, NameTree& tree) {
  const std::size_t count = sorted.size();
  std::vector<std::int16_t> numberOf(count, 0);
  tree.entries.resize(count + 1);
  std::vector<Span> waiting;  // by name number less one
  waiting.reserve(count);
  if (count > 0) waiting.push_back({0, count});
  const auto queue = [&](Span half) {
    if (half.Empty()) return std::int16_t{0};
    waiting.push_back(half);
    return static_cast<std::int16_t>(waiting.size());
  };
  for (std::size_t next = 0; next < waiting.size(); ++next) {
    const Span span = waiting[next];
    const std::size_t root = span.Root();
    const auto number = static_cast<std::int16_t>(next + 1);
    numberOf[root] = number;
    NameEntry& entry = tree.entries[static_cast<std::size_t>(number)];
    entry.text = sorted[root];
    entry.lowerLink = queue({span.begin, root});
    entry.higherLink = queue({root + 1, span.end});
  }
  return numberOf;
}

}  // namespace

bool RefuseNameText(std::string_view text, std::string& error) {
  if (text.size() > kMaxNameTextLength) {
    error = "\"" + std::string(text) + "\" is longer than 16 characters";
    return false;
  }
  error = "a name holds a zero byte";
  return false;
}

bool CheckNameCount(std::size_t distinctTexts, std::string& error) {
  if (distinctTexts <= kMostNameEntries) return true;
  error = "more than " + std::to_string(kMostNameEntries) + " distinct names and places";
  return false;
}

bool BuildNameTree(const std::vector<std::string_view>& texts, NameTree& tree, std::string& error) {
  tree = NameTree{};
  for (const std::string_view text : texts) {
    if (!CheckNameText(text, error)) return false;
  }
  const SortedKeys sorted = SortKeys(texts);
  const std::size_t count = sorted.spellings.size();
  if (!CheckNameCount(count, error)) return false;
  const std::vector<std::int16_t> numberOf = NumberAndLink(sorted.spellings, tree);
  tree.numberOfText.assign(texts.size(), 0);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (!texts[i].empty()) tree.numberOfText[i] = numberOf[sorted.placeOfText[i]];
  }
  return true;
}

}  // namespace kinreach::dbwriter
