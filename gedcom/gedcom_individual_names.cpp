#include "gedcom/gedcom_individual_names.h"

#include <array>
#include <string_view>

#include "gedcom/gedcom_charset.h"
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

// A GIVN line may part its given names with commas as well as blanks.
constexpr char kGivenMark = ',';

constexpr std::size_t kGivenNames = 3;

void PutNameText(std::string& out, std::string_view raw, const GedcomLine& line, std::string_view label,
                 RecordLosses& losses) {
  PutEntryText(out, raw, line, label, Loss::NameCut, losses);
}

std::string_view RawChild(const Lines& lines, std::size_t parent, std::string_view tag) {
  const GedcomLine* child = FirstChildTagged(lines, parent, tag);
  return child == nullptr ? std::string_view() : platform::TrimBlanks(child->value);
}

// The given names of a name: the words of a text between blanks, or
// between blanks and commas.
struct GivenNames {
  std::string_view text;
  bool commas = false;
};

// The next word of `text` into `word`, `text` left after it; false at its end.
bool NextWord(std::string_view& text, bool commas, std::string_view& word) {
  const auto isMark = [commas](char c) { return platform::IsBlank(c) || (commas && c == kGivenMark); };
  std::size_t start = 0;
  while (start < text.size() && isMark(text[start])) ++start;
  if (start == text.size()) return false;
  std::size_t end = start + 1;
  while (end < text.size() && !isMark(text[end])) ++end;
  word = text.substr(start, end - start);
  text.remove_prefix(end);
  return true;
}

// The given names without the leading words of the prefix, which GEDCOM
// repeats there ("Lt. Joseph /Allen/" with NPFX "Lt.").
GivenNames WithoutPrefixWords(GivenNames given, std::string_view prefix) {
  GivenNames rest = given;
  bool any = false;
  for (std::string_view prefixWord, givenWord; NextWord(prefix, false, prefixWord);) {
    if (!NextWord(rest.text, rest.commas, givenWord) || givenWord != prefixWord) return given;
    any = true;
  }
  return any ? rest : given;
}

// The parts of a NAME line, in the file's bytes; when its value is empty,
// those of its GIVN, SURN and NSFX lines. `prefix` is that of its NPFX line.
struct NameParts {
  GivenNames given;
  std::string_view surname;
  std::string_view suffix;
  std::string_view prefix;
};

NameParts PartsOf(const Lines& lines, std::size_t nameLine) {
  NameParts parts;
  parts.prefix = RawChild(lines, nameLine, kPrefixTag);
  const GedcomName name = SplitGedcomName(lines[nameLine].value);
  parts.given.text = name.given;
  parts.surname = name.surname;
  parts.suffix = name.suffix;
  if (name.given.empty() && name.surname.empty() && name.suffix.empty()) {
    parts.given = {RawChild(lines, nameLine, kGivenTag), true};
    parts.surname = RawChild(lines, nameLine, kSurnameTag);
  }
  if (parts.suffix.empty()) parts.suffix = RawChild(lines, nameLine, kSuffixTag);
  parts.given = WithoutPrefixWords(parts.given, parts.prefix);
  return parts;
}

// A word of the name added to it as the file writes it, in UTF-8.
void AddShownWord(std::string_view word, GedcomCharacterSet set, std::string& shown) {
  if (!shown.empty()) shown += ' ';
  if (IsPlainText(word)) {
    shown += word;
  } else {
    shown += GedcomTextInUtf8(UnescapedText(word), set);
  }
}

// The given names, each the next of the name as the file writes it and
// the first three the individual's.
void PutGivenNames(GivenNames given, const GedcomLine& nameLine, RecordLosses& losses,
                   dbwriter::IndividualSpec& individual, std::string& shown) {
  constexpr std::string_view kLabel = "NAME given name";
  const std::array<std::string*, kGivenNames> fields = {&individual.given1, &individual.given2, &individual.given3};
  std::size_t i = 0;
  for (std::string_view word; NextWord(given.text, given.commas, word); ++i) {
    AddShownWord(word, losses.CharacterSet(), shown);
    if (i < kGivenNames) {
      PutNameText(*fields[i], word, nameLine, kLabel, losses);
    } else {
      losses.Lose(Loss::GivenNameDropped, nameLine, [&] { return losses.Named(kLabel, word); });
    }
  }
}

// The title is the first candidate that is not blank; the others are
// dropped. The candidates come in turn.
class TitleTaker {
 public:
  TitleTaker(RecordLosses& losses, dbwriter::IndividualSpec& individual) : losses_(losses), individual_(individual) {}

  void Offer(std::string_view raw, const GedcomLine& line, std::string_view label) {
    if (platform::TrimBlanks(raw).empty()) return;
    if (taken_) {
      losses_.Lose(Loss::TitleDropped, line, [&] { return losses_.Named(label, raw); });
    } else {
      PutNameText(individual_.title, raw, line, label, losses_);
      taken_ = true;
    }
  }

 private:
  RecordLosses& losses_;
  dbwriter::IndividualSpec& individual_;
  bool taken_ = false;
};

}  // namespace

void PutNamesAndTitle(const Lines& lines, std::size_t record, RecordLosses& losses,
                      dbwriter::IndividualSpec& individual, std::string& shownName) {
  for (std::string* text : {&individual.surname, &individual.given1, &individual.given2, &individual.given3,
                            &individual.title, &shownName}) {
    text->clear();
  }
  std::size_t firstName = 0;  // none: the record's own line is no NAME
  ForEachChildTagged(lines, record, kNameTag, [&](std::size_t child) {
    if (firstName == 0) {
      firstName = child;
    } else {
      losses.Lose(Loss::OtherNameDropped, lines[child], [&] { return losses.Named(kNameTag, lines[child].value); });
    }
  });
  NameParts name;
  if (firstName != 0) {
    const GedcomLine& nameLine = lines[firstName];
    name = PartsOf(lines, firstName);
    PutNameText(individual.surname, name.surname, nameLine, "NAME surname", losses);
    PutGivenNames(name.given, nameLine, losses, individual, shownName);
    // The name as the file writes it, without its slashes.
    for (const std::string_view part : {name.surname, name.suffix}) {
      if (!part.empty()) AddShownWord(part, losses.CharacterSet(), shownName);
    }
  }
  TitleTaker title(losses, individual);
  ForEachChildTagged(lines, record, kTitleTag, [&](std::size_t child) {
    title.Offer(lines[child].value, lines[child], kTitleTag);
  });
  if (firstName != 0) {
    const GedcomLine& nameLine = lines[firstName];
    const GedcomLine* prefixLine = FirstChildTagged(lines, firstName, kPrefixTag);
    title.Offer(name.prefix, prefixLine == nullptr ? nameLine : *prefixLine, "NAME prefix");
    title.Offer(name.suffix, nameLine, "NAME suffix");
  }
}

}  // namespace kinreach::gedcom
