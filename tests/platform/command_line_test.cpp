// The command-line reader: what it takes, in the order given, and the one
// line it gives for each kind of mistake.
#include "platform/command_line.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

namespace kinreach::platform {

void PrintTo(const CommandLineWord& word, std::ostream* out) {
  *out << "{" << word.option << ", " << word.value << "}";
}

namespace {

const OptionTable kTable{{
    {.name = "--format", .value = OptionValue::OneOf, .choices = {"text", "csv"}},
    {.name = "--repeated", .value = OptionValue::WholeNumber},
    {.name = "--level", .value = OptionValue::WholeNumber, .least = 1, .most = 9},
    {.name = "--id", .value = OptionValue::Text},
    {.name = "--surname", .value = OptionValue::TextOrEmpty, .once = true},
    {.name = "--ends"},
    {.name = "--first", .value = OptionValue::SwitchOrWholeNumber, .least = 1},
}};

CommandLineReading Read(std::vector<std::string> words, const OptionTable& table = kTable) {
  words.insert(words.begin(), "program");
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  return ReadCommandLine(static_cast<int>(words.size()), argv.data(), table);
}

std::string Shown(const std::vector<std::string>& words) {
  std::string shown;
  for (const std::string& word : words) shown += "[" + word + "] ";
  return shown;
}

TEST(CommandLineTest, EachMistakeIsOneLineNamingTheOptionAndTheValue) {
  const struct {
    std::vector<std::string> words;
    std::string mistake;
  } cases[] = {
      {{"--colour"}, "--colour: unknown option"},
      {{"db", "--colour=red"}, "--colour: unknown option"},
      {{"--form", "csv"}, "--form: unknown option"},  // the beginning of a name is no name
      {{"--format"}, "--format: needs a value"},
      {{"--format="}, "--format: needs a value"},
      {{"--format", "xml"}, "--format: xml is not one of text, csv"},
      {{"--format=CSV"}, "--format: CSV is not one of text, csv"},
      {{"--repeated", "ten"}, "--repeated: ten is not a whole number"},
      {{"--repeated=-1"}, "--repeated: -1 is not a whole number"},
      {{"--repeated", " 5"}, "--repeated:  5 is not a whole number"},
      {{"--repeated", "5 "}, "--repeated: 5  is not a whole number"},
      {{"--level", "10"}, "--level: 10 is not a whole number from 1 to 9"},
      {{"--level=0"}, "--level: 0 is not a whole number from 1 to 9"},
      {{"--id="}, "--id: needs a value"},
      {{"--id"}, "--id: needs a value"},
      {{"--ends=yes"}, "--ends: takes no value (given yes)"},
      {{"--first=ten"}, "--first: ten is not a whole number from 1 up"},
      {{"--first", "0"}, "--first: 0 is not a whole number from 1 up"},
      {{"--version=2"}, "--version: takes no value (given 2)"},
      {{"--surname", "a", "--surname=b"}, "--surname: given twice"},
      {{"--colour", "--format", "xml"}, "--colour: unknown option"},  // the first mistake
  };
  for (const auto& c : cases) {
    const CommandLineReading reading = Read(c.words);
    EXPECT_EQ(reading.request, CommandLineRequest::Mistake) << Shown(c.words);
    EXPECT_EQ(reading.mistake, c.mistake) << Shown(c.words);
  }
}

// Arguments and options in the order given, whatever the environment asks
// of the order: a value in the next word or after "=", taken whole even
// when it begins with dashes; a word with one "-" an argument; "--" the end
// of the options.
TEST(CommandLineTest, WordsAreTakenInTheOrderGiven) {
  const std::vector<std::string> words = {"db",    "--format", "csv",   "-5", "--id=@I1@=x", "--id", "-x",
                                          "--id", "--ends",   "--repeated=99999999999999999999",
                                          "--surname=", "--ends", "-", "--", "--ends", "--help", "-y"};
  const std::vector<CommandLineWord> expected = {
      {"", "db"},         {"--format", "csv"},   {"", "-5"},
      {"--id", "@I1@=x"}, {"--id", "-x"},        {"--id", "--ends"},
      {"--repeated", "99999999999999999999"},    {"--surname", ""},
      {"--ends", ""},     {"", "-"},             {"", "--ends"},
      {"", "--help"},     {"", "-y"}};
  for (const bool posixlyCorrect : {false, true}) {
    if (posixlyCorrect) setenv("POSIXLY_CORRECT", "1", 1);
    const CommandLineReading reading = Read(words);
    unsetenv("POSIXLY_CORRECT");
    EXPECT_EQ(reading.request, CommandLineRequest::Work) << reading.mistake;
    EXPECT_EQ(reading.words, expected) << (posixlyCorrect ? "POSIXLY_CORRECT" : "");
  }
  std::int64_t value = 0;
  EXPECT_TRUE(ReadWholeNumber("99999999999999999999", value));
  EXPECT_EQ(value, kDecimalCeiling);
}

// A switch that may take a number takes the next word only when it is
// digits alone.
TEST(CommandLineTest, ASwitchTakesANumberAfterItOrStandsAlone) {
  const CommandLineReading reading =
      Read({"--first", "db", "--first", "12", "--first=3", "7", "--first", "--", "--first", "4x"});
  const std::vector<CommandLineWord> expected = {{"--first", ""}, {"", "db"},       {"--first", "12"},
                                                 {"--first", "3"}, {"", "7"},       {"--first", ""},
                                                 {"", "--first"},  {"", "4x"}};
  EXPECT_EQ(reading.request, CommandLineRequest::Work) << reading.mistake;
  EXPECT_EQ(reading.words, expected);
}

// A short form is its option wherever an option may stand, with its value
// as the next word; as a value, after "--" or alone at the end it is what
// it is.
TEST(CommandLineTest, AShortFormStandsForItsOption) {
  const OptionTable table{{{.name = "--output", .value = OptionValue::Text, .once = true, .alias = "-o"},
                           {.name = "--id", .value = OptionValue::Text}}};
  const CommandLineReading reading = Read({"db", "-o", "-x", "--id", "-o", "--", "-o", "f"}, table);
  EXPECT_EQ(reading.request, CommandLineRequest::Work) << reading.mistake;
  const std::vector<CommandLineWord> expected = {
      {"", "db"}, {"--output", "-x"}, {"--id", "-o"}, {"", "-o"}, {"", "f"}};
  EXPECT_EQ(reading.words, expected);
  EXPECT_EQ(Read({"db", "-o"}, table).mistake, "--output: needs a value");
  EXPECT_EQ(Read({"-o", "a", "--output=b"}, table).mistake, "--output: given twice");
  EXPECT_EQ(Read({"-oa"}, table).words, (std::vector<CommandLineWord>{{"", "-oa"}}));
}

TEST(CommandLineTest, HelpOrVersionStandsAnywhereBeforeTheEndOfTheOptions) {
  const struct {
    std::vector<std::string> words;
    CommandLineRequest request;
  } cases[] = {
      {{"db", "1", "--help"}, CommandLineRequest::Help},
      {{"--colour", "--format", "xml", "--help"}, CommandLineRequest::Help},  // whatever else is wrong
      {{"--version", "--help"}, CommandLineRequest::Version},                 // the first of the two
      {{"--id", "--help"}, CommandLineRequest::Work},                         // a value
      {{"--", "--version"}, CommandLineRequest::Work},                        // an argument
      {{"--hel"}, CommandLineRequest::Mistake},
  };
  for (const auto& c : cases) EXPECT_EQ(Read(c.words).request, c.request) << Shown(c.words);
}

TEST(CommandLineTest, ATableWithoutDashArgumentsRefusesThemBeforeTheEnd) {
  const OptionTable noDashArguments{{}, false};
  EXPECT_EQ(Read({"-x"}, noDashArguments).mistake, "-x: unknown option");
  EXPECT_EQ(Read({"folder", "-xy"}, noDashArguments).mistake, "-xy: unknown option");
  const CommandLineReading afterTheEnd = Read({"--", "-x"}, noDashArguments);
  EXPECT_EQ(afterTheEnd.request, CommandLineRequest::Work);
  EXPECT_EQ(afterTheEnd.words, (std::vector<CommandLineWord>{{"", "-x"}}));
}

}  // namespace
}  // namespace kinreach::platform
