// kinreach-find DATABASE [criteria]: lists the individuals of a database,
// or of a GEDCOM file read in memory, who have every name, sex, date and
// place asked for, with their RINs, in text, CSV or JSON.
#include <algorithm>
#include <array>
#include <cstddef>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <iterator>
#include <thread>
#include <vector>

#include "dbwriter/place_levels.h"
#include "dbwriter/typed_date.h"
#include "paf/individual_file.h"
#include "paf/name_file.h"
#include "paf/packed_date.h"
#include "platform/command_line.h"
#include "platform/cp437.h"
#include "platform/cp437_letters.h"
#include "platform/program_exit.h"
#include "platform/text_blanks.h"
#include "programs/common/csv_text.h"
#include "programs/common/database_argument.h"
#include "programs/common/gedcom_pedigree.h"
#include "programs/common/json_text.h"
#include "programs/common/tool_program.h"
#include "programs/find/find_criteria.h"

namespace {

namespace programs = kinreach::programs;
namespace paf = kinreach::paf;
namespace platform = kinreach::platform;

constexpr std::string_view kProgram = "kinreach-find";
constexpr std::string_view kUsage =
    "Usage: kinreach-find DATABASE CRITERION... [--format text|csv|json]\n"
    "Lists the individuals of DATABASE (a folder that holds a database, or a\n"
    "GEDCOM file ending in .ged) who meet every criterion, with their RINs.\n"
    "\n"
    "  --surname NAME    the surname\n"
    "  --given NAME      any of the three given names\n"
    "  --sex M|F         the sex\n"
    "  --born DATE       the birth date: a date (\"ABT 1850\", \"12 MAR 1850\"),\n"
    "                    or a bare year (\"1850\") for any date in that year\n"
    "  --christened DATE the christening date\n"
    "  --died DATE       the death date\n"
    "  --place NAME      any level of the place of any event\n"
    "  --format FORMAT   text (aligned columns, the default), csv or json\n"
    "  --quiet           leave out what the import of a GEDCOM file could not keep\n"
    "  --help            show this text and exit\n"
    "  --version         show the version and exit\n"
    "\n"
    "A NAME agrees in its first 16 characters, in any letter case and without\n"
    "regard to accents (\"renee\" finds \"Renée\"); a NAME ending in * is the\n"
    "beginning of one (\"thorn*\"). A letter code page 437 lacks is looked for\n"
    "as kinreach-import writes it (\"č\" as \"c\"). Each option takes its\n"
    "value as the next argument or after \"=\" (--sex=F).\n";

enum class Format { Text, Csv, Json };

struct CommandLine {
  std::string database;
  programs::FindCriteria criteria;
  Format format = Format::Text;
  std::vector<std::string> notes;  // for standard error, before the search
  bool quiet = false;              // no lines of what the import lost
};

// The formats, in the order of Format.
const std::vector<std::string_view> kFormatNames = {"text", "csv", "json"};

// Each criterion once; a name's text, a date and a sex are read below.
const platform::OptionTable kOptions{{
    {.name = "--surname", .value = platform::OptionValue::TextOrEmpty, .once = true},
    {.name = "--given", .value = platform::OptionValue::TextOrEmpty, .once = true},
    {.name = "--sex", .value = platform::OptionValue::TextOrEmpty, .once = true},
    {.name = "--born", .value = platform::OptionValue::TextOrEmpty, .once = true},
    {.name = "--christened", .value = platform::OptionValue::TextOrEmpty, .once = true},
    {.name = "--died", .value = platform::OptionValue::TextOrEmpty, .once = true},
    {.name = "--place", .value = platform::OptionValue::TextOrEmpty, .once = true},
    {.name = "--format", .value = platform::OptionValue::OneOf, .choices = kFormatNames, .once = true},
    {.name = "--quiet"},
}};

const platform::ProgramTexts kTexts{kProgram, kUsage, kUsage, KINREACH_VERSION};

// The command line's text of a name, in the database's code page, its
// letters that code page lacks written as the importer writes them; the
// user is told what is looked for then.
bool Cp437Text(std::string_view option, std::string_view utf8, std::string& cp437, CommandLine& line,
               std::string& mistake) {
  std::string error;
  platform::LetterChanges changes;
  if (!platform::Utf8ToCp437Letters(utf8, cp437, changes, error)) {
    mistake = std::string(option) + ": " + error;
    return false;
  }
  if (changes != platform::LetterChanges{}) {
    line.notes.push_back(std::string(option) + ": looking for \"" + platform::Cp437ToShownUtf8(cp437) +
                         "\", as code page 437 spells \"" + std::string(utf8) + "\"");
  }
  return true;
}

bool ReadName(std::string_view option, std::string_view value, std::optional<paf::NamePattern>& pattern,
              bool emptyNamesAnyone, CommandLine& line, std::string& mistake) {
  std::string text;
  if (!Cp437Text(option, value, text, line, mistake)) return false;
  pattern = paf::ReadNamePattern(text);
  // An empty surname finds those without one; an empty given name or place
  // level would find nothing.
  if (pattern->text.empty() && !pattern->prefix && !emptyNamesAnyone) {
    mistake = std::string(option) + ": needs a name";
    return false;
  }
  return true;
}

bool ReadDate(std::string_view option, std::string_view value, std::optional<paf::DatePattern>& pattern,
              std::string& mistake) {
  paf::DatePattern date;
  std::string error;
  if (!programs::ReadDatePattern(value, date, error)) {
    mistake = std::string(option) + ": " + error;
    return false;
  }
  pattern = date;
  return true;
}

// One option the table let through, into the command line; false with the
// mistake when its value is no name, date or sex.
bool TakeOption(std::string_view option, const std::string& value, CommandLine& line, std::string& mistake) {
  programs::FindCriteria& c = line.criteria;
  if (option == "--surname") return ReadName(option, value, c.surname, true, line, mistake);
  if (option == "--given") return ReadName(option, value, c.given, false, line, mistake);
  if (option == "--place") return ReadName(option, value, c.place, false, line, mistake);
  if (option == "--born") return ReadDate(option, value, c.born, mistake);
  if (option == "--christened") return ReadDate(option, value, c.christened, mistake);
  if (option == "--died") return ReadDate(option, value, c.died, mistake);
  if (option == "--format") {
    line.format = static_cast<Format>(platform::ChoiceIndex(kFormatNames, value));
    return true;
  }
  if (option == "--quiet") {
    line.quiet = true;
    return true;
  }
  std::string error;
  if (programs::ReadSex(value, c.sex, error)) return true;
  mistake = std::string(option) + ": " + error;
  return false;
}

// The command line from the words its table let through; the exit status
// of a refusal, or none.
std::optional<int> TakeWords(const std::vector<platform::CommandLineWord>& words, CommandLine& line) {
  std::vector<std::string> paths;
  for (const platform::CommandLineWord& word : words) {
    std::string mistake;
    if (word.option.empty()) {
      paths.push_back(word.value);
    } else if (!TakeOption(word.option, word.value, line, mistake)) {
      return platform::RefuseCommandLine(kProgram, mistake);
    }
  }
  if (paths.size() != 1) return platform::RefuseArguments(kTexts);
  if (line.criteria.Empty()) return platform::RefuseCommandLine(kProgram, "no criterion given");
  line.database = paths[0];
  return std::nullopt;
}

// --- The lines listed --------------------------------------------------------

// One individual found, its texts in UTF-8 as the screen shows them.
struct Found {
  paf::Rin rin = 0;
  std::string id;  // the GEDCOM xref id as the file writes it, "@I12@", or ""
  std::string name, born, birthPlace, died, deathPlace;
};

// A name's text without the blanks that pad it in the names file.
std::string Trimmed(std::string_view text) { return std::string(platform::TrimBlanks(text, platform::kSpaceOnly)); }

// "Surname, Given1 Given2 Given3", the parts that are empty left out.
std::string NameOf(paf::Database& database, const paf::IndividualRecord& r) {
  std::string given;
  for (const std::int16_t number : {r.given1, r.given2, r.given3}) {
    const std::string text = Trimmed(paf::NameText(database, number));
    if (text.empty()) continue;
    if (!given.empty()) given += ' ';
    given += text;
  }
  const std::string surname = Trimmed(paf::NameText(database, r.surname));
  if (surname.empty() || given.empty()) return surname + given;
  return surname + ", " + given;
}

std::string PlaceOf(paf::Database& database, std::initializer_list<std::int16_t> levels) {
  std::string place;
  for (const std::int16_t number : levels) {
    const std::string text = Trimmed(paf::NameText(database, number));
    if (text.empty()) continue;
    if (!place.empty()) place += ", ";
    place += text;
  }
  return place;
}

// A date as the individual display shows it, without the blanks that line
// its fields up there: "ABT 1850", "17 Feb 1731/ 1732".
std::string DateOf(const paf::PackedDate& date) {
  std::string text;
  for (const char c : Trimmed(paf::DecodeDate(date))) {
    if (c != ' ' || text.back() != ' ') text += c;
  }
  return text;
}

std::vector<Found> Describe(const programs::DatabaseArgument& argument, const std::vector<paf::Rin>& rins) {
  paf::Database& database = *argument.database;
  const paf::DatabaseOperation reading(database);
  std::vector<Found> found;
  paf::IndividualRecord r;
  for (const paf::Rin rin : rins) {
    paf::ReadIndividual(database, rin, r);
    const auto shown = [](const std::string& cp437) { return platform::Cp437ToShownUtf8(cp437); };
    found.push_back({rin, programs::XrefText(argument.IdOf(rin)), shown(NameOf(database, r)),
                     shown(DateOf(r.birthDate)),
                     shown(PlaceOf(database, {r.birthPlace1, r.birthPlace2, r.birthPlace3, r.birthPlace4})),
                     shown(DateOf(r.deathDate)),
                     shown(PlaceOf(database, {r.deathPlace1, r.deathPlace2, r.deathPlace3, r.deathPlace4}))});
  }
  return found;
}

// A described name or place level as the database would hold it: blanks
// at the ends left out.
std::string Trimmed(const std::string& text) { return Trimmed(std::string_view(text)); }

// "Surname, Given1 Given2 Given3" of a described individual.
std::string NameOf(const kinreach::dbwriter::IndividualSpec& individual) {
  std::string given;
  for (const std::string* name : {&individual.given1, &individual.given2, &individual.given3}) {
    const std::string text = Trimmed(*name);
    if (text.empty()) continue;
    if (!given.empty()) given += ' ';
    given += text;
  }
  const std::string surname = Trimmed(individual.surname);
  if (surname.empty() || given.empty()) return surname + given;
  return surname + ", " + given;
}

// A described place's levels joined as the record's are.
std::string PlaceOf(const std::string& described) {
  kinreach::dbwriter::PlaceLevels levels;
  std::string ignored;
  if (!kinreach::dbwriter::SplitPlace(described, levels, ignored)) return described;
  std::string place;
  for (const std::string& level : levels) {
    const std::string text = Trimmed(level);
    if (text.empty()) continue;
    if (!place.empty()) place += ", ";
    place += text;
  }
  return place;
}

// A described date as the record would hold it, shown as DateOf shows it.
std::string DateOf(const std::string& described) {
  paf::PackedDate date;
  std::string ignored;
  if (!kinreach::dbwriter::ParseTypedDate(described, date, ignored)) return described;
  return DateOf(date);
}

// The individuals of RINs `first` to `last` of a GEDCOM file read as a tree
// who meet the criteria, each described once from its record.
std::vector<Found> FindInTreePart(const programs::DatabaseArgument& argument, const programs::FindCriteria& criteria,
                                  paf::Rin first, paf::Rin last) {
  std::vector<Found> found;
  const auto shown = [](const std::string& cp437) { return platform::Cp437ToShownUtf8(cp437); };
  for (paf::Rin rin = first; rin <= last; ++rin) {
    if (!programs::TreeHolds(*argument.tree, rin)) continue;
    const kinreach::dbwriter::IndividualSpec individual = programs::TreeIndividualSpec(*argument.tree, rin);
    if (!programs::CriteriaMatch(criteria, individual)) continue;
    found.push_back({rin, programs::XrefText(argument.IdOf(rin)), shown(NameOf(individual)), shown(DateOf(individual.birth.date)),
                     shown(PlaceOf(individual.birth.place)), shown(DateOf(individual.death.date)),
                     shown(PlaceOf(individual.death.place))});
  }
  return found;
}

// The most threads the describing of a tree's individuals is shared among,
// each taking a run of them.
constexpr unsigned kMostFindThreads = 8;

// The individuals of a GEDCOM file read as a tree who meet the criteria, in
// the order of their RINs.
std::vector<Found> FindInTree(const programs::DatabaseArgument& argument, const programs::FindCriteria& criteria) {
  const paf::Rin highest = argument.highestRin;
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, kMostFindThreads);
  const paf::Rin run = highest / static_cast<paf::Rin>(threads) + 1;
  std::vector<std::vector<Found>> parts(threads);
  {
    std::vector<std::jthread> workers;
    for (unsigned t = 0; t < threads; ++t) {
      const paf::Rin first = 1 + static_cast<paf::Rin>(t) * run;
      const paf::Rin last = std::min(highest, first + run - 1);
      workers.emplace_back([&, t, first, last] { parts[t] = FindInTreePart(argument, criteria, first, last); });
    }
  }
  std::vector<Found> found;
  for (std::vector<Found>& part : parts) std::move(part.begin(), part.end(), std::back_inserter(found));
  return found;
}

