#include "tools/gedcom_import.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/letter_case.h"
#include "tools/gedcom_charset.h"
#include "tools/gedcom_dates.h"
#include "tools/gedcom_letters.h"
#include "tools/gedcom_lines.h"
#include "tools/gedcom_names.h"
#include "tools/gedcom_numbers.h"
#include "tools/gedcom_places.h"
#include "tools/gedcom_text.h"
#include "tools/name_tree.h"

namespace kinreach::tools {
namespace {

using Lines = std::vector<GedcomLine>;

// The tags read; every other tag is passed over.
constexpr std::string_view kIndividualTag = "INDI";    // an individual record
constexpr std::string_view kFamilyTag = "FAM";         // a family record
constexpr std::string_view kCharacterSetTag = "CHAR";  // the header's character set
constexpr std::string_view kRinTag = "RIN";            // a record's number
constexpr std::string_view kReferenceTag = "REFN";     // a record's reference number
constexpr std::string_view kHusbandTag = "HUSB";       // a family's husband
constexpr std::string_view kWifeTag = "WIFE";          // a family's wife
constexpr std::string_view kChildTag = "CHIL";         // a family's child
constexpr std::string_view kParentsTag = "FAMC";       // an individual's family of parents
constexpr std::string_view kNameTag = "NAME";          // a personal name
constexpr std::string_view kGivenTag = "GIVN";         // the given names of a NAME
constexpr std::string_view kSurnameTag = "SURN";       // the surname of a NAME
constexpr std::string_view kPrefixTag = "NPFX";        // the prefix of a NAME
constexpr std::string_view kSuffixTag = "NSFX";        // the suffix of a NAME
constexpr std::string_view kTitleTag = "TITL";         // a title
constexpr std::string_view kSexTag = "SEX";            // the sex
constexpr std::string_view kDateTag = "DATE";          // an event's date
constexpr std::string_view kPlaceTag = "PLAC";         // an event's place
constexpr std::string_view kBirthTag = "BIRT";         // a birth
constexpr std::string_view kChristeningTag = "CHR";    // a christening
constexpr std::string_view kBaptismTag = "BAPM";       // a baptism
constexpr std::string_view kDeathTag = "DEAT";         // a death
constexpr std::string_view kBurialTag = "BURI";        // a burial

constexpr std::array<std::string_view, 2> kUtf16Marks = {"\xFF\xFE", "\xFE\xFF"};
constexpr std::size_t kGivenNames = 3;
constexpr char kPlaceLevelMark = ',';

// The tags that fill one event of the individual record; where there is
// none of the first, the second stands in (a baptism for the christening).
struct EventSlot {
  std::array<std::string_view, 2> tags;
  EventSpec IndividualSpec::*event;
};

constexpr std::array<EventSlot, 4> kEventSlots = {{
    {{kBirthTag, {}}, &IndividualSpec::birth},
    {{kChristeningTag, kBaptismTag}, &IndividualSpec::christening},
    {{kDeathTag, {}}, &IndividualSpec::death},
    {{kBurialTag, {}}, &IndividualSpec::burial},
}};

// The level-0 records of one kind, in file order.
struct RecordSet {
  std::string_view kind;                                // for messages
  std::vector<std::size_t> lines;                       // the record's line
  std::unordered_map<std::string, std::size_t> byXref;  // xref -> position in `lines`
};

std::vector<std::size_t> Children(const Lines& lines, std::size_t parent, std::string_view tag) {
  std::vector<std::size_t> found;
  ForEachChild(lines, parent, [&](std::size_t child) {
    if (lines[child].tag == tag) found.push_back(child);
  });
  return found;
}

const GedcomLine* FirstChild(const Lines& lines, std::size_t parent, std::string_view tag) {
  const GedcomLine* first = nullptr;
  ForEachChild(lines, parent, [&](std::size_t child) {
    if (first == nullptr && lines[child].tag == tag) first = &lines[child];
  });
  return first;
}

std::string LineLabel(const GedcomLine& line) { return "line " + std::to_string(line.lineNumber) + ": "; }

// The file's character set: a byte order mark makes it UTF-8; otherwise
// HEAD.CHAR names it, and without one it is UTF-8.
bool CharacterSetOf(const Lines& lines, bool byteOrderMark, GedcomCharacterSet& set, std::string& error) {
  set = GedcomCharacterSet::Utf8;
  const GedcomLine* declared = FirstChild(lines, 0, kCharacterSetTag);
  if (byteOrderMark || declared == nullptr || CharacterSetNamed(declared->value, set)) return true;
  error = LineLabel(*declared) + "character set \"" + std::string(TrimBlanks(declared->value)) +
          "\" is not one of ANSEL, UTF-8, ANSI, IBMPC and ASCII";
  return false;
}

bool CheckRecordCount(const RecordSet& set, std::string& error) {
  if (set.lines.size() <= static_cast<std::size_t>(kMaxRecordNumber)) return true;
  error = "the file holds " + std::to_string(set.lines.size()) + " " + std::string(set.kind) +
          " records; a database holds at most " + std::to_string(kMaxRecordNumber);
  return false;
}

// The INDI and FAM records, and a check that no xref stands on two records.
bool CollectRecords(const Lines& lines, RecordSet& individuals, RecordSet& families, std::string& error) {
  std::unordered_map<std::string, int> xrefLines;
  for (std::size_t i = 0; i < lines.size(); i = lines[i].end) {
    const GedcomLine& line = lines[i];
    if (!line.xref.empty()) {
      const auto [earlier, fresh] = xrefLines.emplace(line.xref, line.lineNumber);
      if (!fresh) {
        error = LineLabel(line) + "@" + std::string(line.xref) + "@ already stands on line " +
                std::to_string(earlier->second);
        return false;
      }
    }
    RecordSet* set = line.tag == kIndividualTag ? &individuals : line.tag == kFamilyTag ? &families : nullptr;
    if (set == nullptr) continue;
    if (!line.xref.empty()) set->byXref.emplace(line.xref, set->lines.size());
    set->lines.push_back(i);
  }
  return CheckRecordCount(individuals, error) && CheckRecordCount(families, error);
}

// The value of each record's first RIN, or its first REFN.
std::vector<std::string> NumberTags(const Lines& lines, const RecordSet& set) {
  std::vector<std::string> values;
  values.reserve(set.lines.size());
  for (const std::size_t record : set.lines) {
    const GedcomLine* tag = FirstChild(lines, record, kRinTag);
    if (tag == nullptr) tag = FirstChild(lines, record, kReferenceTag);
    values.emplace_back(tag == nullptr ? std::string_view() : tag->value);
  }
  return values;
}

void AddDistinct(std::vector<std::size_t>& list, std::size_t item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

std::string Unescaped(std::string_view raw) {
  std::string text(raw);
  for (std::size_t at = text.find("@@"); at != text.npos; at = text.find("@@", at + 1)) text.erase(at, 1);
  return text;
}

char SexCode(std::string_view value) {
  const std::string code = platform::InAsciiCapitals(TrimBlanks(value).substr(0, 1));
  return code == "M" || code == "F" ? code[0] : ' ';
}

bool HasContent(const Lines& lines, std::size_t event) {
  bool content = false;
  ForEachChild(lines, event, [&](std::size_t child) {
    const GedcomLine& line = lines[child];
    if ((line.tag == kDateTag || line.tag == kPlaceTag) && !TrimBlanks(line.value).empty()) content = true;
  });
  return content;
}

// The given words without the leading words of the prefix, which GEDCOM
// repeats there ("Lt. Joseph /Allen/" with NPFX "Lt.").
void DropPrefixWords(std::vector<std::string>& given, const std::vector<std::string>& prefix) {
  if (prefix.empty() || prefix.size() > given.size() || !std::equal(prefix.begin(), prefix.end(), given.begin())) {
    return;
  }
  given.erase(given.begin(), given.begin() + static_cast<std::ptrdiff_t>(prefix.size()));
}

class Importer {
 public:
  Importer(const Lines& lines, GedcomCharacterSet set, GedcomImport& result)
      : lines_(lines), set_(set), result_(result), losses_(result.losses) {}

  bool Run(std::string& error) {
    if (!CollectRecords(lines_, individuals_, families_, error)) return false;
    rins_ = NumberRecords(NumberTags(lines_, individuals_));
    marriageNumbers_ = NumberRecords(NumberTags(lines_, families_));
    result_.rinsFromTags = rins_.fromTags;
    childFamilies_.assign(individuals_.lines.size(), {});
    for (std::size_t family = 0; family < families_.lines.size(); ++family) {
      if (!AddMarriage(family, error)) return false;
    }
    for (std::size_t person = 0; person < individuals_.lines.size(); ++person) {
      if (!AddIndividual(person, error)) return false;
    }
    return true;
  }

 private:
  // --- links between the records
  bool Resolve(const RecordSet& set, const GedcomLine& link, std::size_t& position, std::string& error) const {
    const auto found = set.byXref.find(std::string(PointerIn(link.value)));
    if (found != set.byXref.end()) {
      position = found->second;
      return true;
    }
    error = LineLabel(link) + std::string(link.tag) + " " + std::string(TrimBlanks(link.value)) + " points to no " +
            std::string(set.kind) + " record of the file";
    return false;
  }

  // The RIN of the first HUSB or WIFE, 0 for none; every link is checked.
  bool Partner(std::size_t family, std::string_view tag, std::int32_t& rin, std::string& error) {
    const std::vector<std::size_t> links = Children(lines_, family, tag);
    rin = 0;
    for (std::size_t i = 0; i < links.size(); ++i) {
      std::size_t person = 0;
      if (!Resolve(individuals_, lines_[links[i]], person, error)) return false;
      if (i == 0) rin = rins_.numbers[person];
    }
    if (links.size() > 1) losses_.Add(Loss::PartnerDropped, static_cast<int>(links.size() - 1));
    return true;
  }

  bool AddMarriage(std::size_t family, std::string& error) {
    const std::size_t line = families_.lines[family];
    MarriageSpec marriage;
    marriage.number = static_cast<std::int16_t>(marriageNumbers_.numbers[family]);
    if (!Partner(line, kHusbandTag, marriage.firstPartner, error) ||
        !Partner(line, kWifeTag, marriage.secondPartner, error)) {
      return false;
    }
    for (const std::size_t child : Children(lines_, line, kChildTag)) {
      std::size_t person = 0;
      if (!Resolve(individuals_, lines_[child], person, error)) return false;
      AddDistinct(childFamilies_[person], family);
    }
    result_.database.marriages.push_back(marriage);
    return true;
  }

  // The first FAMC; without one, the first family that names the
  // individual as its CHIL.
  bool PutParents(std::size_t person, std::size_t line, IndividualSpec& spec, std::string& error) {
    std::vector<std::size_t> parentFamilies;
    for (const std::size_t link : Children(lines_, line, kParentsTag)) {
      std::size_t family = 0;
      if (!Resolve(families_, lines_[link], family, error)) return false;
      AddDistinct(parentFamilies, family);
    }
    for (const std::size_t family : childFamilies_[person]) AddDistinct(parentFamilies, family);
    if (parentFamilies.empty()) return true;
    spec.parentMarriage = static_cast<std::int16_t>(marriageNumbers_.numbers[parentFamilies.front()]);
    losses_.Add(Loss::ParentsDropped, static_cast<int>(parentFamilies.size() - 1));
    return true;
  }

  // --- texts
  // A value's bytes in code page 437, trimmed; the letters changed on the
  // way are counted. Only what goes into the database is converted, so
  // only its letters are counted.
  std::string Text(std::string_view raw) {
    LetterChanges changes;
    const std::string cp437 = Cp437Letters(DecodeGedcomText(Unescaped(raw), set_), changes);
    losses_.Add(Loss::LetterPlain, changes.plain);
    losses_.Add(Loss::CharacterUnknown, changes.unknown);
    return std::string(TrimBlanks(cp437));
  }

  // A text cut to what a name entry holds.
  std::string Fitted(std::string text, Loss kind) {
    if (text.size() <= kMaxNameTextLength) return text;
    losses_.Add(kind);
    return std::string(TrimBlanks(std::string_view(text).substr(0, kMaxNameTextLength)));
  }

  std::string NameText(std::string_view raw) { return Fitted(Text(raw), Loss::NameCut); }

  // --- names
  // The parts of a NAME line, in the file's bytes; when its value is empty,
  // those of its GIVN, SURN and NSFX lines. `prefix` is that of its NPFX line.
  GedcomName NameParts(std::size_t nameLine, std::string& prefix) const {
    prefix = RawChild(nameLine, kPrefixTag);
    GedcomName name = SplitGedcomName(lines_[nameLine].value);
    if (name.given.empty() && name.surname.empty() && name.suffix.empty()) {
      std::string given = RawChild(nameLine, kGivenTag);
      std::replace(given.begin(), given.end(), ',', ' ');
      name.given = SplitAtBlanks(given);
      name.surname = RawChild(nameLine, kSurnameTag);
    }
    if (name.suffix.empty()) name.suffix = RawChild(nameLine, kSuffixTag);
    DropPrefixWords(name.given, SplitAtBlanks(prefix));
    return name;
  }

  std::string RawChild(std::size_t parent, std::string_view tag) const {
    const GedcomLine* child = FirstChild(lines_, parent, tag);
    return child == nullptr ? std::string() : std::string(TrimBlanks(child->value));
  }

  void PutGivenNames(const std::vector<std::string>& given, IndividualSpec& spec) {
    std::array<std::string*, kGivenNames> fields = {&spec.given1, &spec.given2, &spec.given3};
    for (std::size_t i = 0; i < given.size() && i < kGivenNames; ++i) *fields[i] = NameText(given[i]);
    if (given.size() > kGivenNames) losses_.Add(Loss::GivenNameDropped, static_cast<int>(given.size() - kGivenNames));
  }

  // The title is the first of the TITL lines, the name's prefix and its
  // suffix; the others are counted as dropped.
  void PutTitle(const std::vector<std::string>& candidates, IndividualSpec& spec) {
    bool taken = false;
    for (const std::string& candidate : candidates) {
      if (TrimBlanks(candidate).empty()) continue;
      if (taken) {
        losses_.Add(Loss::TitleDropped);
      } else {
        spec.title = NameText(candidate);
        taken = true;
      }
    }
  }

  void PutNames(std::size_t line, IndividualSpec& spec) {
    std::vector<std::string> titles;
    for (const std::size_t title : Children(lines_, line, kTitleTag)) titles.emplace_back(lines_[title].value);
    const std::vector<std::size_t> names = Children(lines_, line, kNameTag);
    if (!names.empty()) {
      std::string prefix;
      GedcomName name = NameParts(names.front(), prefix);
      spec.surname = NameText(name.surname);
      PutGivenNames(name.given, spec);
      titles.push_back(std::move(prefix));
      titles.push_back(std::move(name.suffix));
      losses_.Add(Loss::OtherNameDropped, static_cast<int>(names.size() - 1));
    }
    PutTitle(titles, spec);
  }

  // --- events
  std::string Place(std::string_view raw) {
    const GedcomPlace place = SplitGedcomPlace(raw);
    if (place.cut) losses_.Add(Loss::PlaceLevelsCut);
    std::string joined;
    std::size_t used = place.levels.size();
    while (used > 0 && place.levels[used - 1].empty()) --used;
    for (std::size_t level = 0; level < used; ++level) {
      if (level > 0) joined += kPlaceLevelMark;
      joined += Fitted(Text(place.levels[level]), Loss::PlaceNameCut);
    }
    return joined;
  }

  EventSpec Event(std::size_t line) {
    EventSpec event;
    if (const GedcomLine* date = FirstChild(lines_, line, kDateTag)) {
      if (!GedcomDateToTyped(date->value, event.date)) losses_.Add(Loss::DateNotPacked);
    }
    if (const GedcomLine* place = FirstChild(lines_, line, kPlaceTag)) event.place = Place(place->value);
    return event;
  }

  // Each event from the first of its lines that holds a date or a place.
  void PutEvents(std::size_t line, IndividualSpec& spec) {
    for (const EventSlot& slot : kEventSlots) {
      std::optional<std::size_t> chosen;
      int withContent = 0;
      for (const std::string_view tag : slot.tags) {
        if (tag.empty()) continue;
        for (const std::size_t event : Children(lines_, line, tag)) {
          if (!HasContent(lines_, event)) continue;
          ++withContent;
          if (!chosen) chosen = event;
        }
      }
      if (chosen) spec.*slot.event = Event(*chosen);
      if (withContent > 1) losses_.Add(Loss::EventDropped, withContent - 1);
    }
  }

  bool AddIndividual(std::size_t person, std::string& error) {
    const std::size_t line = individuals_.lines[person];
    IndividualSpec spec;
    spec.rin = rins_.numbers[person];
    if (!PutParents(person, line, spec, error)) return false;
    PutNames(line, spec);
    if (const GedcomLine* sex = FirstChild(lines_, line, kSexTag)) spec.sex = SexCode(sex->value);
    PutEvents(line, spec);
    result_.individualIds.push_back({std::string(lines_[line].xref), spec.rin});
    result_.database.individuals.push_back(std::move(spec));
    return true;
  }

  const Lines& lines_;
  const GedcomCharacterSet set_;
  GedcomImport& result_;
  LossReport& losses_;
  RecordSet individuals_{kIndividualTag, {}, {}};
  RecordSet families_{kFamilyTag, {}, {}};
  RecordNumbers rins_;
  RecordNumbers marriageNumbers_;
  std::vector<std::vector<std::size_t>> childFamilies_;  // per individual, the families naming it as CHIL
};

}  // namespace

bool ImportGedcom(std::string_view bytes, GedcomImport& result, std::string& error) {
  result = GedcomImport{};
  for (const std::string_view mark : kUtf16Marks) {
    if (bytes.starts_with(mark)) {
      error = "the file is in UTF-16, which is not read; save it as UTF-8";
      return false;
    }
  }
  const bool byteOrderMark = bytes.starts_with(kUtf8ByteOrderMark);
  if (byteOrderMark) bytes.remove_prefix(kUtf8ByteOrderMark.size());
  GedcomFile file;
  if (!ReadGedcomLines(bytes, file, error)) return false;
  GedcomCharacterSet set = GedcomCharacterSet::Utf8;
  if (!CharacterSetOf(file.lines, byteOrderMark, set, error)) return false;
  return Importer(file.lines, set, result).Run(error);
}

}  // namespace kinreach::tools
