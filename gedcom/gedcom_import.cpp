#include "gedcom/gedcom_import.h"

#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#include "gedcom/gedcom_ancestor_loops.h"
#include "gedcom/gedcom_charset.h"
#include "gedcom/gedcom_describe_threads.h"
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
GedcomCharacterSet CharacterSetOf(const GedcomFile& header, std::string_view bytes, bool unicode, LossReport& losses) {
  GedcomCharacterSet set = GedcomCharacterSet::Utf8;
  const GedcomLine* declared = FirstChildTagged(header.lines, 0, kCharacterSetTag);
  if (unicode || header.version == GedcomVersion::Seven || declared == nullptr ||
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

// A file in UTF-16 is read from its text in UTF-8, which `decoded` holds;
// a byte order mark is passed over. `unicode`: the text is UTF-8 whatever
// its header says.
std::string_view TextOf(std::string_view bytes, std::string& decoded, bool& unicode) {
  const Utf16Order order = Utf16OrderOf(bytes);
  if (order != Utf16Order::None) {
    decoded = Utf16ToUtf8(bytes, order);
    bytes = decoded;
  }
  const bool byteOrderMark = bytes.starts_with(kUtf8ByteOrderMark);
  if (byteOrderMark) bytes.remove_prefix(kUtf8ByteOrderMark.size());
  unicode = order != Utf16Order::None || byteOrderMark;
  return bytes;
}

// A file of GEDCOM 7 has no CONC: each is a loss of its record, and the
// value above it keeps what stands before it.
void NoteConcLines(const Lines& lines, GedcomCharacterSet set, LossReport& report) {
  RecordLosses losses(report, set, lines.front());
  for (const GedcomLine& line : lines) {
    if (TagIs(line.tag, kConcatenationTag)) {
      losses.Lose(Loss::ConcDropped, line,
                  [&] { return std::string(kConcatenationTag) + " " + losses.Quoted(line.value); });
    }
  }
}

// Tells the describer where each individual's record stands as the graph
// pass finds it: a record ends where the next begins, so each is told once
// the next is visited, and the last once the pass is done.
class IndividualFinder {
 public:
  IndividualFinder(const GedcomRecords& records, const FamilyGraph& graph, IndividualDescriber& describer)
      : records_(records), graph_(graph), describer_(describer) {}

  // After record `index` is taken into the graph.
  void Visited(std::size_t index) {
    if (open_) Tell(records_.places[index].begin);
    open_ = graph_.individuals.size() > told_;
  }

  void Finish() {
    if (open_) Tell(static_cast<std::uint32_t>(records_.text.size()));
    open_ = false;
  }

 private:
  void Tell(std::uint32_t end) {
    const GedcomRecordPlace& place = records_.places[graph_.individuals[told_++]];
    describer_.Found({place.begin, end, place.lineNumber});
  }

  const GedcomRecords& records_;
  const FamilyGraph& graph_;
  IndividualDescriber& describer_;
  std::size_t told_ = 0;  // individuals told
  bool open_ = false;     // the last record visited is an individual not yet told
};

// The file's records read once: the character set from the header, the
// CONC lines of a file of GEDCOM 7 noted, the family graph built and
// resolved, and each individual's record told to the describer.
bool ReadRecords(std::string_view text, bool unicode, const RecordCounts& counts, GedcomRecords& records,
                 GedcomCharacterSet& set, GedcomVersion& version, LossReport& losses, FamilyGraph& graph,
                 IndividualDescriber& describer, std::string& error) {
  FamilyGraphReader reader(text, losses, graph, counts);
  IndividualFinder finder(records, graph, describer);
  const RecordVisit visit = [&](const GedcomFile& record, std::size_t index) {
    if (index == 0) {
      set = CharacterSetOf(record, text, unicode, losses);
      version = record.version;
    }
    if (record.version == GedcomVersion::Seven) NoteConcLines(record.lines, set, losses);
    reader.Take(record, index, set);
    finder.Visited(index);
  };
  if (!ReadGedcomRecords(text, records, visit, error)) {
    losses.Clear();
    return false;
  }
  finder.Finish();
  return reader.Finish(set, error);
}

// How the individuals got their RINs, as the reader is told.
std::vector<std::string> RinLines(GedcomCharacterSet set, const FamilyGraph& graph) {
  const RecordNumbers& rins = graph.rins;
  std::string rule(RinRuleLine(rins.rule));
  if (rins.rule == NumberRule::FileOrder && rins.xrefBreak.fault != XrefFault::None) {
    std::vector<std::string> ids;
    ids.reserve(graph.individuals.size());
    for (const std::string_view xref : graph.xrefs) ids.push_back("@" + ShownGedcomText(xref, set) + "@");
    // The rule's line ends in its reason in parentheses; the id goes in them.
    rule.insert(rule.size() - 1, ": " + XrefBreakText(rins.xrefBreak, ids));
  }
  std::vector<std::string> said{std::move(rule)};
  std::string free = FreeRinsLine(rins.numbers);
  if (!free.empty()) said.push_back(std::move(free));
  return said;
}

// Each loop broken is a loss of the individual whose FAMC closed it.
void NoteLoopBreaks(GedcomCharacterSet set, const FamilyGraph& graph, const std::vector<LoopBreak>& breaks,
                    LossReport& report) {
  for (const LoopBreak& broken : breaks) {
    RecordLosses losses(report, set, graph.xrefs[broken.individual]);
    const GedcomLine link = ParentsLine(broken.dropped);
    losses.Lose(Loss::AncestorLoop, link, [&] { return losses.LinkText(link); });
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
    const auto texts = [&] { return LossTexts("xref " + losses.Quoted(record.xref), "@" + id + "@"); };
    losses.Lose(Loss::XrefControl, record, texts, blanked);
  }
  return id;
}

// Each individual described from its own record's lines, read again from
// `text`. The character set and the version are known from the header,
// before the first individual is found.
DescribeRecord Describe(std::string_view text, const GedcomCharacterSet& set, const GedcomVersion& version) {
  return [text, &set, &version](std::size_t, RecordSpan place, GedcomFile& record, LossReport& report,
                                DescribedIndividual& individual) {
    ReadRecordText(text.substr(place.begin, place.end - place.begin), place.firstLine, version, record);
    const Lines& lines = record.lines;
    RecordLosses losses(report, set, lines.front());
    DescribeIndividualParts(lines, 0, losses, IndividualParts{}, individual.fields);  // its texts' room used again
    individual.xref = ShownXref(lines.front(), losses);
  };
}

// The individuals described handed to the writer in file order, each with
// its RIN and parents' marriage from the graph.
void AddIndividuals(const FamilyGraph& graph, IndividualDescriber& describer, GedcomImport& result,
                    dbwriter::DatabaseSpec* described) {
  result.database.Reserve(graph.individuals.size());
  result.individualIds.Reserve(graph.individuals.size());
  const HandOverRecord handOver = [&](std::size_t person, DescribedIndividual& made) {
    dbwriter::IndividualSpec& individual = made.fields.individual;
    individual.rin = graph.rins.numbers[person];
    // The description may be one used again, so its parents' marriage is put whether or not there is one.
    const std::size_t parents = graph.parents[person].family;
    individual.parentMarriage =
        parents == kNoRecord ? std::int16_t{0} : static_cast<std::int16_t>(graph.marriageNumbers.numbers[parents]);
    result.individualIds.Add(made.xref, individual.rin, made.fields.shownName);
    result.database.Add(individual);
    if (described != nullptr) described->individuals.push_back(std::move(individual));
  };
  describer.HandOver(handOver, result.losses);
}

}  // namespace

// The stages in turn: the records read once into the family graph, while
// the individuals are described on other threads, its loops broken, and
// the marriages and individuals handed to the writer.
namespace {

bool ImportOnThreads(std::string_view bytes, GedcomImport& result, std::string& error,
                     dbwriter::DatabaseSpec* described, unsigned threads, const RecordCounts* counts) {
  const bool lossDetails = result.losses.KeepsDetails();
  result = GedcomImport{};
  if (!lossDetails) result.losses = LossReport::CountsOnly();
  if (described != nullptr) *described = dbwriter::DatabaseSpec{};
  std::string decoded;
  bool unicode = false;
  const std::string_view text = TextOf(bytes, decoded, unicode);
  GedcomRecords records;
  GedcomCharacterSet set = GedcomCharacterSet::Utf8;
  FamilyGraph graph;
  GedcomVersion version = GedcomVersion::Before7;
  // Started before the records are counted, so that the workers are ready
  // by the time the first individuals are found.
  IndividualDescriber describer(threads == kThreadsByFile ? DescribeThreadsFor(text.size()) : threads,
                                Describe(text, set, version), lossDetails);
  if (!ReadRecords(text, unicode, counts != nullptr ? *counts : CountRecords(text), records, set, version,
                   result.losses, graph, describer, error)) {
    return false;
  }
  result.version = records.version;
  result.rinRule = graph.rins.rule;
  result.rinLines = RinLines(set, graph);
  NoteLoopBreaks(set, graph, BreakAncestorLoops(graph), result.losses);
  std::vector<dbwriter::MarriageSpec> marriages = Marriages(graph);
  for (const dbwriter::MarriageSpec& marriage : marriages) result.database.AddMarriage(marriage);
  if (described != nullptr) described->marriages = std::move(marriages);
  AddIndividuals(graph, describer, result, described);
  return true;
}

}  // namespace

// The workers' stacks and heaps take room of the address space before the
// file's graph is built: when the calling thread then wants memory, the
// workers are joined and the file is imported again on it alone, as an
// import begun on one thread would have gone.
bool ImportGedcom(std::string_view bytes, GedcomImport& result, std::string& error,
                  dbwriter::DatabaseSpec* described, unsigned threads, const RecordCounts* counts) {
  if (threads != 1) {
    try {
      return ImportOnThreads(bytes, result, error, described, threads, counts);
    } catch (const std::bad_alloc&) {
      // What was read is given back as the import begins again.
    }
  }
  return ImportOnThreads(bytes, result, error, described, 1, counts);
}

}  // namespace kinreach::gedcom
