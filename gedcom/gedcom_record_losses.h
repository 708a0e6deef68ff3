// The losses of one record of a GEDCOM file, each added to the loss report
// with the line it stood on and the record's xref; the file's values are
// named in UTF-8, their control characters shown. A report that keeps only
// the counts is given none of these texts, and they are not made.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "gedcom/gedcom_charset.h"
#include "gedcom/gedcom_lines.h"
#include "gedcom/gedcom_losses.h"

namespace kinreach::gedcom {

// What a loss tells of: what was lost, and what the database holds of it
// (empty for nothing).
struct LossTexts {
  LossTexts(std::string lostText, std::string keptText = {}) : lost(std::move(lostText)), kept(std::move(keptText)) {}
  std::string lost;
  std::string kept;
};

class RecordLosses {
 public:
  // `record`: the record's level-0 line, which must outlive this.
  RecordLosses(LossReport& report, GedcomCharacterSet set, const GedcomLine& record)
      : report_(report), set_(set), xref_(record.xref) {}
  // `xref`: the record's, without its @ signs, which must outlive this.
  RecordLosses(LossReport& report, GedcomCharacterSet set, std::string_view xref)
      : report_(report), set_(set), xref_(xref) {}

  // Adds `count` losses of `kind` at `line`. `texts`, called only when the
  // report keeps the details, gives what was lost and what was kept of it:
  // a LossTexts, or a std::string of what was lost when nothing was kept.
  template <typename Texts>
  void Lose(Loss kind, const GedcomLine& line, const Texts& texts, int count = 1) {
    if (report_.KeepsDetails()) {
      AddDetail(kind, line, texts(), count);
    } else {
      report_.Add(kind, LossDetail{}, count);
    }
  }

  // A value of the file in quotes, as a loss names it: "BET 1840 AND 1845".
  std::string Quoted(std::string_view raw) const;
  // The value in quotes after what names it, as a loss tells it: BIRT DATE
  // "BET 1840 AND 1845".
  std::string Named(std::string_view label, std::string_view raw) const;
  // A link as a loss names it: FAMC @F2@.
  std::string LinkText(const GedcomLine& link) const;

  // The character set the record's values are written in.
  GedcomCharacterSet CharacterSet() const { return set_; }

 private:
  void AddDetail(Loss kind, const GedcomLine& line, LossTexts texts, int count);

  LossReport& report_;
  GedcomCharacterSet set_;
  std::string_view xref_;  // without its @ signs; empty when the record has none
};

}  // namespace kinreach::gedcom
