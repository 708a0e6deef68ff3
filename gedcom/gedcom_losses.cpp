/*
 * Tallies losses by kind and turns them into text for the person importing a file. The enum value
 * of a loss is the index both into the counters and into the table of wordings, so the two stay in
 * step. Losses come in through Add, or in bulk through Append from another report; Lines then
 * reads only the notes and counters, while DetailLines reads only the stored entries. A report
 * that keeps no details therefore still gives full Lines.
 */
#include "gedcom/gedcom_losses.h"

#include <algorithm>
#include <iterator>

namespace kinreach::gedcom {
namespace {

// The words after the count, for one and for more, and the reason a
// single loss of the kind gives.
struct LossWords {
  std::string_view one;
  std::string_view more;
  std::string_view reason;
};

// Rows stand in the order of the enumerators of Loss, since a kind's value picks its row. The
// assertion below checks only the number of rows, so a new kind needs its row at the matching
// position.
constexpr LossWords kLossWords[] = {
    {"name cut to 16 characters", "names cut to 16 characters", "longer than 16 characters"},
    {"place name cut to 16 characters", "place names cut to 16 characters", "longer than 16 characters"},
    {"given name dropped after the third", "given names dropped after the third", "a given name after the third"},
    {"further name of an individual dropped", "further names of individuals dropped",
     "a name after the individual's first"},
    {"title, prefix or suffix dropped beside the title kept",
     "titles, prefixes or suffixes dropped beside the title kept", "a title beside the one kept"},
    {"date that could not be packed", "dates that could not be packed", "not a date the database can hold"},
    {"event dropped (a second birth, christening, death or burial)",
     "events dropped (a second birth, christening, death or burial)", "an event after the first of its kind"},
    {"place cut to its last four levels", "places cut to their last four levels", "more than four levels"},
    {"family of parents dropped (an individual keeps the first)",
     "families of parents dropped (an individual keeps the first)", "a family of parents after the first"},
    {"partner dropped (a family's second HUSB or WIFE)", "partners dropped (a family's second HUSB or WIFE)",
     "a partner after the family's first of its kind"},
    {"link to a missing record dropped", "links to missing records dropped", "points to no record of the file"},
    {"child dropped from a family (the child has no FAMC to it)",
     "children dropped from families (the child has no FAMC to it)", "the child has no FAMC to this family"},
    {"family of parents dropped (it made an individual their own ancestor)",
     "families of parents dropped (each made an individual their own ancestor)",
     "makes the individual their own ancestor"},
    {"xref that an earlier record bears (links go to the earlier one)",
     "xrefs that earlier records bear (links go to the earlier ones)",
     "an earlier record bears this xref; links go to it"},
    {"control character in an xref id written as a blank", "control characters in xref ids written as blanks",
     "holds a control character"},
    {"NUL byte in a name or place written as a blank", "NUL bytes in names or places written as blanks",
     "holds a NUL byte"},
    {"letter replaced by its plain form", "letters replaced by their plain forms",
     "letters not in code page 437"},
    {"character not in code page 437 written as ?", "characters not in code page 437 written as ?",
     "characters not in code page 437"},
    {"CONC line dropped (GEDCOM 7 has none)", "CONC lines dropped (GEDCOM 7 has none)",
     "GEDCOM 7 has no CONC"},
};
static_assert(std::size(kLossWords) == kLossKinds, "words for each kind of loss");

const LossWords& WordsOf(Loss kind) { return kLossWords[static_cast<std::size_t>(kind)]; }

}  // namespace

LossReport LossReport::CountsOnly() {
  LossReport report;
  report.keepsDetails_ = false;
  return report;
}

// One call stores at most one entry, whatever its count: three letters changed in one name raise
// the counter by 3 but give a single detail line. A count of zero or less changes nothing.
void LossReport::Add(Loss kind, LossDetail detail, int count) {
  if (count <= 0) return;
  Add(kind, count);
  if (keepsDetails_) details_.push_back({kind, std::move(detail), count});
}

void LossReport::Append(LossReport&& later) {
  // Counters are summed even when either report keeps no details, so the totals stay complete.
  for (std::size_t kind = 0; kind < kLossKinds; ++kind) counts_[kind] += later.counts_[kind];
  std::move(later.notes_.begin(), later.notes_.end(), std::back_inserter(notes_));
  if (keepsDetails_) std::move(later.details_.begin(), later.details_.end(), std::back_inserter(details_));
  // The moved-from strings are still in the vectors of `later`, so it is cleared to be truly empty
  // and ready for use again.
  later.Clear();
}

std::vector<std::string> LossReport::Lines() const {
  std::vector<std::string> lines = notes_;
  for (std::size_t kind = 0; kind < kLossKinds; ++kind) {
    const int count = counts_[kind];
    if (count == 0) continue;
    // Exactly 1 takes the singular wording; kinds that never occurred were skipped above.
    const std::string_view words = count == 1 ? kLossWords[kind].one : kLossWords[kind].more;
    lines.push_back(std::to_string(count) + " " + std::string(words));
  }
  return lines;
}

std::vector<std::string> LossReport::DetailLines() const {
  // Pointers are sorted instead of entries, which leaves the report unchanged and copies no texts;
  // they hold because nothing is added to it meanwhile.
  std::vector<const Entry*> entries;
  for (const Entry& entry : details_) entries.push_back(&entry);
  // Entries can come in out of file order. The stable sort keeps losses of the same line in the
  // order they were added.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry* a, const Entry* b) { return a->detail.line < b->detail.line; });
  std::vector<std::string> lines;
  for (const Entry* entry : entries) {
    const LossDetail& detail = entry->detail;
    std::string line = "line " + std::to_string(detail.line) + " ";
    if (!detail.record.empty()) line += detail.record + " ";
    line += detail.lost + ": " + std::string(WordsOf(entry->kind).reason);
    line += detail.kept.empty() ? "; kept nothing" : "; kept as " + detail.kept;
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace kinreach::gedcom
