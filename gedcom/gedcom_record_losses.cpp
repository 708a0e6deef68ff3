/*
 * Makes the texts that a record's losses are told with: raw values of the file turned into
 * readable UTF-8, in quotes or after a label, and the record's xref put back between its @ signs
 * on the way to the report.
 */
#include "gedcom/gedcom_record_losses.h"

#include <utility>

#include "platform/text_blanks.h"

namespace kinreach::gedcom {

void RecordLosses::AddDetail(Loss kind, const GedcomLine& line, LossTexts texts, int count) {
  std::string record;
  if (!xref_.empty()) {
    int blanked = 0;
    record.reserve(xref_.size() + 2);
    record += '@';
    record += XrefInUtf8(xref_, set_, blanked);
    record += '@';
  }
  report_.Add(kind, {line.lineNumber, std::move(record), std::move(texts.lost), std::move(texts.kept)}, count);
}

std::string RecordLosses::Quoted(std::string_view raw) const { return Named({}, raw); }

std::string RecordLosses::Named(std::string_view label, std::string_view raw) const {
  std::string named;
  // The 3 are the two quotes and the blank after the label.
  named.reserve(label.size() + raw.size() + 3);
  if (!label.empty()) {
    named += label;
    named += ' ';
  }
  named += '"';
  AppendShownGedcomText(named, raw, set_);
  named += '"';
  return named;
}

std::string RecordLosses::LinkText(const GedcomLine& link) const {
  return std::string(link.tag) + " " + ShownGedcomText(platform::TrimBlanks(link.value), set_);
}

}  // namespace kinreach::gedcom
