// kinreach-count DATABASE RIN... [options]: explains why each generation
// of an individual's ancestors falls short of the 2^(g-1) it could hold, as
// a table, CSV, JSON or the interactive program's report file, as an SVG
// chart, and as an HTML page of everything.

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ancestry/ancestry_analysis.h"
#include "paf/database.h"
#include "paf/individual_file.h"
#include "platform/command_line.h"
#include "platform/output_terminal.h"
#include "platform/program_exit.h"
#include "platform/whole_file.h"
#include "programs/common/database_argument.h"
#include "programs/common/tool_program.h"
#include "programs/count/count_chart.h"
#include "programs/count/count_data.h"
#include "programs/count/count_formats.h"
#include "programs/count/count_page.h"
#include "programs/count/count_source.h"
#include "programs/count/counted_person.h"
#include "programs/count/kinship_lists.h"
#include "programs/count/kinship_text.h"
#include "programs/count/rin_labels.h"

namespace {

namespace programs = kinreach::programs;
namespace ancestry = kinreach::ancestry;
namespace paf = kinreach::paf;
namespace platform = kinreach::platform;
using programs::CountedPerson;
using programs::kExitSuccess;

constexpr std::string_view kProgram = "kinreach-count";
constexpr std::string_view kUsage =
    "Usage: kinreach-count DATABASE RIN... [--id @ID@]... [options]\n"
    "Explains why each generation of an individual's ancestors falls short of the\n"
    "2^(g-1) it could hold; the individual is generation 1. DATABASE is a folder\n"
    "with the database files or a GEDCOM file (.ged), read without writing.\n"
    "\n"
    "  --id @ID@          start (also) at the individual of this GEDCOM id\n"
    "  --format FORMAT    text (the default), csv, json or report\n"
    "  --csv-table TABLE  the table the csv format writes: generations (the\n"
    "                     default), repeated, ends, relation, sides or common\n"
    "  --schema N         the schema of the json format: 2 (the default) or 1\n"
    "  --repeated N       list the N ancestors met most often, with their lowest\n"
    "                     Ahnentafel numbers and the lines they stand for\n"
    "  --ends [N]         list where the lines end, nearest first (the first N)\n"
    "  --relation         tell how the parents are related, with the inbreeding\n"
    "                     coefficient F\n"
    "  --sides            give the figures of each side of the family\n"
    "  --common           for two individuals, RIN1 RIN2: the ancestors they share\n"
    "                     and their relationship\n"
    "  --svg FILE         draw the generations as an SVG chart into FILE\n"
    "  --html FILE        write one HTML page of the figures, the chart and every\n"
    "                     list into FILE (--ends N and --repeated N set the\n"
    "                     lengths of its lists, 10 each otherwise)\n"
    "  --quiet            leave out what the import of a GEDCOM file could not keep\n"
    "  --exact            work out and write every digit of a count; past 20 digits\n"
    "                     a count is otherwise 2^N or three digits (1.61 x 10^60,\n"
    "                     1.61e60), worked out from its leading 128 bits\n"
    "  --help             show this text and exit\n"
    "  --version          show the version and exit\n";

enum class Format { Text, Csv, Json, Report };

// A starting individual as the command line names it.
struct Start {
  std::string rinText;  // digits, or "" for a GEDCOM id
  std::string id;
};

struct CommandLine {
  std::string database;
  std::vector<Start> starts;
  Format format = Format::Text;
  programs::CountLists lists;
  programs::CsvTable csvTable = programs::CsvTable::Generations;
  bool csvTableGiven = false;
  int schema = programs::kNewestSchema;
  bool schemaGiven = false;
  std::string svgPath;
  std::string htmlPath;
  bool exact = false;  // every digit of every count
  bool quiet = false;  // no lines of what the import lost
};

// The formats, in the order of Format.
const std::vector<std::string_view> kFormatNames = {"text", "csv", "json", "report"};
const std::vector<std::string_view> kCsvTableNames(std::begin(programs::kCsvTableNames),
                                                   std::end(programs::kCsvTableNames));
// The schemas of the json format, schema 1 first.
const std::vector<std::string_view> kSchemaNames = {"1", "2"};

const platform::OptionTable kOptions{{
    {.name = "--id", .value = platform::OptionValue::Text},
    {.name = "--format", .value = platform::OptionValue::OneOf, .choices = kFormatNames},
    {.name = "--csv-table", .value = platform::OptionValue::OneOf, .choices = kCsvTableNames},
    {.name = "--schema", .value = platform::OptionValue::OneOf, .choices = kSchemaNames},
    {.name = "--repeated", .value = platform::OptionValue::WholeNumber},
    {.name = "--ends", .value = platform::OptionValue::SwitchOrWholeNumber, .least = 1},
    {.name = "--relation"},
    {.name = "--sides"},
    {.name = "--common"},
    {.name = "--svg", .value = platform::OptionValue::Text},
    {.name = "--html", .value = platform::OptionValue::Text},
    {.name = "--exact"},
    {.name = "--quiet"},
}};

const platform::ProgramTexts kTexts{kProgram, kUsage, kUsage, KINREACH_VERSION};

// The option that asks for each table of the csv format but the first, in
// CsvTable order.
constexpr std::string_view kTableOptions[] = {"", "--repeated N", "--ends", "--relation", "--sides", "--common"};

bool TableAsked(const programs::CountLists& lists, programs::CsvTable table) {
  switch (table) {
    case programs::CsvTable::Generations: return true;
    case programs::CsvTable::Repeated: return lists.repeated > 0;
    case programs::CsvTable::Ends: return lists.ends;
    case programs::CsvTable::Relation: return lists.relation;
    case programs::CsvTable::Sides: return lists.sides;
    case programs::CsvTable::Common: return lists.common;
  }
  return false;
}

// The first list asked for, in CsvTable order, or none.
std::optional<programs::CsvTable> FirstListAsked(const programs::CountLists& lists) {
  for (std::size_t t = 1; t < std::size(kTableOptions); ++t) {
    const auto table = static_cast<programs::CsvTable>(t);
    if (TableAsked(lists, table)) return table;
  }
  return std::nullopt;
}

// In the csv format without --csv-table, which writes the generations, the
// first list asked for, which would be left out without a word; none with
// a page, which shows every list. A table chosen by name is the choice of
// what a run writes, so the lists beside it may be asked for alike in
// every run.
std::optional<programs::CsvTable> UnwrittenTable(const CommandLine& line) {
  if (line.format != Format::Csv || line.csvTableGiven || !line.htmlPath.empty()) return std::nullopt;
  return FirstListAsked(line.lists);
}

// The report format, the interactive program's report file, holds the
// generations alone: the first list asked for, which would be left out
// without a word; none with a page, which shows every list.
std::optional<programs::CsvTable> ListOutOfReport(const CommandLine& line) {
  if (line.format != Format::Report || !line.htmlPath.empty()) return std::nullopt;
  return FirstListAsked(line.lists);
}

// The option that asks for a list, without its value: "--repeated".
std::string_view OptionName(programs::CsvTable table) {
  const std::string_view option = kTableOptions[static_cast<std::size_t>(table)];
  return option.substr(0, option.find(' '));
}

// What the format chosen cannot write: --csv-table and --schema of another
// format, a table whose list is not asked for, a list asked for with no
// table named, and the lists that neither the report nor schema 1 holds;
// and --common, which compares two individuals. The exit status of a
// refusal, or none.
std::optional<int> ListsRefused(const CommandLine& line) {
  const programs::CountLists& lists = line.lists;
  if (lists.common && line.starts.size() != 2) {
    return platform::RefuseCommandLine(
        kProgram, "--common: compares two individuals (given " + std::to_string(line.starts.size()) + ")");
  }
  if (line.csvTableGiven && line.format != Format::Csv) {
    return platform::RefuseCommandLine(kProgram, "--csv-table: needs --format csv");
  }
  if (line.schemaGiven && line.format != Format::Json) {
    return platform::RefuseCommandLine(kProgram, "--schema: needs --format json");
  }
  const auto table = static_cast<std::size_t>(line.csvTable);
  if (line.format == Format::Csv && !TableAsked(lists, line.csvTable)) {
    return platform::RefuseCommandLine(kProgram, "--csv-table " + std::string(kCsvTableNames[table]) + ": needs " +
                                                     std::string(kTableOptions[table]));
  }
  if (const std::optional<programs::CsvTable> unwritten = UnwrittenTable(line)) {
    const auto other = static_cast<std::size_t>(*unwritten);
    return platform::RefuseCommandLine(kProgram, std::string(OptionName(*unwritten)) +
                                                     ": needs --csv-table " + std::string(kCsvTableNames[other]) +
                                                     "; the csv format writes one table a run");
  }
  if (const std::optional<programs::CsvTable> unwritten = ListOutOfReport(line)) {
    return platform::RefuseCommandLine(kProgram, std::string(OptionName(*unwritten)) +
                                                     ": is not written in the report format");
  }
  const std::pair<bool, std::string_view> newer[] = {
      {lists.relation, "--relation"}, {lists.sides, "--sides"}, {lists.common, "--common"}};
  for (const auto& [asked, option] : newer) {
    if (asked && line.format == Format::Json && line.schema == 1) {
      return platform::RefuseCommandLine(kProgram, std::string(option) + ": needs JSON schema 2");
    }
  }
  return std::nullopt;
}

// The command line from the words its table let through: the database,
// then the RINs, mixed with the --id options in the order given. The exit
// status of a refusal, or none.
std::optional<int> TakeWords(const std::vector<platform::CommandLineWord>& words, CommandLine& line) {
  for (const platform::CommandLineWord& word : words) {
    std::int64_t number = 0;
    if (word.option == "--id") {
      line.starts.push_back({"", word.value});
    } else if (word.option == "--format") {
      line.format = static_cast<Format>(platform::ChoiceIndex(kFormatNames, word.value));
    } else if (word.option == "--csv-table") {
      line.csvTable = static_cast<programs::CsvTable>(platform::ChoiceIndex(kCsvTableNames, word.value));
      line.csvTableGiven = true;
    } else if (word.option == "--schema") {
      line.schema = static_cast<int>(platform::ChoiceIndex(kSchemaNames, word.value)) + 1;
      line.schemaGiven = true;
    } else if (word.option == "--repeated") {
      platform::ReadWholeNumber(word.value, number);
      line.lists.repeated = static_cast<std::size_t>(number);
    } else if (word.option == "--ends") {
      line.lists.ends = true;
      if (platform::ReadWholeNumber(word.value, number)) line.lists.endsShown = static_cast<std::size_t>(number);
    } else if (word.option == "--relation") {
      line.lists.relation = true;
    } else if (word.option == "--sides") {
      line.lists.sides = true;
    } else if (word.option == "--common") {
      line.lists.common = true;
    } else if (word.option == "--svg") {
      line.svgPath = word.value;
    } else if (word.option == "--html") {
      line.htmlPath = word.value;
    } else if (word.option == "--exact") {
      line.exact = true;
    } else if (word.option == "--quiet") {
      line.quiet = true;
    } else if (line.database.empty()) {
      line.database = word.value;
    } else if (platform::ReadWholeNumber(word.value, number)) {
      line.starts.push_back({word.value, ""});
    } else {
      return platform::RefuseCommandLine(kProgram, word.value + " is not a RIN");
    }
  }
  if (line.database.empty() || line.starts.empty()) return platform::RefuseArguments(kTexts);
  return ListsRefused(line);
}

int Fail(std::string_view message) { return programs::Fail(kProgram, message); }

// "RIN 14", or "@P14@" where the RINs are only places in a GEDCOM file.
std::string RinNamed(const programs::DatabaseArgument& argument, paf::Rin rin) {
  return programs::NamedBy(argument.fileOrderRins, rin, argument.fileOrderRins ? argument.IdOf(rin) : std::string());
}

std::string LoopText(const programs::DatabaseArgument& argument, programs::CountSource& source,
                     const std::vector<paf::Rin>& loop) {
  std::string text;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    if (i > 0) text += " \u2192 ";
    text += RinNamed(argument, loop[i]);
    if (i + 1 < loop.size()) text += " (" + programs::ShownName(source, loop[i]) + ")";
  }
  return text;
}

