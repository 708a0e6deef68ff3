#include "gedcom/gedcom_family_graph.h"

#include <algorithm>
#include <string_view>
#include <cstdint>

#include "gedcom/gedcom_record_losses.h"
#include "gedcom/gedcom_xref_index.h"
#include "platform/letter_case.h"
#include "platform/text_blanks.h"

namespace kinreach::gedcom {
namespace {

using Lines = std::vector<GedcomLine>;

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

// The records of one kind: their lines in file order and the xrefs that
// reach them.
struct RecordSet {
  std::string_view kind;  // for messages
  std::vector<std::size_t>& lines;
  XrefIndex byXref;  // xref -> position in `lines`
};

bool CheckRecordCount(const RecordSet& set, std::string& error) {
  if (set.lines.size() <= static_cast<std::size_t>(kMaxRecordNumber)) return true;
  error = "the file holds " + std::to_string(set.lines.size()) + " " + std::string(set.kind) +
          " records; a database holds at most " + std::to_string(kMaxRecordNumber) +
          " (kinreach-count and kinreach-find read such a file directly)";
  return false;
}

// The value of each record's first RIN, or its first REFN.
std::vector<std::string> NumberTags(const Lines& lines, const std::vector<std::size_t>& records) {
  std::vector<std::string> values;
  values.reserve(records.size());
  for (const std::size_t record : records) {
    const GedcomLine* tag = FirstChildTagged(lines, record, kRinTag);
    if (tag == nullptr) tag = FirstChildTagged(lines, record, kReferenceTag);
    values.emplace_back(tag == nullptr ? std::string_view() : tag->value);
  }
  return values;
}

std::vector<std::string> Xrefs(const Lines& lines, const std::vector<std::size_t>& records) {
  std::vector<std::string> xrefs;
  xrefs.reserve(records.size());
  for (const std::size_t record : records) xrefs.emplace_back(lines[record].xref);
  return xrefs;
}

RecordNumbers Numbers(const Lines& lines, const std::vector<std::size_t>& records) {
  return NumberRecords(NumberTags(lines, records), Xrefs(lines, records));
}

class GraphReader {
 public:
  GraphReader(const Lines& lines, GedcomCharacterSet set, GedcomVersion version, LossReport& losses,
              FamilyGraph& graph)
      : lines_(lines), set_(set), version_(version), losses_(losses), graph_(graph) {}

  bool Read(std::string& error) {
    CollectRecords();
    if (!CheckRecordCount(individuals_, error) || !CheckRecordCount(families_, error)) return false;
    graph_.rins = Numbers(lines_, graph_.individuals);
    graph_.marriageNumbers = Numbers(lines_, graph_.families);
    const std::size_t people = graph_.individuals.size();
    parentLinks_.assign(people, {});
    for (std::size_t person = 0; person < people; ++person) ReadParentLinks(person);
    graph_.partners.assign(graph_.families.size(), {kNoRecord, kNoRecord});
    for (std::size_t family = 0; family < graph_.families.size(); ++family) ReadFamily(family);
    graph_.parents.assign(people, {});
    for (std::size_t person = 0; person < people; ++person) ChooseParents(person);
    return true;
  }

 private:
  RecordLosses LossesOf(std::size_t record) const { return {losses_, set_, lines_[record]}; }

  void CollectRecords() {
    // Positions and line numbers fit the index's numbers: a file of at most
    // a gigabyte holds fewer lines.
    XrefIndex firstLine;
    for (std::size_t i = 0; i < lines_.size(); i = lines_[i].end) {
      const GedcomLine& line = lines_[i];
      RecordSet* set = line.tag == kIndividualTag ? &individuals_ : line.tag == kFamilyTag ? &families_ : nullptr;
      if (!line.xref.empty() && !firstLine.Add(line.xref, static_cast<std::int32_t>(i))) {
        LossesOf(i).Lose(Loss::XrefRepeated, line, std::string(line.tag), "a record no link reaches");
        if (set != nullptr) set->lines.push_back(i);
        continue;
      }
      if (set == nullptr) continue;
      if (!line.xref.empty()) set->byXref.Add(line.xref, static_cast<std::int32_t>(set->lines.size()));
      set->lines.push_back(i);
    }
  }

