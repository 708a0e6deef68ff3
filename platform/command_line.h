// The command line of a program, read by one table of its options:
// "--name value" or "--name=value", or the option's short form and the
// value as the next word ("-o FILE"); "--" ends the options; "--help" and
// "--version" stand anywhere, for every program. An unknown option, a
// missing value or a value its rule refuses is a mistake, told in one line
// that names the option and the value ("--format: xml is not one of text,
// csv, json, report") with a pointer to --help, and exit status 2.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/decimal_number.h"

namespace kinreach::platform {

// What an option's value must be.
enum class OptionValue {
  None,         // a switch, which takes no value
  Text,         // any text but the empty one
  TextOrEmpty,  // any text at all
  OneOf,        // one of the rule's choices
  WholeNumber,  // digits alone, from the rule's least to its most
  // A switch that may take a whole number: after "=", or the next word
  // when that is digits alone ("--ends 10"); any other next word is left
  // to stand by itself.
  SwitchOrWholeNumber,
};

struct OptionRule {
  std::string_view name;  // with its dashes: "--format"
  OptionValue value = OptionValue::None;
  std::vector<std::string_view> choices = {};  // for OneOf, in the order a mistake names them
  std::int64_t least = 0;                      // for WholeNumber
  std::int64_t most = kDecimalCeiling;         // for WholeNumber; larger numbers read as this
  bool once = false;                           // given a second time, a mistake
  std::string_view alias = {};                 // a short form that stands for the option: "-o"
};

struct OptionTable {
  std::vector<OptionRule> options;  // besides --help and --version
  // Whether a word that begins with a single "-" ("-x", "-5") is an
  // argument, as a file may be named, or an unknown option. After "--"
  // every word is an argument.
  bool dashWordsAreArguments = true;
};

// A word of the command line: an option with its value, or an argument.
struct CommandLineWord {
  std::string_view option;  // the rule's name, or "" for an argument
  std::string value;        // the option's value ("" for a switch), or the argument

  bool operator==(const CommandLineWord&) const = default;
};

enum class CommandLineRequest { Work, Help, Version, Mistake };

struct CommandLineReading {
  // --help or --version wherever it stands before "--", whatever else the
  // line holds; otherwise Mistake for the first mistake, or Work.
  CommandLineRequest request = CommandLineRequest::Work;
  std::vector<CommandLineWord> words;  // options and arguments, in the order given
  std::string mistake;                 // "--format: xml is not one of text, csv, json, report"
};

// Reads argv[1] to argv[argc - 1] by the table. Each call starts afresh.
CommandLineReading ReadCommandLine(int argc, char* const* argv, const OptionTable& table);

// What a program answers its command line with.
struct ProgramTexts {
  std::string_view program;  // "kinreach-count"
  std::string_view help;     // for --help, on standard output
  std::string_view usage;    // for a wrong number of arguments, on standard error
  std::string_view version;  // "1.4.0"
};

// Answers --help (the help), --version ("PROGRAM VERSION") and a mistake;
// gives the exit status.
int AnswerCommandLine(const CommandLineReading& reading, const ProgramTexts& texts);

// A mistake the program finds in what its table let through, told as the
// reader tells its own: "PROGRAM: MISTAKE" and "Try 'PROGRAM --help'." on
// standard error. Gives kExitWrongCommandLine.
int RefuseCommandLine(std::string_view program, std::string_view mistake);

// Too few or too many arguments: the usage on standard error. Gives
// kExitWrongCommandLine.
int RefuseArguments(const ProgramTexts& texts);

// Where a value the table let through stands among its rule's choices.
std::size_t ChoiceIndex(const std::vector<std::string_view>& choices, std::string_view value);

// Whether `text` is a whole number in digits alone, no sign and no blanks;
// `value` its value, held at kDecimalCeiling.
bool ReadWholeNumber(std::string_view text, std::int64_t& value);

}  // namespace kinreach::platform