// The RIN a start names; 0 with `error` set when it names none.
paf::Rin StartRin(const Start& start, const programs::DatabaseArgument& argument, std::string& error) {
  if (!start.id.empty()) {
    const paf::Rin rin = argument.fromGedcom ? argument.RinOf(start.id) : 0;
    if (rin == 0) {
      error = argument.fromGedcom ? "no individual has the id " + start.id
                                  : "the id " + start.id + " needs a GEDCOM file; a database folder has no ids";
    }
    return rin;
  }
  std::int64_t value = 0;
  platform::ReadWholeNumber(start.rinText, value);
  if (value < 1 || value > argument.highestRin) {
    error = "RIN " + start.rinText + " is outside the database (RINs 1 to " + std::to_string(argument.highestRin) + ")";
    return 0;
  }
  return static_cast<paf::Rin>(value);
}

// Every figure written short past 20 digits needs only its leading digits;
// the report file writes every digit, as the interactive report does.
ancestry::CountPrecision PrecisionOf(const CommandLine& line) {
  return line.exact || line.format == Format::Report ? ancestry::CountPrecision::Exact
                                                     : ancestry::CountPrecision::Rounded;
}

// The lists to make: those asked for, and with a page every list it shows.
programs::CountLists ListsMade(const CommandLine& line) {
  return line.htmlPath.empty() ? line.lists : programs::PageLists(line.lists);
}

