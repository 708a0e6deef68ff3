#include "dbwriter/name_tree.h"

#include <deque>
#include <unordered_map>
#include <limits>
#include <utility>

namespace kinreach::dbwriter {
namespace {

constexpr std::size_t kMaxEntries = std::numeric_limits<std::int16_t>::max();

// The texts without repeats of the same spelling, in the order given.
std::vector<std::string_view> EachSpellingOnce(const std::vector<std::string_view>& texts) {
  std::unordered_map<std::string_view, bool> seen;
  std::vector<std::string_view> once;
  for (const std::string_view text : texts) {
    if (seen.try_emplace(text, true).second) once.push_back(text);
  }
  return once;
}

// The distinct texts, first spellings, in the tree's order.
std::vector<std::string> SortedDistinct(const std::vector<std::string_view>& texts) {
  std::map<std::string, std::string, decltype(&paf::NameKeySortsBefore)> byKey(&paf::NameKeySortsBefore);
  for (const std::string_view text : texts) {
    if (!text.empty()) byKey.try_emplace(paf::NameTreeKey(text), text);
  }
  std::vector<std::string> sorted;
  sorted.reserve(byKey.size());
  for (auto& [key, text] : byKey) sorted.push_back(std::move(text));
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

bool CheckNameText(std::string_view text, std::string& error) {
  if (text.size() > kMaxNameTextLength) {
    error = "\"" + std::string(text) + "\" is longer than 16 characters";
    return false;
  }
  if (text.find('\0') != text.npos) {
    error = "a name holds a zero byte";
    return false;
  }
  return true;
}

std::int16_t NameTree::NumberOf(std::string_view text) const {
  if (const auto spelt = numberByText.find(text); spelt != numberByText.end()) return spelt->second;
  const auto found = numberByKey.find(paf::NameTreeKey(text));
  return found == numberByKey.end() ? std::int16_t{0} : found->second;
}

bool BuildNameTree(const std::vector<std::string_view>& texts, NameTree& tree, std::string& error) {
  tree = NameTree{};
  const std::vector<std::string_view> spellings = EachSpellingOnce(texts);
  for (const std::string_view text : spellings) {
    if (!CheckNameText(text, error)) return false;
  }
  const std::vector<std::string> sorted = SortedDistinct(spellings);
  if (sorted.size() > kMaxEntries) {
    error = "more than 32767 distinct names and places";
    return false;
  }
  const std::vector<std::int16_t> numberOf = NumberBreadthFirst(sorted.size());
  tree.entries.resize(sorted.size() + 1);
  Link({0, sorted.size()}, sorted, numberOf, tree);
  for (std::size_t i = 0; i < sorted.size(); ++i) tree.numberByKey[paf::NameTreeKey(sorted[i])] = numberOf[i];
  for (const std::string_view text : spellings) tree.numberByText.emplace(text, tree.NumberOf(text));
  return true;
}

}  // namespace kinreach::dbwriter
