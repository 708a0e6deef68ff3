#include "gedcom/gedcom_import.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "gedcom/gedcom_ancestor_loops.h"
#include "gedcom/gedcom_charset.h"
#include "gedcom/gedcom_family_graph.h"
#include "gedcom/gedcom_individual.h"
#include "gedcom/gedcom_lines.h"
#include "gedcom/gedcom_record_losses.h"
#include "gedcom/gedcom_utf16.h"
#include "platform/text_blanks.h"

namespace kinreach::gedcom {
namespace {

using Lines = std::vector<GedcomLine>;

constexpr std::string_view kCharacterSetTag = "CHAR";  // the header's character set

// The file's character set: UTF-8 for a file of GEDCOM 7, one that was in
// UTF-16 or begins with a byte order mark, and one whose header names none;
// otherwise the one HEAD.CHAR names. A name none of those known is read as
// UTF-8 when the bytes are, else as code page 1252, and a note says so.
GedcomCharacterSet CharacterSetOf(const GedcomFile& file, std::string_view bytes, bool unicode, LossReport& losses) {
  GedcomCharacterSet set = GedcomCharacterSet::Utf8;
  const GedcomLine* declared = FirstChildTagged(file.lines, 0, kCharacterSetTag);
  if (unicode || file.version == GedcomVersion::Seven || declared == nullptr ||
      CharacterSetNamed(declared->value, set)) {
    return set;
  }
  set = IsUtf8(bytes) ? GedcomCharacterSet::Utf8 : GedcomCharacterSet::Ansi;
  losses.Note("line " + std::to_string(declared->lineNumber) + ": character set \"" +
              ShownGedcomText(platform::TrimBlanks(declared->value), GedcomCharacterSet::Ascii) +
              "\" is unknown; read as " +
              (set == GedcomCharacterSet::Utf8 ? "UTF-8" : "code page 1252 (Windows)"));
  return set;
}

// The lines of the file and the character set their values are written in.
// A file in UTF-16 is read from its text in UTF-8, which `decoded` holds.
bool ReadFile(std::string_view bytes, std::string& decoded, GedcomFile& file, GedcomCharacterSet& set,
              LossReport& losses, std::string& error) {
  const Utf16Order order = Utf16OrderOf(bytes);
  if (order != Utf16Order::None) {
    decoded = Utf16ToUtf8(bytes, order);
    bytes = decoded;
  }
  const bool byteOrderMark = bytes.starts_with(kUtf8ByteOrderMark);
  if (byteOrderMark) bytes.remove_prefix(kUtf8ByteOrderMark.size());
  if (!ReadGedcomLines(bytes, file, error)) return false;
  set = CharacterSetOf(file, bytes, order != Utf16Order::None || byteOrderMark, losses);
  return true;
}

// A file of GEDCOM 7 has no CONC: each is a loss of its record, and the
// value above it keeps what stands before it.
void NoteConcLines(const Lines& lines, GedcomCharacterSet set, LossReport& report) {
  for (std::size_t record = 0; record < lines.size(); record = lines[record].end) {
    RecordLosses losses(report, set, lines[record]);
    for (std::size_t line = record; line < lines[record].end; ++line) {
      if (lines[line].tag == kConcatenationTag) {
        const std::string lost = std::string(kConcatenationTag) + " " + losses.Quoted(lines[line].value);
        losses.Lose(Loss::ConcDropped, lines[line], lost);
      }
    }
  }
}

// How the individuals got their RINs, as the reader is told.
std::vector<std::string> RinLines(const Lines& lines, GedcomCharacterSet set, const FamilyGraph& graph) {
  const RecordNumbers& rins = graph.rins;
  std::string rule(RinRuleLine(rins.rule));
  if (rins.rule == NumberRule::FileOrder && rins.xrefBreak.fault != XrefFault::None) {
    std::vector<std::string> ids;
    ids.reserve(graph.individuals.size());
    for (const std::size_t record : graph.individuals) {
      ids.push_back("@" + ShownGedcomText(lines[record].xref, set) + "@");
    }
    // The rule's line ends in its reason in parentheses; the id goes in them.
    rule.insert(rule.size() - 1, ": " + XrefBreakText(rins.xrefBreak, ids));
  }
  std::vector<std::string> said{std::move(rule)};
  std::string free = FreeRinsLine(rins.numbers);
  if (!free.empty()) said.push_back(std::move(free));
  return said;
}

// Each loop broken is a loss of the individual whose FAMC closed it.
void NoteLoopBreaks(const Lines& lines, GedcomCharacterSet set, const FamilyGraph& graph,
                    const std::vector<LoopBreak>& breaks, LossReport& report) {
  for (const LoopBreak& broken : breaks) {
    RecordLosses losses(report, set, lines[graph.individuals[broken.individual]]);
    const GedcomLine& link = lines[broken.line];
    losses.Lose(Loss::AncestorLoop, link, losses.LinkText(link));
  }
}

std::vector<dbwriter::MarriageSpec> Marriages(const FamilyGraph& graph) {
  const auto rinOf = [&](std::size_t person) { return person == kNoRecord ? 0 : graph.rins.numbers[person]; };
  std::vector<dbwriter::MarriageSpec> marriages(graph.families.size());
  for (std::size_t family = 0; family < marriages.size(); ++family) {
    marriages[family].number = static_cast<std::int16_t>(graph.marriageNumbers.numbers[family]);
    marriages[family].firstPartner = rinOf(graph.partners[family][0]);
    marriages[family].secondPartner = rinOf(graph.partners[family][1]);
  }
  return marriages;
}

// The individual's xref id as the outputs write it; its control characters
// blanked are a loss.
std::string ShownXref(const GedcomLine& record, RecordLosses& losses) {
  int blanked = 0;
  std::string id = XrefInUtf8(record.xref, losses.CharacterSet(), blanked);
  if (blanked > 0) {
    losses.Lose(Loss::XrefControl, record, "xref " + losses.Quoted(record.xref), "@" + id + "@", blanked);
  }
  return id;
}

void AddIndividuals(const Lines& lines, GedcomCharacterSet set, const FamilyGraph& graph, GedcomImport& result,
                    dbwriter::DatabaseSpec* described) {
  result.database.Reserve(graph.individuals.size());
  result.individualIds.reserve(graph.individuals.size());
  for (std::size_t person = 0; person < graph.individuals.size(); ++person) {
    const std::size_t record = graph.individuals[person];
    RecordLosses losses(result.losses, set, lines[record]);
    IndividualFields fields = DescribeIndividual(lines, record, losses);
    dbwriter::IndividualSpec& individual = fields.individual;
    individual.rin = graph.rins.numbers[person];
    const std::size_t parents = graph.parents[person].family;
    if (parents != kNoRecord) {
      individual.parentMarriage = static_cast<std::int16_t>(graph.marriageNumbers.numbers[parents]);
    }
    result.individualIds.push_back({ShownXref(lines[record], losses), individual.rin, std::move(fields.shownName)});
    result.database.Add(individual);
    if (described != nullptr) described->individuals.push_back(std::move(individual));
  }
}

}  // namespace

// The stages in turn: the lines, the family graph, its loops broken, and
// the marriages and individuals described from it.
bool ImportGedcom(std::string_view bytes, GedcomImport& result, std::string& error,
                  dbwriter::DatabaseSpec* described) {
  result = GedcomImport{};
  if (described != nullptr) *described = dbwriter::DatabaseSpec{};
  std::string decoded;
  GedcomFile file;
  GedcomCharacterSet set = GedcomCharacterSet::Utf8;
  if (!ReadFile(bytes, decoded, file, set, result.losses, error)) return false;
  result.version = file.version;
  if (file.version == GedcomVersion::Seven) NoteConcLines(file.lines, set, result.losses);
  FamilyGraph graph;
  if (!ReadFamilyGraph(file.lines, set, file.version, result.losses, graph, error)) return false;
  result.rinRule = graph.rins.rule;
  result.rinLines = RinLines(file.lines, set, graph);
  NoteLoopBreaks(file.lines, set, graph, BreakAncestorLoops(graph), result.losses);
  std::vector<dbwriter::MarriageSpec> marriages = Marriages(graph);
  for (const dbwriter::MarriageSpec& marriage : marriages) result.database.AddMarriage(marriage);
  if (described != nullptr) described->marriages = std::move(marriages);
  AddIndividuals(file.lines, set, graph, result, described);
  return true;
}

}  // namespace kinreach::gedcom