// Analyses one start; false with `error` set when the analysis is refused.
bool Analyse(const programs::DatabaseArgument& argument, programs::CountSource& source, paf::Rin rin,
             const CommandLine& line, CountedPerson& person, std::string& error) {
  const programs::CountLists lists = ListsMade(line);
  const ancestry::AnalysisOutcome outcome = source.Analyse(rin, person.analysis, PrecisionOf(line));
  switch (outcome.refusal) {
    case ancestry::AnalysisRefusal::None:
      break;
    case ancestry::AnalysisRefusal::RinOutside:
      error = "RIN " + std::to_string(rin) + " is outside the database (RINs 1 to " +
              std::to_string(argument.highestRin) + ")";
      return false;
    case ancestry::AnalysisRefusal::Deleted:
      error = "RIN " + std::to_string(rin) + " is a deleted individual";
      return false;
    case ancestry::AnalysisRefusal::Loop:
      error = "the ancestry of " + RinNamed(argument, rin) + " loops: " + LoopText(argument, source, outcome.loop);
      return false;
  }
  programs::ListCountedPerson(source, argument, lists, PrecisionOf(line), person);
  return true;
}

// What the first and the second of `people` share, with the names it shows.
programs::ComparedPair Compare(const programs::DatabaseArgument& argument, programs::CountSource& source,
                               const std::vector<CountedPerson>& people) {
  const paf::Rin first = people[0].analysis.startRin, second = people[1].analysis.startRin;
  const std::unique_ptr<ancestry::Pedigree> pedigree = source.PedigreeOf(first);
  programs::ComparedPair pair{programs::MakeSharedAncestry(*pedigree, first, second, programs::SexReader(source)), {},
                              programs::LabelsOf(argument)};
  programs::AddLabel(argument, first, pair.labels);
  programs::AddLabel(argument, second, pair.labels);
  for (const ancestry::Individual named : programs::NamedInShared(pair.shared)) {
    pair.names[named] = programs::ShownName(source, named);
    programs::AddLabel(argument, named, pair.labels);
  }
  return pair;
}

