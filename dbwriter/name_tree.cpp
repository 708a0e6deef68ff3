#include "dbwriter/name_tree.h"

#include <deque>
#include <map>
#include <utility>

namespace kinreach::dbwriter {
namespace {

// The distinct keys of the texts in the tree's order, each with the first
// of its spellings, and the place of each text's key among them.
struct SortedKeys {
  std::vector<std::string> spellings;
  std::vector<std::size_t> placeOfText;  // unused for the empty text
};

SortedKeys SortKeys(const std::vector<std::string_view>& texts) {
  struct Key {
    std::size_t firstText;
    std::size_t place = 0;
  };
  std::map<std::string, Key, decltype(&paf::NameKeySortsBefore)> byKey(&paf::NameKeySortsBefore);
  std::vector<std::string> keys(texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (texts[i].empty()) continue;
    keys[i] = paf::NameTreeKey(texts[i]);
    byKey.try_emplace(keys[i], Key{i});
  }
  SortedKeys sorted;
  sorted.spellings.reserve(byKey.size());
  for (auto& [key, found] : byKey) {
    found.place = sorted.spellings.size();
    sorted.spellings.emplace_back(texts[found.firstText]);
  }
  sorted.placeOfText.assign(texts.size(), 0);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (!texts[i].empty()) sorted.placeOfText[i] = byKey.find(keys[i])->second.place;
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

// Numbers the subtree roots breadth-first, so the whole tree's root is 1.
// Gives, for each sorted text, its name number.
std::vector<std::int16_t> NumberBreadthFirst(std::size_t count) {
  std::vector<std::int16_t> numberOf(count, 0);
  std::deque<Span> waiting{{0, count}};
  std::int16_t next = 1;
  while (!waiting.empty()) {
    const Span span = waiting.front();
    waiting.pop_front();
    if (span.Empty()) continue;
    numberOf[span.Root()] = next++;
    waiting.push_back({span.begin, span.Root()});
    waiting.push_back({span.Root() + 1, span.end});
  }
  return numberOf;
}

std::int16_t RootNumber(Span span, const std::vector<std::int16_t>& numberOf) {
  return span.Empty() ? std::int16_t{0} : numberOf[span.Root()];
}

void Link(Span span, const std::vector<std::string>& sorted, const std::vector<std::int16_t>& numberOf,
          NameTree& tree) {
  if (span.Empty()) return;
  const std::size_t root = span.Root();
  const Span lower{span.begin, root}, higher{root + 1, span.end};
  NameEntry& entry = tree.entries[static_cast<std::size_t>(numberOf[root])];
  entry.text = sorted[root];
  entry.lowerLink = RootNumber(lower, numberOf);
  entry.higherLink = RootNumber(higher, numberOf);
  Link(lower, sorted, numberOf, tree);
  Link(higher, sorted, numberOf, tree);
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
  const std::vector<std::int16_t> numberOf = NumberBreadthFirst(count);
  tree.entries.resize(count + 1);
  Link({0, count}, sorted.spellings, numberOf, tree);
  tree.numberOfText.assign(texts.size(), 0);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (!texts[i].empty()) tree.numberOfText[i] = numberOf[sorted.placeOfText[i]];
  }
  return true;
}

}  // namespace kinreach::dbwriter