// The columns of a line, in order, the GEDCOM id only for a GEDCOM file.
std::vector<std::string> Columns(const Found& f, bool withIds) {
  std::vector<std::string> columns{std::to_string(f.rin)};
  if (withIds) columns.push_back(f.id);
  for (const std::string* text : {&f.name, &f.born, &f.birthPlace, &f.died, &f.deathPlace}) columns.push_back(*text);
  return columns;
}

std::vector<std::string> Headings(bool withIds, bool forText) {
  if (forText) {
    std::vector<std::string> h{"RIN", "NAME", "BORN", "BIRTH PLACE", "DIED", "DEATH PLACE"};
    if (withIds) h.insert(h.begin() + 1, "ID");
    return h;
  }
  std::vector<std::string> h{"rin", "name", "born", "birthPlace", "died", "deathPlace"};
  if (withIds) h.insert(h.begin() + 1, "id");
  return h;
}

// The characters of a UTF-8 text: its bytes that begin one.
std::size_t Characters(const std::string& utf8) {
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Columns as wide as their widest text in characters, each character one
// column; the RIN to the right, the last column unpadded.
void WriteText(const std::vector<Found>& found, bool withIds) {
  std::vector<std::vector<std::string>> table{Headings(withIds, true)};
  for (const Found& f : found) table.push_back(Columns(f, withIds));
  std::vector<std::size_t> widths(table.front().size(), 0);
  for (const auto& row : table) {
    for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], Characters(row[c]));
  }
  for (const auto& row : table) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
      const std::string padding(widths[c] - Characters(row[c]), ' ');
      if (c > 0) line += "  ";
      line += c == 0 ? padding + row[c] : row[c] + padding;
    }
    std::cout << platform::TrimTrailingBlanks(line, platform::kSpaceOnly) << '\n';
  }
}