bool ColourWanted() { return platform::StandardOutputIsTerminal() && std::getenv("NO_COLOR") == nullptr; }

int Count(const CommandLine& line) {
  programs::DatabaseArgument argument;
  std::string error;
  if (!programs::OpenDatabaseArgument(kProgram, line.database, argument, error)) return Fail(error);
  if (!line.quiet) {
    for (const std::string& loss : argument.losses.Lines()) std::cerr << kProgram << ": " << loss << '\n';
  }
  std::optional<paf::DatabaseOperation> operation;
  if (argument.database) operation.emplace(*argument.database);
  const std::unique_ptr<programs::CountSource> source = programs::CountSourceOf(argument);
  std::vector<CountedPerson> people;
  for (const Start& start : line.starts) {
    const paf::Rin rin = StartRin(start, argument, error);
    if (rin == 0) return Fail(error);
    CountedPerson person;
    if (!Analyse(argument, *source, rin, line, person, error)) return Fail(error);
    people.push_back(std::move(person));
  }
  if (!line.svgPath.empty()) {
    if (!platform::WriteWholeFile(line.svgPath, programs::CountChartSvg(people, line.exact), error)) {
      return Fail("cannot write " + line.svgPath + ": " + error);
    }
  }
  std::optional<programs::ComparedPair> pair;
  if (line.lists.common) pair = Compare(argument, *source, people);
  if (!line.htmlPath.empty()) {
    if (!platform::WriteWholeFile(line.htmlPath, programs::CountPage(people, pair, line.exact), error)) {
      return Fail("cannot write " + line.htmlPath + ": " + error);
    }
  }
  switch (line.format) {
    case Format::Text: {
      const programs::TextLayout layout = {ColourWanted(), platform::StandardOutputColumns()};
      std::cout << programs::CountText(people, line.lists, layout, line.exact);
      if (pair) {
        std::cout << programs::SharedAncestryText(pair->shared, pair->names, pair->labels,
                                                  static_cast<std::size_t>(layout.columns),
                                                  line.exact);
      }
      break;
    }
    case Format::Csv: std::cout << programs::CountCsv(people, line.csvTable, pair, line.exact); break;
    case Format::Json: std::cout << programs::CountJson(people, line.lists, pair, line.schema, line.exact); break;
    case Format::Report: std::cout << programs::CountReport(people); break;
  }
  return kExitSuccess;
}

int Run(int argc, char** argv) {
  const platform::CommandLineReading reading = platform::ReadCommandLine(argc, argv, kOptions);
  if (reading.request != platform::CommandLineRequest::Work) return platform::AnswerCommandLine(reading, kTexts);
  CommandLine line;
  const std::optional<int> refused = TakeWords(reading.words, line);
  return refused ? *refused : Count(line);
}

}  // namespace

int main(int argc, char** argv) { return platform::FinishOutput(kProgram, Run(argc, argv)); }
