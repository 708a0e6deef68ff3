#include "gedcom/gedcom_family_graph.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

#include "gedcom/gedcom_record_losses.h"
#include "gedcom/gedcom_xref_index.h"
#include "platform/letter_case.h"
#include "platform/text_blanks.h"

namespace kinreach::gedcom {
namespace {

constexpr std::string_view kIndividualTag = "INDI";  // an individual record
constexpr std::string_view kFamilyTag = "FAM";       // a family record
constexpr std::string_view kRinTag = "RIN";          // a record's number
constexpr std::string_view kReferenceTag = "REFN";   // a record's reference number
constexpr std::string_view kHusbandTag = "HUSB";     // a family's husband
constexpr std::string_view kWifeTag = "WIFE";        // a family's wife
constexpr std::string_view kChildTag = "CHIL";       // a family's child
constexpr std::string_view kParentsTag = "FAMC";     // an individual's family of parents
constexpr std::string_view kPedigreeTag = "PEDI";    // how a child belongs to its FAMC's family
constexpr std::string_view kBirthPedigree = "BIRTH";  // a child born to the family
constexpr std::string_view kVoidXref = "VOID";       // GEDCOM 7's pointer to nothing

constexpr std::array<std::string_view, 3> kFamilyLinkTags = {kHusbandTag, kWifeTag, kChildTag};  // by role
constexpr int kChildRole = 2;

bool CheckRecordCount(std::string_view kind, std::size_t count, std::string& error) {
  if (count <= static_cast<std::size_t>(kMaxRecordNumber)) return true;
  error = "the file holds " + std::to_string(count) + " " + std::string(kind) + " records; a database holds at most " +
          std::to_string(kMaxRecordNumber) + " (kinreach-count and kinreach-find read such a file directly)";
  return false;
}

// A record's number as its lines tell it: the value of its first RIN, or
// of its first REFN, each seen in the one walk over the record's lines.
class NumberTag {
 public:
  void See(const GedcomLine& line) {
    if (rin_ == nullptr && TagIs(line.tag, kRinTag)) rin_ = &line;
    if (reference_ == nullptr && TagIs(line.tag, kReferenceTag)) reference_ = &line;
  }
  std::string_view Value() const {
    const GedcomLine* tag = rin_ != nullptr ? rin_ : reference_;
    return tag == nullptr ? std::string_view() : tag->value;
  }

