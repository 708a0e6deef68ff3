#include "gedcom/gedcom_xref_index.h"

#include <algorithm>

namespace kinreach::gedcom {
namespace {

constexpr std::size_t kLeastSlots = 16;

}  // namespace

std::uint64_t XrefIndex::Hash(std::string_view xref) {
  // FNV-1a, then its bits mixed so that the low ones used for the slot
  // depend on every byte.
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : xref) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return hash ^ (hash >> 29);
}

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
    if (slots_[at].hash == high && ids_[static_cast<std::size_t>(slots_[at].entry)] == xref) return false;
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
    if (slot.hash == high && ids_[static_cast<std::size_t>(slot.entry)] == xref) {
      return records_[static_cast<std::size_t>(slot.entry)];
    }
  }
  return -1;
}

}  // namespace kinreach::gedcom
