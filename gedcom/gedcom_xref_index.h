// The records of one kind by their xref ids, for files of millions of
// records: an open table of record numbers, each beside the hash of its id,
// which views the file's text. The first record given an id keeps it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace kinreach::gedcom {

class XrefIndex {
 public:
  // Room for about `records` ids without growing.
  void Reserve(std::size_t records);
  // False when an earlier record has the id already; it keeps it.
  bool Add(std::string_view xref, std::int32_t record);
  // The record of the id, or -1 when none has it.
  std::int32_t Find(std::string_view xref) const;
  std::size_t Size() const { return ids_.size(); }

 private:
  struct Slot {
    std::uint32_t hash = 0;
    std::int32_t entry = -1;  // into ids_ and records_; -1 for an empty slot
  };
  void Grow();
  void Place(std::uint64_t hash, std::int32_t entry);

  std::vector<Slot> slots_;  // a power of two of them, at most half in use
  std::vector<std::string_view> ids_;
  std::vector<std::int32_t> records_;
};

}  // namespace kinreach::gedcom
