// Each imported individual's xref id, RIN and name, in file order, the texts
// of all of them kept end to end in one string.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "paf/individual_file.h"

namespace kinreach::gedcom {

class IndividualIdList {
 public:
  struct Id {
    std::string_view xref;
    paf::Rin rin = 0;
    std::string_view name;
  };

  class Iterator {
   public:
    Iterator(const IndividualIdList& list, std::size_t place) : list_(&list), place_(place) {}
    Id operator*() const { return (*list_)[place_]; }
    Iterator& operator++() {
      ++place_;
      return *this;
    }
    bool operator==(const Iterator& other) const { return place_ == other.place_; }

   private:
    const IndividualIdList* list_;
    std::size_t place_;
  };

  void Reserve(std::size_t individuals) { entries_.reserve(individuals); }
  void Add(std::string_view xref, paf::Rin rin, std::string_view name);

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  Id operator[](std::size_t place) const;
  Iterator begin() const { return {*this, 0}; }
  Iterator end() const { return {*this, entries_.size()}; }

 private:
  struct Entry {
    std::size_t start;  // of the xref id in texts_, its name right after it
    std::uint32_t xrefSize;
    std::uint32_t nameSize;
    paf::Rin rin;
  };
  std::vector<Entry> entries_;
  std::string texts_;
};

}  // namespace kinreach::gedcom
