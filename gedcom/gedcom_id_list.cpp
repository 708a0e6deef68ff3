/*
 * Finds each individual's texts by offset and lengths, which stay valid as the shared string
 * grows.
 */
#include "gedcom/gedcom_id_list.h"

namespace kinreach::gedcom {

void IndividualIdList::Add(std::string_view xref, paf::Rin rin, std::string_view name) {
  // Must come before the appends: texts_.size() is still where the xref will start.
  entries_.push_back({texts_.size(), static_cast<std::uint32_t>(xref.size()), static_cast<std::uint32_t>(name.size()), rin});
  texts_.append(xref);
  texts_.append(name);
}

IndividualIdList::Id IndividualIdList::operator[](std::size_t place) const {
  const Entry& entry = entries_[place];
  const std::string_view texts(texts_);
  // Both views hold only until the next Add, which may reallocate texts_.
  return {texts.substr(entry.start, entry.xrefSize), entry.rin, texts.substr(entry.start + entry.xrefSize, entry.nameSize)};
}

}  // namespace kinreach::gedcom
