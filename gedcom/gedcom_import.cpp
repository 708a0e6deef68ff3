#include "gedcom/gedcom_import.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>
#include <vector>

#include "dbwriter/name_tree.h"
#include "gedcom/gedcom_charset.h"
#include "gedcom/gedcom_dates.h"
#include "gedcom/gedcom_letters.h"
#include "gedcom/gedcom_lines.h"
#include "gedcom/gedcom_names.h"
#include "gedcom/gedcom_numbers.h"
#include "gedcom/gedcom_places.h"
#include "platform/cp437.h"
#include "platform/letter_case.h"
#include "platform/text_blanks.h"

namespace kinreach::gedcom {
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
  dbwriter::EventSpec dbwriter::IndividualSpec::*event;
};

constexpr std::array<EventSlot, 4> kEventSlots = {{
    {{kBirthTag, {}}, &dbwriter::IndividualSpec::birth},
    {{kChristeningTag, kBaptismTag}, &dbwriter::IndividualSpec::christening},
    {{kDeathTag, {}}, &dbwriter::IndividualSpec::death},
    {{kBurialTag, {}}, &dbwriter::IndividualSpec::burial},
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
  error = LineLabel(*declared) + "character set \"" + std::string(platform::TrimBlanks(declared->value)) +
          "\" is not one of ANSEL, UTF-8, ANSI, IBMPC and ASCII";
  return false;
}

bool CheckRecordCount(const RecordSet& set, std::string& error) {
  if (set.lines.size() <= static_cast<std::size_t>(kMaxRecordNumber)) return true;
  error = "the file holds " + std::to_string(set.lines.size()) + " " + std::string(set.kind) +
          " records; a database holds at most " + std::to_string(kMaxRecordNumber);
  return false;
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

std::vector<std::string> Xrefs(const Lines& lines, const RecordSet& set) {
  std::vector<std::string> xrefs;
  xrefs.reserve(set.lines.size());
  for (const std::size_t record : set.lines) xrefs.emplace_back(lines[record].xref);
  return xrefs;
}

std::string Unescaped(std::string_view raw) {
  std::string text(raw);
  for (std::size_t at = text.find("@@"); at != text.npos; at = text.find("@@", at + 1)) text.erase(at, 1);
  return text;
}

char SexCode(std::string_view value) {
  const std::string code = platform::InAsciiCapitals(platform::TrimBlanks(value).substr(0, 1));
  return code == "M" || code == "F" ? code[0] : ' ';
}

bool HasContent(const Lines& lines, std::size_t event) {
  bool content = false;
  ForEachChild(lines, event, [&](std::size_t child) {
    const GedcomLine& line = lines[child];
    if ((line.tag == kDateTag || line.tag == kPlaceTag) && !platform::TrimBlanks(line.value).empty()) content = true;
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

// A control character as it is written in C, so that a report line stays
// one line and shows what the file holds.
void AppendShown(std::string& out, char32_t c) {
  constexpr std::string_view kHex = "0123456789ABCDEF";
  switch (c) {
    case U'\0': out += "\\0"; return;
    case U'\t': out += "\\t"; return;
    case U'\n': out += "\\n"; return;
    case U'\r': out += "\\r"; return;
    default: break;
  }
  if (c < U' ' || c == U'\x7F') {
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 0xF];
    return;
  }
  platform::AppendUtf8(out, c);
}

// A place's levels as a person writes them, from the joined levels of the
// database ("Leeds,Yorkshire" as "Leeds, Yorkshire"), in UTF-8.
std::string ShownPlace(std::string_view joined) {
  std::string shown;
  for (const char c : joined) shown += c == kPlaceLevelMark ? std::string(", ") : std::string(1, c);
  return platform::Cp437ToUtf8(shown);
}

// One title candidate and where it stands.
struct TitleCandidate {
  std::string raw;
  const GedcomLine* line;
  std::string label;
};

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

class Importer {
 public:
  Importer(const Lines& lines, GedcomCharacterSet set, GedcomImport& result)
      : lines_(lines), set_(set), result_(result), losses_(result.losses) {}

  bool Run(std::string& error) {
    CollectRecords();
    if (!CheckRecordCount(individuals_, error) || !CheckRecordCount(families_, error)) return false;
    rins_ = NumberRecords(NumberTags(lines_, individuals_), Xrefs(lines_, individuals_));
    marriageNumbers_ = NumberRecords(NumberTags(lines_, families_), Xrefs(lines_, families_));
    result_.rinRule = rins_.rule;
    const std::size_t people = individuals_.lines.size();
    parentLinks_.assign(people, {});
    parentFamily_.assign(people, kNone);
    for (std::size_t person = 0; person < people; ++person) ReadParentLinks(person);
    partners_.assign(families_.lines.size(), {kNone, kNone});
    for (std::size_t family = 0; family < families_.lines.size(); ++family) AddMarriage(family);
    for (std::size_t person = 0; person < people; ++person) ChooseParents(person);
    BreakAncestorLoops();
    for (std::size_t person = 0; person < people; ++person) AddIndividual(person);
    return true;
  }

 private:
  // --- the losses, each with where it stood
  void Lose(Loss kind, const GedcomLine& line, std::string lost, std::string kept = {}, int count = 1) {
    const std::string_view xref = lines_[record_].xref;
    losses_.Add(kind, {line.lineNumber, xref.empty() ? std::string() : "@" + std::string(xref) + "@",
                       std::move(lost), std::move(kept)},
                count);
  }

  // A value of the file in UTF-8, its control characters shown.
  std::string Shown(std::string_view raw) const {
    std::string shown;
    for (const char32_t c : DecodeGedcomText(raw, set_)) AppendShown(shown, c);
    return shown;
  }
  std::string Quoted(std::string_view raw) const { return "\"" + Shown(raw) + "\""; }
  std::string LinkText(const GedcomLine& link) const {
    return std::string(link.tag) + " " + Shown(platform::TrimBlanks(link.value));
  }

  // --- the records, and an xref borne by two of them
  void CollectRecords() {
    std::unordered_map<std::string_view, std::size_t> firstLine;
    for (std::size_t i = 0; i < lines_.size(); i = lines_[i].end) {
      const GedcomLine& line = lines_[i];
      RecordSet* set = line.tag == kIndividualTag ? &individuals_ : line.tag == kFamilyTag ? &families_ : nullptr;
      if (!line.xref.empty() && !firstLine.emplace(line.xref, i).second) {
        record_ = i;
        Lose(Loss::XrefRepeated, line, std::string(line.tag), "a record no link reaches");
        if (set != nullptr) set->lines.push_back(i);
        continue;
      }
      if (set == nullptr) continue;
      if (!line.xref.empty()) set->byXref.emplace(line.xref, set->lines.size());
      set->lines.push_back(i);
    }
  }

  // --- links between the records
  // The record a link points to; a link to no record of the set is dropped.
  std::size_t Resolve(const RecordSet& set, const GedcomLine& link) {
    const auto found = set.byXref.find(std::string(PointerIn(link.value)));
    if (found != set.byXref.end()) return found->second;
    Lose(Loss::LinkBroken, link, LinkText(link));
    return kNone;
  }

  // The families each individual's FAMC lines name, in order.
  void ReadParentLinks(std::size_t person) {
    record_ = individuals_.lines[person];
    for (const std::size_t link : Children(lines_, record_, kParentsTag)) {
      const std::size_t family = Resolve(families_, lines_[link]);
      if (family == kNone) continue;
      std::vector<ParentLink>& links = parentLinks_[person];
      if (std::none_of(links.begin(), links.end(), [&](const ParentLink& l) { return l.family == family; })) {
        links.push_back({family, link});
      }
    }
  }

  bool NamesAsParents(std::size_t person, std::size_t family) const {
    const std::vector<ParentLink>& links = parentLinks_[person];
    return std::any_of(links.begin(), links.end(), [&](const ParentLink& l) { return l.family == family; });
  }

  // The first HUSB or WIFE that points to an individual; kNone for none.
  std::size_t Partner(std::size_t family, std::string_view tag) {
    std::size_t first = kNone;
    for (const std::size_t link : Children(lines_, family, tag)) {
      const std::size_t person = Resolve(individuals_, lines_[link]);
      if (person == kNone) continue;
      if (first == kNone) {
        first = person;
      } else {
        Lose(Loss::PartnerDropped, lines_[link], LinkText(lines_[link]));
      }
    }
    return first;
  }

  // A CHIL stands only beside the child's own FAMC to the family, which
  // alone makes the family the child's parents.
  void AddMarriage(std::size_t family) {
    record_ = families_.lines[family];
    dbwriter::MarriageSpec marriage;
    marriage.number = static_cast<std::int16_t>(marriageNumbers_.numbers[family]);
    partners_[family] = {Partner(record_, kHusbandTag), Partner(record_, kWifeTag)};
    marriage.firstPartner = partners_[family][0] == kNone ? 0 : rins_.numbers[partners_[family][0]];
    marriage.secondPartner = partners_[family][1] == kNone ? 0 : rins_.numbers[partners_[family][1]];
    for (const std::size_t child : Children(lines_, record_, kChildTag)) {
      const std::size_t person = Resolve(individuals_, lines_[child]);
      if (person != kNone && !NamesAsParents(person, family)) {
        Lose(Loss::ChildUnlinked, lines_[child], LinkText(lines_[child]));
      }
    }
    result_.database.marriages.push_back(marriage);
  }

  // The family of the first FAMC; the others are dropped.
  void ChooseParents(std::size_t person) {
    record_ = individuals_.lines[person];
    const std::vector<ParentLink>& links = parentLinks_[person];
    if (links.empty()) return;
    parentFamily_[person] = links.front().family;
    for (std::size_t i = 1; i < links.size(); ++i) {
      Lose(Loss::ParentsDropped, lines_[links[i].line], LinkText(lines_[links[i].line]));
    }
  }

  // Walks each individual's ancestry depth first; a parent met again while
  // its own ancestry is still being walked closes a loop, and the FAMC that
  // led to it is dropped. What stays has no individual among their own
  // ancestors.
  void BreakAncestorLoops() {
    enum class Walk : char { New, Open, Done };
    std::vector<Walk> walk(parentFamily_.size(), Walk::New);
    struct Step {
      std::size_t person;
      std::size_t nextParent;  // 0 the first partner, 1 the second, 2 none left
    };
    std::vector<Step> path;
    for (std::size_t root = 0; root < walk.size(); ++root) {
      if (walk[root] != Walk::New) continue;
      walk[root] = Walk::Open;
      path.push_back({root, 0});
      while (!path.empty()) {
        Step& step = path.back();
        const std::size_t person = step.person;
        std::size_t parent = kNone;
        while (parent == kNone && parentFamily_[person] != kNone && step.nextParent < 2) {
          parent = partners_[parentFamily_[person]][step.nextParent++];
        }
        if (parent == kNone) {
          walk[person] = Walk::Done;
          path.pop_back();
        } else if (walk[parent] == Walk::Open) {
          DropLoopingParents(person);
        } else if (walk[parent] == Walk::New) {
          walk[parent] = Walk::Open;
          path.push_back({parent, 0});
        }
      }
    }
  }

  void DropLoopingParents(std::size_t person) {
    record_ = individuals_.lines[person];
    const std::vector<ParentLink>& links = parentLinks_[person];
    const auto link = std::find_if(links.begin(), links.end(),
                                   [&](const ParentLink& l) { return l.family == parentFamily_[person]; });
    Lose(Loss::AncestorLoop, lines_[link->line], LinkText(lines_[link->line]));
    parentFamily_[person] = kNone;
  }

  // --- texts
  // A value's bytes in code page 437, trimmed; the letters changed on the
  // way are counted. Only what goes into the database is converted, so
  // only its letters are counted. `label` says where the value stands.
  std::string Text(std::string_view raw, const GedcomLine& line, std::string_view label) {
    LetterChanges changes;
    const std::string cp437 = Cp437Letters(DecodeGedcomText(Unescaped(raw), set_), changes);
    std::string text(platform::TrimBlanks(cp437));
    const int nulBytes = static_cast<int>(std::count(raw.begin(), raw.end(), '\0'));
    if (nulBytes > 0 || changes.plain > 0 || changes.unknown > 0) {
      const std::string lost = std::string(label) + " " + Quoted(raw);
      const std::string kept = platform::Cp437ToUtf8(text);
      if (nulBytes > 0) Lose(Loss::NulInText, line, lost, kept, nulBytes);
      if (changes.plain > 0) Lose(Loss::LetterPlain, line, lost, kept, changes.plain);
      if (changes.unknown > 0) Lose(Loss::CharacterUnknown, line, lost, kept, changes.unknown);
    }
    return text;
  }

  // A text cut to what a name entry holds.
  std::string Fitted(std::string text, Loss kind, std::string_view raw, const GedcomLine& line,
                     std::string_view label) {
    if (text.size() <= dbwriter::kMaxNameTextLength) return text;
    std::string cut(platform::TrimBlanks(std::string_view(text).substr(0, dbwriter::kMaxNameTextLength)));
    Lose(kind, line, std::string(label) + " " + Quoted(raw), platform::Cp437ToUtf8(cut));
    return cut;
  }

  std::string NameText(std::string_view raw, const GedcomLine& line, std::string_view label) {
    return Fitted(Text(raw, line, label), Loss::NameCut, raw, line, label);
  }

  // --- names
  // The parts of a NAME line, in the file's bytes; when its value is empty,
  // those of its GIVN, SURN and NSFX lines. `prefix` is that of its NPFX line.
  GedcomName NameParts(std::size_t nameLine, std::string& prefix) const {
    prefix = RawChild(nameLine, kPrefixTag);
    GedcomName name = SplitGedcomName(lines_[nameLine].value);
    if (name.given.empty() && name.surname.empty() && name.suffix.empty()) {
      std::string given = RawChild(nameLine, kGivenTag);
      std::replace(given.begin(), given.end(), ',', ' ');
      name.given = platform::SplitAtBlanks(given);
      name.surname = RawChild(nameLine, kSurnameTag);
    }
    if (name.suffix.empty()) name.suffix = RawChild(nameLine, kSuffixTag);
    DropPrefixWords(name.given, platform::SplitAtBlanks(prefix));
    return name;
  }

  std::string RawChild(std::size_t parent, std::string_view tag) const {
    const GedcomLine* child = FirstChild(lines_, parent, tag);
    return child == nullptr ? std::string() : std::string(platform::TrimBlanks(child->value));
  }

  // The name as the file writes it, without its slashes, for the map of
  // the individuals' ids.
  std::string ShownName(const GedcomName& name) const {
    std::vector<std::string> words = name.given;
    for (const std::string* part : {&name.surname, &name.suffix}) {
      if (!part->empty()) words.push_back(*part);
    }
    std::string shown;
    for (const std::string& word : words) shown += (shown.empty() ? "" : " ") + Shown(Unescaped(word));
    return shown;
  }

  void PutGivenNames(const std::vector<std::string>& given, const GedcomLine& nameLine, dbwriter::IndividualSpec& spec) {
    constexpr std::string_view kLabel = "NAME given name";
    std::array<std::string*, kGivenNames> fields = {&spec.given1, &spec.given2, &spec.given3};
    for (std::size_t i = 0; i < given.size(); ++i) {
      if (i < kGivenNames) {
        *fields[i] = NameText(given[i], nameLine, kLabel);
      } else {
        Lose(Loss::GivenNameDropped, nameLine, std::string(kLabel) + " " + Quoted(given[i]));
      }
    }
  }

  // The title is the first of the TITL lines, the name's prefix and its
  // suffix; the others are dropped.
  void PutTitle(const std::vector<TitleCandidate>& candidates, dbwriter::IndividualSpec& spec) {
    bool taken = false;
    for (const TitleCandidate& candidate : candidates) {
      if (platform::TrimBlanks(candidate.raw).empty()) continue;
      if (taken) {
        Lose(Loss::TitleDropped, *candidate.line, candidate.label + " " + Quoted(candidate.raw));
      } else {
        spec.title = NameText(candidate.raw, *candidate.line, candidate.label);
        taken = true;
      }
    }
  }

  void PutNames(std::size_t line, dbwriter::IndividualSpec& spec, std::string& shownName) {
    std::vector<TitleCandidate> titles;
    for (const std::size_t title : Children(lines_, line, kTitleTag)) {
      titles.push_back({std::string(lines_[title].value), &lines_[title], std::string(kTitleTag)});
    }
    const std::vector<std::size_t> names = Children(lines_, line, kNameTag);
    if (!names.empty()) {
      const GedcomLine& nameLine = lines_[names.front()];
      std::string prefix;
      GedcomName name = NameParts(names.front(), prefix);
      shownName = ShownName(name);
      spec.surname = NameText(name.surname, nameLine, "NAME surname");
      PutGivenNames(name.given, nameLine, spec);
      const GedcomLine* prefixLine = FirstChild(lines_, names.front(), kPrefixTag);
      titles.push_back({std::move(prefix), prefixLine == nullptr ? &nameLine : prefixLine, "NAME prefix"});
      titles.push_back({std::move(name.suffix), &nameLine, "NAME suffix"});
      for (std::size_t i = 1; i < names.size(); ++i) {
        Lose(Loss::OtherNameDropped, lines_[names[i]], "NAME " + Quoted(lines_[names[i]].value));
      }
    }
    PutTitle(titles, spec);
  }

  // --- events
  std::string Place(const GedcomLine& placeLine, std::string_view eventTag) {
    const std::string label = std::string(eventTag) + " PLAC";
    const GedcomPlace place = SplitGedcomPlace(placeLine.value);
    std::string joined;
    std::size_t used = place.levels.size();
    while (used > 0 && place.levels[used - 1].empty()) --used;
    for (std::size_t level = 0; level < used; ++level) {
      if (level > 0) joined += kPlaceLevelMark;
      joined += Fitted(Text(place.levels[level], placeLine, label), Loss::PlaceNameCut, place.levels[level],
                       placeLine, label);
    }
    if (place.cut) Lose(Loss::PlaceLevelsCut, placeLine, label + " " + Quoted(placeLine.value), ShownPlace(joined));
    return joined;
  }

  dbwriter::EventSpec Event(std::size_t line) {
    const std::string_view tag = lines_[line].tag;
    dbwriter::EventSpec event;
    if (const GedcomLine* date = FirstChild(lines_, line, kDateTag)) {
      if (!GedcomDateToTyped(date->value, event.date)) {
        Lose(Loss::DateNotPacked, *date, std::string(tag) + " DATE " + Quoted(date->value));
      }
    }
    if (const GedcomLine* place = FirstChild(lines_, line, kPlaceTag)) event.place = Place(*place, tag);
    return event;
  }

  // An event as the file writes it: its tag, date and place.
  std::string EventText(std::size_t line) const {
    std::string text(lines_[line].tag);
    for (const std::string_view tag : {kDateTag, kPlaceTag}) {
      const GedcomLine* part = FirstChild(lines_, line, tag);
      if (part != nullptr && !platform::TrimBlanks(part->value).empty()) {
        text += " " + std::string(tag) + " " + Quoted(platform::TrimBlanks(part->value));
      }
    }
    return text;
  }

  // Each event from the first of its lines that holds a date or a place.
  void PutEvents(std::size_t line, dbwriter::IndividualSpec& spec) {
    for (const EventSlot& slot : kEventSlots) {
      std::optional<std::size_t> chosen;
      for (const std::string_view tag : slot.tags) {
        if (tag.empty()) continue;
        for (const std::size_t event : Children(lines_, line, tag)) {
          if (!HasContent(lines_, event)) continue;
          if (!chosen) {
            chosen = event;
          } else {
            Lose(Loss::EventDropped, lines_[event], EventText(event));
          }
        }
      }
      if (chosen) spec.*slot.event = Event(*chosen);
    }
  }

  void AddIndividual(std::size_t person) {
    record_ = individuals_.lines[person];
    dbwriter::IndividualSpec spec;
    spec.rin = rins_.numbers[person];
    if (parentFamily_[person] != kNone) {
      spec.parentMarriage = static_cast<std::int16_t>(marriageNumbers_.numbers[parentFamily_[person]]);
    }
    std::string shownName;
    PutNames(record_, spec, shownName);
    if (const GedcomLine* sex = FirstChild(lines_, record_, kSexTag)) spec.sex = SexCode(sex->value);
    PutEvents(record_, spec);
    result_.individualIds.push_back({std::string(lines_[record_].xref), spec.rin, std::move(shownName)});
    result_.database.individuals.push_back(std::move(spec));
  }

  // A FAMC that points to a family of the file.
  struct ParentLink {
    std::size_t family;
    std::size_t line;
  };

  const Lines& lines_;
  const GedcomCharacterSet set_;
  GedcomImport& result_;
  LossReport& losses_;
  std::size_t record_ = 0;  // the line of the record being read, whose xref the losses name
  RecordSet individuals_{kIndividualTag, {}, {}};
  RecordSet families_{kFamilyTag, {}, {}};
  RecordNumbers rins_;
  RecordNumbers marriageNumbers_;
  std::vector<std::vector<ParentLink>> parentLinks_;      // per individual, its FAMC families
  std::vector<std::size_t> parentFamily_;                 // per individual, its parents' family or kNone
  std::vector<std::array<std::size_t, 2>> partners_;      // per family, its HUSB and WIFE or kNone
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

}  // namespace kinreach::gedcom