 private:
  const GedcomLine* rin_ = nullptr;
  const GedcomLine* reference_ = nullptr;
};

// A FAMC of birth: one whose PEDI says birth, or that has none.
bool OfBirth(const std::vector<GedcomLine>& lines, std::size_t link) {
  const GedcomLine* pedigree = FirstChildTagged(lines, link, kPedigreeTag);
  return pedigree == nullptr || platform::InAsciiCapitals(platform::TrimBlanks(pedigree->value)) == kBirthPedigree;
}

// The line of a link, as a loss names it.
GedcomLine LinkLine(int lineNumber, std::string_view tag, std::string_view value) {
  GedcomLine line;
  line.lineNumber = lineNumber;
  line.tag = tag;
  line.value = value;
  return line;
}

}  // namespace

// A record's entry in the index of xrefs: its place among the records of
// its kind and the kind, as one number.
std::int32_t FamilyGraphReader::KindEntry(const Kind& kind, std::size_t place) {
  return static_cast<std::int32_t>(place) * kKinds + kind.code;
}

GedcomLine ParentsLine(const ParentsLink& link) { return LinkLine(link.line, kParentsTag, link.value); }

FamilyGraphReader::FamilyGraphReader(std::string_view text, LossReport& losses, FamilyGraph& graph,
                                     const RecordCounts& counts)
    : text_(text), losses_(losses), graph_(graph) {
  graph_ = FamilyGraph{};
  Reserve(counts);
}

// The tables and lists given their room once, by the count of the records
// beforehand, rather than grown from small ones and copied as they fill:
// most individuals have one FAMC, most families a HUSB, a WIFE and a CHIL
// for each of their children.
void FamilyGraphReader::Reserve(const RecordCounts& counts) {
  firstRecord_.Reserve(counts.individuals + counts.families);
  for (const auto& [kind, count] : {std::pair{&individuals_, counts.individuals}, {&families_, counts.families}}) {
    kind->records.reserve(count);
    kind->xrefs.reserve(count);
    kind->numberTags.reserve(count);
  }
  parentLinks_.reserve(counts.individuals);
  familyLinks_.reserve(2 * counts.families + counts.individuals);
}

void FamilyGraphReader::Take(const GedcomFile& record, std::size_t index, GedcomCharacterSet set) {
  seven_ = record.version == GedcomVersion::Seven;
  const GedcomLine& line = record.lines.front();
  Kind* kind = TagIs(line.tag, kIndividualTag) ? &individuals_ : TagIs(line.tag, kFamilyTag) ? &families_ : nullptr;
  // Three times a place, and line numbers, fit the index's numbers: a file
  // of at most a gigabyte holds fewer than 2^28 records of 4 bytes or more.
  const std::int32_t entry = kind == nullptr ? kOtherRecord : KindEntry(*kind, kind->records.size());
  if (!line.xref.empty() && !firstRecord_.Add(line.xref, entry)) {
    const auto texts = [&] { return LossTexts(std::string(line.tag), "a record no link reaches"); };
    RecordLosses(losses_, set, line).Lose(Loss::XrefRepeated, line, texts);
  }
  if (kind == nullptr) return;
  kind->records.push_back(index);
  kind->xrefs.push_back(line.xref);
  if (kind == &individuals_) {
    TakeIndividual(record);
  } else {
    TakeFamily(record);
  }
}

// A value the graph keeps: one of the file's text is viewed, one continued
// on further lines copied; an empty one, as of a record without a number,
// needs neither.
std::string_view FamilyGraphReader::Kept(std::string_view value) {
  if (value.empty()) return {};
  const std::less<const char*> before;
  const bool inText = !before(value.data(), text_.data()) && !before(text_.data() + text_.size(), value.data());
  return inText ? value : graph_.ownTexts.emplace_back(value);
}

// An individual's number and its FAMC lines, in one walk over its lines.
void FamilyGraphReader::TakeIndividual(const GedcomFile& record) {
  const std::vector<GedcomLine>& lines = record.lines;
  const auto person = static_cast<std::uint32_t>(individuals_.records.size() - 1);
  NumberTag number;
  ForEachChild(lines, 0, [&](std::size_t link) {
    const GedcomLine& line = lines[link];
    if (TagIs(line.tag, kParentsTag)) {
      parentLinks_.push_back({person, OfBirth(lines, link) ? 1u : 0u, line.lineNumber, Kept(platform::TrimBlanks(line.value))});
    } else {
      number.See(line);
    }
  });
  individuals_.numberTags.push_back(Kept(number.Value()));
}

// A family's number and its HUSB, WIFE and CHIL lines, in one walk over
// its lines.
void FamilyGraphReader::TakeFamily(const GedcomFile& record) {
  const std::vector<GedcomLine>& lines = record.lines;
  const auto family = static_cast<std::uint32_t>(families_.records.size() - 1);
  NumberTag number;
  ForEachChild(lines, 0, [&](std::size_t link) {
    const GedcomLine& line = lines[link];
    const auto role = std::find_if(kFamilyLinkTags.begin(), kFamilyLinkTags.end(),
                                   [&](std::string_view tag) { return TagIs(line.tag, tag); });
    if (role == kFamilyLinkTags.end()) {
      number.See(line);
      return;
    }
    familyLinks_.push_back({family, static_cast<std::uint32_t>(role - kFamilyLinkTags.begin()), line.lineNumber,
                            Kept(platform::TrimBlanks(line.value))});
  });
  families_.numberTags.push_back(Kept(number.Value()));
}

// The record a link points to; a link to no record of the kind is dropped,
// and so is GEDCOM 7's @VOID@, without a loss.
std::size_t FamilyGraphReader::Resolve(const Kind& kind, const Link& link, std::string_view tag,
                                       RecordLosses& losses) const {
  const std::string_view pointer = PointerIn(link.value);
  if (seven_ && pointer == kVoidXref) return kNoRecord;
  const std::int32_t found = firstRecord_.Find(pointer);
  if (found >= 0 && found % kKinds == kind.code) return static_cast<std::size_t>(found / kKinds);
  const GedcomLine line = LinkLine(link.line, tag, link.value);
  losses.Lose(Loss::LinkBroken, line, [&] { return losses.LinkText(line); });
  return kNoRecord;
}

bool FamilyGraphReader::Finish(GedcomCharacterSet set, std::string& error) {
  if (!CheckRecordCount(kIndividualTag, graph_.individuals.size(), error) ||
      !CheckRecordCount(kFamilyTag, graph_.families.size(), error)) {
    return false;
  }
  graph_.rins = NumberRecords(individuals_.numberTags, individuals_.xrefs);
  graph_.marriageNumbers = NumberRecords(families_.numberTags, families_.xrefs);
  ResolveParents(set);
  ResolveFamilies(set);
  ChooseParents(set);
  graph_.xrefs = std::move(individuals_.xrefs);
  return true;
}

// The families each individual's FAMC lines name, each once, in order:
// the FAMC lines kept are written over those read, which are read ahead of
// them, so that the resolved links need no room of their own.
void FamilyGraphReader::ResolveParents(GedcomCharacterSet set) {
  const std::size_t people = graph_.individuals.size();
  resolvedFrom_.assign(people + 1, 0);
  resolved_ = std::move(parentLinks_);
  std::size_t next = 0;
  std::size_t kept = 0;
  for (std::size_t person = 0; person < people; ++person) {
    resolvedFrom_[person + 1] = resolvedFrom_[person];
    RecordLosses losses(losses_, set, individuals_.xrefs[person]);
    for (; next < resolved_.size() && resolved_[next].from == person; ++next) {
      const Link link = resolved_[next];
      const std::size_t family = Resolve(families_, link, kParentsTag, losses);
      if (family == kNoRecord || NamesAsParents(person, family)) continue;
      resolved_[kept++] = {static_cast<std::uint32_t>(family), link.kind, link.line, link.value};
      ++resolvedFrom_[person + 1];
    }
  }
  resolved_.resize(kept);
}

bool FamilyGraphReader::NamesAsParents(std::size_t person, std::size_t family) const {
  const auto begin = resolved_.begin() + static_cast<std::ptrdiff_t>(resolvedFrom_[person]);
  const auto end = resolved_.begin() + static_cast<std::ptrdiff_t>(resolvedFrom_[person + 1]);
  return std::any_of(begin, end, [&](const Link& l) { return l.from == family; });
}

// A family's partners are its first HUSB and its first WIFE that point to
// an individual; a CHIL stands only beside the child's own FAMC to the
// family, which alone makes the family the child's parents.
void FamilyGraphReader::ResolveFamilies(GedcomCharacterSet set) {
  graph_.partners.assign(graph_.families.size(), {kNoRecord, kNoRecord});
  for (const Link& link : familyLinks_) {
    RecordLosses losses(losses_, set, families_.xrefs[link.from]);
    const std::string_view tag = kFamilyLinkTags[static_cast<std::size_t>(link.kind)];
    const std::size_t person = Resolve(individuals_, link, tag, losses);
    if (person == kNoRecord) continue;
    const GedcomLine line = LinkLine(link.line, tag, link.value);
    if (link.kind == kChildRole) {
      if (!NamesAsParents(person, link.from)) losses.Lose(Loss::ChildUnlinked, line, [&] { return losses.LinkText(line); });
      continue;
    }
    std::size_t& partner = graph_.partners[link.from][static_cast<std::size_t>(link.kind)];
    if (partner == kNoRecord) {
      partner = person;
    } else {
      losses.Lose(Loss::PartnerDropped, line, [&] { return losses.LinkText(line); });
    }
  }
}

// The family of the first FAMC of birth, else of the first FAMC; the
// others are dropped.
void FamilyGraphReader::ChooseParents(GedcomCharacterSet set) {
  const std::size_t people = graph_.individuals.size();
  graph_.parents.assign(people, {});
  for (std::size_t person = 0; person < people; ++person) {
    const std::size_t begin = resolvedFrom_[person], end = resolvedFrom_[person + 1];
    if (begin == end) continue;
    std::size_t chosen = begin;
    while (chosen < end && resolved_[chosen].kind == 0u) ++chosen;
    if (chosen == end) chosen = begin;
    graph_.parents[person] = {resolved_[chosen].from, resolved_[chosen].line, resolved_[chosen].value};
    RecordLosses losses(losses_, set, individuals_.xrefs[person]);
    for (std::size_t i = begin; i < end; ++i) {
      if (i == chosen) continue;
      const GedcomLine line = LinkLine(resolved_[i].line, kParentsTag, resolved_[i].value);
      losses.Lose(Loss::ParentsDropped, line, [&] { return losses.LinkText(line); });
    }
  }
}

}  // namespace kinreach::gedcom
