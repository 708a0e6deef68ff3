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
#include "programs/find/found_list.h"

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

struct CommandLine {
  std::string database;
  programs::FindCriteria criteria;
  programs::FoundFormat format = programs::FoundFormat::Text;
  std::vector<std::string> notes;  // for standard error, before the search
  bool quiet = false;              // no lines of what the import lost
};

// The formats, in the order of FoundFormat.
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
    line.format = static_cast<programs::FoundFormat>(platform::ChoiceIndex(kFormatNames, value));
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

// The texts of an individual found, shown as the screen shows them.
struct FoundStrings {
  std::string id, name, born, birthPlace, died, deathPlace;
  programs::FoundTexts Texts() const { return {id, name, born, birthPlace, died, deathPlace}; }
};

std::string Shown(const std::string& cp437) { return platform::Cp437ToShownUtf8(cp437); }

programs::FoundList Describe(const programs::DatabaseArgument& argument, const std::vector<paf::Rin>& rins) {
  paf::Database& database = *argument.database;
  const paf::DatabaseOperation reading(database);
  programs::FoundList found;
  paf::IndividualRecord r;
  for (const paf::Rin rin : rins) {
    paf::ReadIndividual(database, rin, r);
    const FoundStrings texts{programs::XrefText(argument.IdOf(rin)), Shown(NameOf(database, r)),
                             Shown(DateOf(r.birthDate)),
                             Shown(PlaceOf(database, {r.birthPlace1, r.birthPlace2, r.birthPlace3, r.birthPlace4})),
                             Shown(DateOf(r.deathDate)),
                             Shown(PlaceOf(database, {r.deathPlace1, r.deathPlace2, r.deathPlace3, r.deathPlace4}))};
    found.Add(rin, texts.Texts());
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
  kinreach::dbwriter::PlaceLevelViews levels;
  std::string ignored;
  if (!kinreach::dbwriter::SplitPlace(described, levels, ignored)) return described;
  std::string place;
  for (const std::string_view level : levels) {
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

// Whether the individual meets the criteria, each part of it described
// only when those before it agree: the sex, which costs least, then the
// names, then the dates and places.
bool MatchesByParts(const programs::FindCriteria& criteria, programs::TreeIndividualParts& parts) {
  if (criteria.AskSex() &&
      !programs::SexMatches(criteria, parts.Describe({.names = false, .sex = true, .events = false}))) {
    return false;
  }
  if (criteria.AskNames() &&
      !programs::NamesMatch(criteria, parts.Describe({.names = true, .sex = false, .events = false}))) {
    return false;
  }
  return !criteria.AskEvents() ||
         programs::EventsMatch(criteria, parts.Describe({.names = false, .sex = false, .events = true}));
}

// The individuals of RINs `first` to `last` of a GEDCOM file read as a tree
// who meet the criteria, each record read once and described a part at a
// time.
programs::FoundList FindInTreePart(const programs::DatabaseArgument& argument, const programs::FindCriteria& criteria,
                                   paf::Rin first, paf::Rin last) {
  programs::FoundList found;
  for (paf::Rin rin = first; rin <= last; ++rin) {
    if (!programs::TreeHolds(*argument.tree, rin)) continue;
    programs::TreeIndividualParts parts(*argument.tree, rin);
    if (!MatchesByParts(criteria, parts)) continue;
    // The rest of what is shown.
    const kinreach::dbwriter::IndividualSpec& individual =
        parts.Describe({.names = !criteria.AskNames(), .sex = false, .events = !criteria.AskEvents()});
    const FoundStrings texts{programs::XrefText(argument.IdOf(rin)), Shown(NameOf(individual)),
                             Shown(DateOf(individual.birth.date)), Shown(PlaceOf(individual.birth.place)),
                             Shown(DateOf(individual.death.date)), Shown(PlaceOf(individual.death.place))};
    found.Add(rin, texts.Texts());
  }
  return found;
}

// The most threads the describing of a tree's individuals is shared among,
// each taking a run of them.
constexpr unsigned kMostFindThreads = 16;

// The individuals of a GEDCOM file read as a tree who meet the criteria, in
// the order of their RINs: one list for each run.
std::vector<programs::FoundList> FindInTree(const programs::DatabaseArgument& argument,
                                            const programs::FindCriteria& criteria) {
  const paf::Rin highest = argument.highestRin;
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, kMostFindThreads);
  const paf::Rin run = highest / static_cast<paf::Rin>(threads) + 1;
  std::vector<programs::FoundList> parts(threads);
  std::vector<std::jthread> workers;
  for (unsigned t = 0; t < threads; ++t) {
    const paf::Rin first = 1 + static_cast<paf::Rin>(t) * run;
    const paf::Rin last = std::min(highest, first + run - 1);
    workers.emplace_back([&, t, first, last] { parts[t] = FindInTreePart(argument, criteria, first, last); });
  }
  workers.clear();
  return parts;
}

int Find(const CommandLine& line) {
  programs::DatabaseArgument argument;
  std::string error;
  if (!programs::OpenDatabaseArgument(kProgram, line.database, argument, error)) return programs::Fail(kProgram, error);
  if (!line.quiet) {
    for (const std::string& loss : argument.losses.Lines()) std::cerr << kProgram << ": " << loss << '\n';
  }
  for (const std::string& note : line.notes) std::cerr << kProgram << ": " << note << '\n';
  std::vector<programs::FoundList> found;
  if (argument.tree) {
    found = FindInTree(argument, line.criteria);
  } else {
    found.push_back(
        Describe(argument, programs::FindIndividuals(*argument.database, argument.highestRin, line.criteria)));
  }
  programs::WriteFound(found, line.format, {.rins = !argument.fileOrderRins, .ids = argument.fromGedcom}, std::cout);
  const bool anyone = std::ranges::any_of(found, [](const programs::FoundList& list) { return list.Size() > 0; });
  return anyone ? programs::kExitSuccess : programs::kExitFailure;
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