  // The record a link points to; a link to no record of the set is dropped,
  // and so is GEDCOM 7's @VOID@, without a loss.
  std::size_t Resolve(const RecordSet& set, const GedcomLine& link, RecordLosses& losses) const {
    const std::string_view pointer = PointerIn(link.value);
    if (version_ == GedcomVersion::Seven && pointer == kVoidXref) return kNoRecord;
    const std::int32_t found = set.byXref.Find(pointer);
    if (found >= 0) return static_cast<std::size_t>(found);
    losses.Lose(Loss::LinkBroken, link, losses.LinkText(link));
    return kNoRecord;
  }

  // The families the individual's FAMC lines name, each once, in order.
  void ReadParentLinks(std::size_t person) {
    const std::size_t record = graph_.individuals[person];
    RecordLosses losses = LossesOf(record);
    std::vector<ParentsLink>& links = parentLinks_[person];
    ForEachChildTagged(lines_, record, kParentsTag, [&](std::size_t link) {
      const std::size_t family = Resolve(families_, lines_[link], losses);
      if (family != kNoRecord && !NamesAsParents(person, family)) links.push_back({family, link});
    });
  }

  bool NamesAsParents(std::size_t person, std::size_t family) const {
    const std::vector<ParentsLink>& links = parentLinks_[person];
    return std::any_of(links.begin(), links.end(), [&](const ParentsLink& l) { return l.family == family; });
  }

  // The first HUSB or WIFE that points to an individual; kNoRecord for none.
  std::size_t Partner(std::size_t record, std::string_view tag, RecordLosses& losses) const {
    std::size_t first = kNoRecord;
    ForEachChildTagged(lines_, record, tag, [&](std::size_t link) {
      const std::size_t person = Resolve(individuals_, lines_[link], losses);
      if (person == kNoRecord) return;
      if (first == kNoRecord) {
        first = person;
      } else {
        losses.Lose(Loss::PartnerDropped, lines_[link], losses.LinkText(lines_[link]));
      }
    });
    return first;
  }

  // A CHIL stands only beside the child's own FAMC to the family, which
  // alone makes the family the child's parents.
  void ReadFamily(std::size_t family) {
    const std::size_t record = graph_.families[family];
    RecordLosses losses = LossesOf(record);
    const std::size_t husband = Partner(record, kHusbandTag, losses);
    graph_.partners[family] = {husband, Partner(record, kWifeTag, losses)};
    ForEachChildTagged(lines_, record, kChildTag, [&](std::size_t child) {
      const std::size_t person = Resolve(individuals_, lines_[child], losses);
      if (person != kNoRecord && !NamesAsParents(person, family)) {
        losses.Lose(Loss::ChildUnlinked, lines_[child], losses.LinkText(lines_[child]));
      }
    });
  }

  // A FAMC of birth: one whose PEDI says birth, or that has none.
  bool OfBirth(const ParentsLink& link) const {
    const GedcomLine* pedigree = FirstChildTagged(lines_, link.line, kPedigreeTag);
    return pedigree == nullptr || platform::InAsciiCapitals(platform::TrimBlanks(pedigree->value)) == kBirthPedigree;
  }

  // The family of the first FAMC of birth, else of the first FAMC; the
  // others are dropped.
  void ChooseParents(std::size_t person) {
    const std::vector<ParentsLink>& links = parentLinks_[person];
    if (links.empty()) return;
    const auto birth = std::find_if(links.begin(), links.end(), [&](const ParentsLink& l) { return OfBirth(l); });
    const std::size_t chosen = birth == links.end() ? 0 : static_cast<std::size_t>(birth - links.begin());
    graph_.parents[person] = links[chosen];
    RecordLosses losses = LossesOf(graph_.individuals[person]);
    for (std::size_t i = 0; i < links.size(); ++i) {
      if (i != chosen) losses.Lose(Loss::ParentsDropped, lines_[links[i].line], losses.LinkText(lines_[links[i].line]));
    }
  }

  const Lines& lines_;
  const GedcomCharacterSet set_;
  const GedcomVersion version_;
  LossReport& losses_;
  FamilyGraph& graph_;
  RecordSet individuals_{kIndividualTag, graph_.individuals, {}};
  RecordSet families_{kFamilyTag, graph_.families, {}};
  std::vector<std::vector<ParentsLink>> parentLinks_;  // per individual, the families its FAMC lines name
};

}  // namespace

bool ReadFamilyGraph(const std::vector<GedcomLine>& lines, GedcomCharacterSet set, GedcomVersion version,
                     LossReport& losses, FamilyGraph& graph, std::string& error) {
  graph = FamilyGraph{};
  return GraphReader(lines, set, version, losses, graph).Read(error);
}

}  // namespace kinreach::gedcom
