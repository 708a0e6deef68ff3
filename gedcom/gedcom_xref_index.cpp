#include "gedcom/gedcom_xref_index.h"

#include <algorithm>
#include <cstring>

namespace kinreach::gedcom {
namespace {

constexpr std::size_t kLeastSlots = 16;
constexpr std::uint64_t kSeed = 0x9E3779B97F4A7C15ull;
constexpr std::uint64_t kMultiplier = 0xFF51AFD7ED558CCDull;
constexpr std::size_t kWord = 8;

inline std::uint64_t Word(const char* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

inline std::uint64_t HalfWord(const char* bytes) {
  std::uint32_t half;
  std::memcpy(&half, bytes, sizeof half);
  return half;
}

// The 0 to 8 bytes at `bytes` as one number, which differs for two runs
// of bytes of the same length that differ: from 4 bytes on, the first four
// and the last four, which overlap below 8; below 4, the first, middle
// and last bytes.
inline std::uint64_t LastWord(const char* bytes, std::size_t size) {
  if (size >= 4) return HalfWord(bytes) | HalfWord(bytes + size - 4) << 32;
  const auto byte = [&](std::size_t at) { return static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[at])); };
  return size == 0 ? 0 : byte(0) | byte(size / 2) << 8 | byte(size - 1) << 16;
}

// The id read eight bytes at a time, most ids in a single word, each word
// multiplied into the hash; then its high bits, which every byte has
// reached, mixed down into the low ones that choose the slot.
inline std::uint64_t Hash(std::string_view xref) {
  const char* bytes = xref.data();
  std::size_t size = xref.size();
  std::uint64_t hash = kSeed ^ size;
  for (; size > kWord; bytes += kWord, size -= kWord) hash = (hash ^ Word(bytes)) * kMultiplier;
  hash = (hash ^ LastWord(bytes, size)) * kMultiplier;
  hash = (hash ^ (hash >> 32)) * kMultiplier;
  return hash ^ (hash >> 29);
}

// The same as ==, by words: string_view's calls memcmp, dearer than the
// few bytes of most ids.
inline bool SameId(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  if (a.size() > kWord) return std::memcmp(a.data(), b.data(), a.size()) == 0;
  return LastWord(a.data(), a.size()) == LastWord(b.data(), b.size());
}

}  // namespace

void XrefIndex::Reserve(std::size_t records) {
  ids_.reserve(records);
  records_.reserve(records);
  std::size_t size = kLeastSlots;
  while (size < 2 * records) size *= 2;
  if (size <= slots_.size()) return;
  slots_.assign(size, Slot{});
  for (std::size_t entry = 0; entry < ids_.size(); ++entry) Place(Hash(ids_[entry]), static_cast<std::int32_t>(entry));
}

void XrefIndex::Grow() { Reserve(std::max(kLeastSlots, slots_.size())); }

void XrefIndex::Place(std::uint64_t hash, std::int32_t entry) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = static_cast<std::size_t>(hash) & mask;
  while (slots_[at].entry >= 0) at = (at + 1) & mask;
  slots_[at] = {static_cast<std::uint32_t>(hash >> 32), entry};
}

// One probe both looks for the id and finds the empty slot it takes.
bool XrefIndex::Add(std::string_view xref, std::int32_t record) {
  if (2 * (ids_.size() + 1) > slots_.size()) Grow();
  const std::uint64_t hash = Hash(xref);
  const auto high = static_cast<std::uint32_t>(hash >> 32);
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = static_cast<std::size_t>(hash) & mask;
  for (; slots_[at].entry >= 0; at = (at + 1) & mask) {
    if (slots_[at].hash == high && SameId(ids_[static_cast<std::size_t>(slots_[at].entry)], xref)) return false;
  }
  slots_[at] = {high, static_cast<std::int32_t>(ids_.size())};
  ids_.push_back(xref);
  records_.push_back(record);
  return true;
}

std::int32_t XrefIndex::Find(std::string_view xref) const {
  if (slots_.empty()) return -1;
  const std::uint64_t hash = Hash(xref);
  const auto high = static_cast<std::uint32_t>(hash >> 32);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = static_cast<std::size_t>(hash) & mask; slots_[at].entry >= 0; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.hash == high && SameId(ids_[static_cast<std::size_t>(slot.entry)], xref)) {
      return records_[static_cast<std::size_t>(slot.entry)];
    }
  }
  return -1;
}

}  // namespace kinreach::gedcom
