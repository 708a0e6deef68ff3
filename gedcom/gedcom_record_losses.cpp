#include "gedcom/gedcom_record_losses.h"

#include <utility>

#include "platform/text_blanks.h"

namespace kinreach::gedcom {

void RecordLosses::Lose(Loss kind, const GedcomLine& line, std::string lost, std::string kept, int count) {
  report_.Add(kind,
              {line.lineNumber, xref_.empty() ? std::string() : "@" + std::string(xref_) + "@", std::move(lost),
               std::move(kept)},
              count);
}

std::string RecordLosses::LinkText(const GedcomLine& link) const {
  return std::string(link.tag) + " " + ShownGedcomText(platform::TrimBlanks(link.value), set_);
}

}  // namespace kinreach::gedcom
