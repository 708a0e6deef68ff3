// kinreach-count DATABASE RIN... [options]: explains why each generation
// of an individual's ancestors falls short of the 2^(g-1) it could hold, as
// a table, CSV, JSON or the interactive program's report file, and as an
// SVG chart.
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "ancestry/ancestry_analysis.h"
#include "paf/database.h"
#include "platform/cp437.h"
#include "platform/decimal_number.h"
#include "platform/program_exit.h"
#include "programs/common/database_argument.h"
#include "programs/common/tool_program.h"
#include "programs/count/count_chart.h"
#include "programs/count/count_formats.h"

namespace {

namespace programs = kinreach::programs;
namespace ancestry = kinreach::ancestry;
namespace paf = kinreach::paf;
using programs::CountedPerson;
using programs::kExitSuccess;
using programs::Request;

constexpr std::string_view kProgram = "kinreach-count";
constexpr std::string_view kUsage =
    "Usage: kinreach-count DATABASE RIN... [--id @ID@]... [options]\n"
    "Explains why each generation of an individual's ancestors falls short of the\n"
    "2^(g-1) it could hold; the individual is generation 1. DATABASE is a folder\n"
    "with the database files or a GEDCOM file (.ged), read without writing.\n"
    "\n"
    "  --id @ID@          start (also) at the individual of this GEDCOM id\n"
    "  --format FORMAT    text (the default), csv, json or report\n"
    "  --repeated N       list the N ancestors met most often\n"
    "  --ends             list the end-of-line ancestors\n"
    "  --svg FILE         draw the generations as an SVG chart into FILE\n"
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
  std::string svgPath;
};

bool IsWholeNumber(std::string_view text) {
  const kinreach::platform::DecimalNumber number = kinreach::platform::ReadDecimal(text, kinreach::platform::Sign::NotAllowed);
  return number.digits > 0 && number.end == text.size() && text.front() != ' ';
}

bool ReadFormat(std::string_view text, Format& format) {
  if (text == "text") format = Format::Text;
  else if (text == "csv") format = Format::Csv;
  else if (text == "json") format = Format::Json;
  else if (text == "report") format = Format::Report;
  else return false;
  return true;
}

// "--name value" or "--name=value": the value, taking the next argument when
// needed; false when there is none.
bool OptionValue(const std::vector<std::string_view>& arguments, std::size_t& at, std::string_view name,
                 std::string_view& value) {
  const std::string_view argument = arguments[at];
  if (argument.size() > name.size() && argument.substr(0, name.size()) == name && argument[name.size()] == '=') {
    value = argument.substr(name.size() + 1);
    return true;
  }
  if (argument != name || at + 1 >= arguments.size()) return false;
  value = arguments[++at];
  return true;
}

Request ReadCommandLine(int argc, char** argv, CommandLine& line) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  if (arguments.size() == 1 && arguments[0] == "--help") return Request::Help;
  if (arguments.size() == 1 && arguments[0] == "--version") return Request::Version;
  std::vector<std::string_view> positional;
  for (std::size_t at = 0; at < arguments.size(); ++at) {
    const std::string_view argument = arguments[at];
    std::string_view value;
    if (argument == "--ends") {
      line.lists.ends = true;
    } else if (argument.starts_with("--id")) {
      if (!OptionValue(arguments, at, "--id", value) || value.empty()) return Request::Wrong;
      line.starts.push_back({"", std::string(value)});
    } else if (argument.starts_with("--format")) {
      if (!OptionValue(arguments, at, "--format", value) || !ReadFormat(value, line.format)) return Request::Wrong;
    } else if (argument.starts_with("--repeated")) {
      if (!OptionValue(arguments, at, "--repeated", value) || !IsWholeNumber(value)) return Request::Wrong;
      line.lists.repeated = static_cast<std::size_t>(kinreach::platform::ReadDecimal(value).magnitude);
    } else if (argument.starts_with("--svg")) {
      if (!OptionValue(arguments, at, "--svg", value) || value.empty()) return Request::Wrong;
      line.svgPath = value;
    } else if (argument.starts_with("--")) {
      return Request::Wrong;
    } else if (line.database.empty()) {
      line.database = argument;
    } else if (IsWholeNumber(argument)) {
      line.starts.push_back({std::string(argument), ""});
    } else {
      return Request::Wrong;
    }
  }
  return line.database.empty() || line.starts.empty() ? Request::Wrong : Request::Work;
}

