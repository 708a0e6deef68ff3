#include "gedcom/gedcom_record_losses.h"

#include <utility>

#include "platform/text_blanks.h"

namespace kinreach::gedcom {

void RecordLosses::Lose(Loss kind, const GedcomLine& line, std::string lost, std::string kept, int count) {
  int blanked = 0;
  const std::string record = xref_.empty() ? std::string() : "@" + XrefInUtf8(xref_, set_, blanked) + "@";
  report_.Add(kind, {line.lineNumber, record, std::move(lost), std::move(kept)}, count);
}

std::string RecordLosses::LinkText(const GedcomLine& link) const {
  return std::string(link.tag) + " " + ShownGedcomText(platform::TrimBlanks(link.value), set_);
}

}  // namespace kinreach::gedcom