void WriteCsv(const std::vector<Found>& found, bool withIds) {
  std::cout << programs::CsvRow(Headings(withIds, false));
  for (const Found& f : found) std::cout << programs::CsvRow(Columns(f, withIds));
}

void WriteJson(const std::vector<Found>& found, bool withIds) {
  const std::vector<std::string> keys = Headings(withIds, false);
  std::cout << "[";
  for (std::size_t i = 0; i < found.size(); ++i) {
    const std::vector<std::string> columns = Columns(found[i], withIds);
    std::cout << (i > 0 ? ",\n  {" : "\n  {");
    for (std::size_t c = 0; c < columns.size(); ++c) {
      // The RIN is a number, every other value a string.
      const std::string value = c == 0 ? columns[c] : programs::JsonString(columns[c]);
      std::cout << (c > 0 ? ", " : "") << programs::JsonString(keys[c]) << ": " << value;
    }
    std::cout << "}";
  }
  std::cout << (found.empty() ? "]\n" : "\n]\n");
}

int Find(const CommandLine& line) {
  programs::DatabaseArgument argument;
  std::string error;
  if (!programs::OpenDatabaseArgument(kProgram, line.database, argument, error)) return programs::Fail(kProgram, error);
  if (!line.quiet) {
    for (const std::string& loss : argument.losses.Lines()) std::cerr << kProgram << ": " << loss << '\n';
  }
  for (const std::string& note : line.notes) std::cerr << kProgram << ": " << note << '\n';
  const std::vector<Found> found =
      argument.tree ? FindInTree(argument, line.criteria)
                    : Describe(argument, programs::FindIndividuals(*argument.database, argument.highestRin, line.criteria));
  switch (line.format) {
    case Format::Text:
      if (!found.empty()) WriteText(found, argument.fromGedcom);
      break;
    case Format::Csv:
      WriteCsv(found, argument.fromGedcom);
      break;
    case Format::Json:
      WriteJson(found, argument.fromGedcom);
      break;
  }
  return found.empty() ? programs::kExitFailure : programs::kExitSuccess;
}

int Run(int argc, char** argv) {
  const platform::CommandLineReading reading = platform::ReadCommandLine(argc, argv, kOptions);
  if (reading.request != platform::CommandLineRequest::Work) return platform::AnswerCommandLine(reading, kTexts);
  CommandLine line;
  const std::optional<int> refused = TakeWords(reading.words, line);
  return refused ? *refused : Find(line);
}

}  // namespace

int main(int argc, char** argv) {
  return platform::FinishOutput(kProgram, Run(argc, argv));
}
