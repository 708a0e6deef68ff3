#include "gedcom/gedcom_import.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "gedcom/gedcom_ancestor_loops.h"
#include "gedcom/gedcom_charset.h"
#include "gedcom/gedcom_family_graph.h"
#include "gedcom/gedcom_individual.h"
#include "gedcom/gedcom_lines.h"
#include "gedcom/gedcom_record_losses.h"
#include "platform/text_blanks.h"

namespace kinreach::gedcom {
namespace {

using Lines = std::vector<GedcomLine>;

constexpr std::string_view kCharacterSetTag = "CHAR";  // the header's character set
constexpr std::array<std::string_view, 2> kUtf16Marks = {"\xFF\xFE", "\xFE\xFF"};

// The file's character set: a byte order mark makes it UTF-8; otherwise
// HEAD.CHAR names it, and without one it is UTF-8.
bool CharacterSetOf(const Lines& lines, bool byteOrderMark, GedcomCharacterSet& set, std::string& error) {
  set = GedcomCharacterSet::Utf8;
  const GedcomLine* declared = FirstChildTagged(lines, 0, kCharacterSetTag);
  if (byteOrderMark || declared == nullptr || CharacterSetNamed(declared->value, set)) return true;
  error = "line " + std::to_string(declared->lineNumber) + ": character set \"" +
          std::string(platform::TrimBlanks(declared->value)) + "\" is not one of ANSEL, UTF-8, ANSI, IBMPC and ASCII";
  return false;
}

// The lines of the file and the character set their values are written in.
bool ReadFile(std::string_view bytes, GedcomFile& file, GedcomCharacterSet& set, std::string& error) {
  for (const std::string_view mark : kUtf16Marks) {
    if (bytes.starts_with(mark)) {
      error = "the file is in UTF-16, which is not read; save it as UTF-8";
      return false;
    }
  }
  const bool byteOrderMark = bytes.starts_with(kUtf8ByteOrderMark);
  if (byteOrderMark) bytes.remove_prefix(kUtf8ByteOrderMark.size());
  return ReadGedcomLines(bytes, file, error) && CharacterSetOf(file.lines, byteOrderMark, set, error);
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

void AddIndividuals(const Lines& lines, GedcomCharacterSet set, const FamilyGraph& graph, GedcomImport& result) {
  result.database.individuals.reserve(graph.individuals.size());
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
    result.database.individuals.push_back(std::move(individual));
  }
}

}  // namespace

// The stages in turn: the lines, the family graph, its loops broken, and
// the marriages and individuals described from it.
bool ImportGedcom(std::string_view bytes, GedcomImport& result, std::string& error) {
  result = GedcomImport{};
  GedcomFile file;
  GedcomCharacterSet set = GedcomCharacterSet::Utf8;
  if (!ReadFile(bytes, file, set, error)) return false;
  FamilyGraph graph;
  if (!ReadFamilyGraph(file.lines, set, result.losses, graph, error)) return false;
  result.rinRule = graph.rins.rule;
  NoteLoopBreaks(file.lines, set, graph, BreakAncestorLoops(graph), result.losses);
  result.database.marriages = Marriages(graph);
  AddIndividuals(file.lines, set, graph, result);
  return true;
}

}  // namespace kinreach::gedcom
