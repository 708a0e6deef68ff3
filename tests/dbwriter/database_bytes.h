// Test support: reads the marriage and name files byte by byte, apart from
// the readers of the program, and checks the name file's search tree.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace kinreach::test_support {

using Bytes = std::vector<std::uint8_t>;

inline std::int16_t Int16At(const Bytes& bytes, std::size_t offset) {
  return static_cast<std::int16_t>(bytes.at(offset) | bytes.at(offset + 1) << 8);
}

constexpr std::size_t kMarriageSize = 28;
constexpr std::size_t kNameSize = 21;

struct Partners {
  std::int16_t first = 0;
  std::int16_t second = 0;
};

// Marriage m is the record at m * 28; the partners are its first two fields.
inline Partners MarriagePartners(const Bytes& marriageFile, int number) {
  const std::size_t offset = static_cast<std::size_t>(number) * kMarriageSize;
  return {Int16At(marriageFile, offset), Int16At(marriageFile, offset + 2)};
}


// Name n is the record at n * 21: lower link, 17-byte text ended by a zero
// byte, higher link.
class NameFile {
 public:
  explicit NameFile(Bytes bytes) : bytes_(std::move(bytes)) {}
  int Count() const { return static_cast<int>(bytes_.size() / kNameSize) - 1; }
  std::int16_t Lower(int number) const { return Int16At(bytes_, Offset(number)); }
  std::int16_t Higher(int number) const { return Int16At(bytes_, Offset(number) + 19); }
  std::string Text(int number) const {
    std::string text;
    for (std::size_t i = Offset(number) + 2; i < Offset(number) + 19 && bytes_.at(i) != 0; ++i) {
      text += static_cast<char>(bytes_[i]);
    }
    return text;
  }
  // True when the 17-byte text area holds the zero byte that ends the text.
  bool TextEnded(int number) const { return Text(number).size() < 17; }
  const Bytes& bytes() const { return bytes_; }

 private:
  std::size_t Offset(int number) const { return static_cast<std::size_t>(number) * kNameSize; }
  Bytes bytes_;
};

inline std::string Folded(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// Unsigned byte order, a prefix first.
inline int CompareFolded(const std::string& a, const std::string& b) {
  const std::string x = Folded(a), y = Folded(b);
  for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
    const auto p = static_cast<unsigned char>(x[i]), q = static_cast<unsigned char>(y[i]);
    if (p != q) return p < q ? -1 : 1;
  }
  return x.size() == y.size() ? 0 : (x.size() < y.size() ? -1 : 1);
}

// The number a walk from the root by the folded key ends on; 0 when none.
inline int FindByWalk(const NameFile& names, const std::string& key) {
  int number = names.Count() > 0 ? 1 : 0;
  for (int steps = 0; number != 0 && steps <= names.Count(); ++steps) {
    const int order = CompareFolded(key, names.Text(number));
    if (order == 0) return number;
    number = order < 0 ? names.Lower(number) : names.Higher(number);
  }
  return 0;
}

// The header record is all zero bytes; every entry is reached once from the
// root (number 1); the entries in tree order rise strictly; every text ends
// inside its area, and a walk by its folded key finds it.
inline ::testing::AssertionResult IsNameTree(const NameFile& names) {
  for (std::size_t i = 0; i < kNameSize; ++i) {
    if (names.bytes().at(i) != 0) return ::testing::AssertionFailure() << "header byte " << i << " is not 0";
  }
  std::vector<int> inOrder;
  std::set<int> seen;
  std::vector<std::pair<int, bool>> stack;  // number, children done
  if (names.Count() > 0) stack.push_back({1, false});
  while (!stack.empty()) {
    auto [number, childrenDone] = stack.back();
    stack.pop_back();
    if (childrenDone) {
      inOrder.push_back(number);
      continue;
    }
    if (number < 1 || number > names.Count() || !seen.insert(number).second) {
      return ::testing::AssertionFailure() << "link to " << number << " leaves the tree or meets an entry twice";
    }
    if (names.Higher(number) != 0) stack.push_back({names.Higher(number), false});
    stack.push_back({number, true});
    if (names.Lower(number) != 0) stack.push_back({names.Lower(number), false});
  }
  if (static_cast<int>(inOrder.size()) != names.Count()) {
    return ::testing::AssertionFailure() << inOrder.size() << " of " << names.Count() << " entries reached from 1";
  }
  for (std::size_t i = 1; i < inOrder.size(); ++i) {
    if (CompareFolded(names.Text(inOrder[i - 1]), names.Text(inOrder[i])) >= 0) {
      return ::testing::AssertionFailure() << "\"" << names.Text(inOrder[i - 1]) << "\" does not sort before \""
                                           << names.Text(inOrder[i]) << "\"";
    }
  }
  for (int number = 1; number <= names.Count(); ++number) {
    if (!names.TextEnded(number)) return ::testing::AssertionFailure() << "entry " << number << " has no ending zero";
    if (FindByWalk(names, names.Text(number)) != number) {
      return ::testing::AssertionFailure() << "a walk does not find \"" << names.Text(number) << "\"";
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace kinreach::test_support