int Fail(std::string_view message) { return programs::Fail(kProgram, message); }

std::string NameInUtf8(paf::Database& database, paf::Rin rin) {
  return kinreach::platform::Cp437ToUtf8(ancestry::IndividualName(database, rin));
}

std::string LoopText(paf::Database& database, const std::vector<paf::Rin>& loop) {
  std::string text;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    if (i > 0) text += " \u2192 ";
    text += "RIN " + std::to_string(loop[i]);
    if (i + 1 < loop.size()) text += " (" + NameInUtf8(database, loop[i]) + ")";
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
  const std::int64_t value = kinreach::platform::ReadDecimal(start.rinText).magnitude;
  if (value < 1 || value > argument.highestRin) {
    error = "RIN " + start.rinText + " is outside the database (RINs 1 to " + std::to_string(argument.highestRin) + ")";
    return 0;
  }
  return static_cast<paf::Rin>(value);
}

// Analyses one start; false with `error` set when the analysis is refused.
bool Analyse(programs::DatabaseArgument& argument, paf::Rin rin, const programs::CountLists& lists, CountedPerson& person,
             std::string& error) {
  paf::Database& database = *argument.database;
  const ancestry::AnalysisOutcome outcome = ancestry::AnalyseAncestry(database, argument.highestRin, rin, person.analysis);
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
      error = "the ancestry of RIN " + std::to_string(rin) + " loops: " + LoopText(database, outcome.loop);
      return false;
  }
  person.cp437Name = ancestry::IndividualName(database, rin);
  person.gedcomId = argument.IdOf(rin);
  const std::size_t shown = std::min(lists.repeated, person.analysis.repeated.size());
  for (std::size_t i = 0; i < shown; ++i) {
    const paf::Rin ancestor = person.analysis.repeated[i].rin;
    person.ancestorNames[ancestor] = NameInUtf8(database, ancestor);
  }
  if (lists.ends) {
    for (const ancestry::EndOfLine& end : person.analysis.ends) person.ancestorNames[end.rin] = NameInUtf8(database, end.rin);
  }
  return true;
}

bool ColourWanted() { return isatty(STDOUT_FILENO) == 1 && std::getenv("NO_COLOR") == nullptr; }

int Count(const CommandLine& line) {
  programs::DatabaseArgument argument;
  std::string error;
  if (!programs::OpenDatabaseArgument(kProgram, line.database, argument, error)) return Fail(error);
  for (const std::string& loss : argument.losses.Lines()) std::cerr << kProgram << ": " << loss << '\n';
  const paf::DatabaseOperation operation(*argument.database);
  std::vector<CountedPerson> people;
  for (const Start& start : line.starts) {
    const paf::Rin rin = StartRin(start, argument, error);
    if (rin == 0) return Fail(error);
    CountedPerson person;
    if (!Analyse(argument, rin, line.lists, person, error)) return Fail(error);
    people.push_back(std::move(person));
  }
  if (!line.svgPath.empty()) {
    std::ofstream svg(line.svgPath, std::ios::binary);
    svg << programs::CountChartSvg(people);
    svg.close();
    if (!svg) return Fail("cannot write " + line.svgPath);
  }
  switch (line.format) {
    case Format::Text: std::cout << programs::CountText(people, line.lists, ColourWanted()); break;
    case Format::Csv: std::cout << programs::CountCsv(people); break;
    case Format::Json: std::cout << programs::CountJson(people, line.lists); break;
    case Format::Report: std::cout << programs::CountReport(people); break;
  }
  return kExitSuccess;
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine line;
  const Request request = ReadCommandLine(argc, argv, line);
  const int status =
      request == Request::Work ? Count(line) : programs::AnswerRequest(request, kProgram, kUsage, KINREACH_VERSION);
  return kinreach::platform::FinishOutput(kProgram, status);
}
