#include "gedcom/gedcom_individual_names.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "gedcom/gedcom_names.h"
#include "gedcom/gedcom_record_text.h"
#include "platform/text_blanks.h"

namespace kinreach::gedcom {
namespace {

using Lines = std::vector<GedcomLine>;

constexpr std::string_view kNameTag = "NAME";     // a personal name
constexpr std::string_view kGivenTag = "GIVN";    // the given names of a NAME
constexpr std::string_view kSurnameTag = "SURN";  // the surname of a NAME
constexpr std::string_view kPrefixTag = "NPFX";   // the prefix of a NAME
constexpr std::string_view kSuffixTag = "NSFX";   // the suffix of a NAME
constexpr std::string_view kTitleTag = "TITL";    // a title

constexpr std::size_t kGivenNames = 3;

std::string NameText(std::string_view raw, const GedcomLine& line, std::string_view label, RecordLosses& losses) {
  return EntryText(raw, line, label, Loss::NameCut, losses);
}

std::string RawChild(const Lines& lines, std::size_t parent, std::string_view tag) {
  const GedcomLine* child = FirstChildTagged(lines, parent, tag);
  return child == nullptr ? std::string() : std::string(platform::TrimBlanks(child->value));
}

// The given words without the leading words of the prefix, which GEDCOM
// repeats there ("Lt. Joseph /Allen/" with NPFX "Lt.").
void DropPrefixWords(std::vector<std::string>& given, const std::vector<std::string>& prefix) {
  if (prefix.empty() || prefix.size() > given.size() || !std::equal(prefix.begin(), prefix.end(), given.begin())) {
    return;
  }
  given.erase(given.begin(), given.begin() + static_cast<std::ptrdiff_t>(prefix.size()));
}

// The parts of a NAME line, in the file's bytes; when its value is empty,
// those of its GIVN, SURN and NSFX lines. `prefix` is that of its NPFX line.
GedcomName NameParts(const Lines& lines, std::size_t nameLine, std::string& prefix) {
  prefix = RawChild(lines, nameLine, kPrefixTag);
  GedcomName name = SplitGedcomName(lines[nameLine].value);
  if (name.given.empty() && name.surname.empty() && name.suffix.empty()) {
    std::string given = RawChild(lines, nameLine, kGivenTag);
    std::replace(given.begin(), given.end(), ',', ' ');
    name.given = platform::SplitAtBlanks(given);
    name.surname = RawChild(lines, nameLine, kSurnameTag);
  }
  if (name.suffix.empty()) name.suffix = RawChild(lines, nameLine, kSuffixTag);
  DropPrefixWords(name.given, platform::SplitAtBlanks(prefix));
  return name;
}

// The name as the file writes it, without its slashes.
std::string ShownName(const GedcomName& name, GedcomCharacterSet set) {
  std::string shown;
  const auto add = [&](const std::string& word) {
    const bool first = shown.empty();
    const std::string text = GedcomTextInUtf8(UnescapedText(word), set);
    if (!first) shown += ' ';
    shown += text;
  };
  for (const std::string& word : name.given) add(word);
  for (const std::string* part : {&name.surname, &name.suffix}) {
    if (!part->empty()) add(*part);
  }
  return shown;
}

void PutGivenNames(const std::vector<std::string>& given, const GedcomLine& nameLine, RecordLosses& losses,
                   dbwriter::IndividualSpec& individual) {
  constexpr std::string_view kLabel = "NAME given name";
  const std::array<std::string*, kGivenNames> fields = {&individual.given1, &individual.given2, &individual.given3};
  for (std::size_t i = 0; i < given.size(); ++i) {
    if (i < kGivenNames) {
      *fields[i] = NameText(given[i], nameLine, kLabel, losses);
    } else {
      losses.Lose(Loss::GivenNameDropped, nameLine, std::string(kLabel) + " " + losses.Quoted(given[i]));
    }
  }
}

// One title candidate and where it stands; its text outlives it.
struct TitleCandidate {
  std::string_view raw;
  const GedcomLine* line;
  std::string_view label;
};

// The title is the first candidate that is not blank; the others are dropped.
void PutTitle(const std::vector<TitleCandidate>& candidates, RecordLosses& losses,
              dbwriter::IndividualSpec& individual) {
  bool taken = false;
  for (const TitleCandidate& candidate : candidates) {
    if (platform::TrimBlanks(candidate.raw).empty()) continue;
    if (taken) {
      losses.Lose(Loss::TitleDropped, *candidate.line, std::string(candidate.label) + " " + losses.Quoted(candidate.raw));
    } else {
      individual.title = NameText(candidate.raw, *candidate.line, candidate.label, losses);
      taken = true;
    }
  }
}

}  // namespace

std::string PutNamesAndTitle(const Lines& lines, std::size_t record, RecordLosses& losses,
                             dbwriter::IndividualSpec& individual) {
  std::vector<TitleCandidate> titles;
  std::size_t firstName = 0;  // none: the record's own line is no NAME
  ForEachChild(lines, record, [&](std::size_t child) {
    const GedcomLine& line = lines[child];
    if (TagIs(line.tag, kTitleTag)) titles.push_back({line.value, &line, kTitleTag});
    if (!TagIs(line.tag, kNameTag)) return;
    if (firstName == 0) {
      firstName = child;
    } else {
      losses.Lose(Loss::OtherNameDropped, line, "NAME " + losses.Quoted(line.value));
    }
  });
  std::string shownName;
  // The texts the title candidates view.
  std::string prefix;
  GedcomName name;
  if (firstName != 0) {
    const GedcomLine& nameLine = lines[firstName];
    name = NameParts(lines, firstName, prefix);
    shownName = ShownName(name, losses.CharacterSet());
    individual.surname = NameText(name.surname, nameLine, "NAME surname", losses);
    PutGivenNames(name.given, nameLine, losses, individual);
    const GedcomLine* prefixLine = FirstChildTagged(lines, firstName, kPrefixTag);
    titles.push_back({prefix, prefixLine == nullptr ? &nameLine : prefixLine, "NAME prefix"});
    titles.push_back({name.suffix, &nameLine, "NAME suffix"});
  }
  PutTitle(titles, losses, individual);
  return shownName;
}

}  // namespace kinreach::gedcom
