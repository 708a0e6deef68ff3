#include "platform/command_line.h"

#include <getopt.h>

#include <algorithm>
#include <iostream>
#include <optional>

#include "platform/program_exit.h"

namespace kinreach::platform {
namespace {

constexpr std::string_view kHelpOption = "--help";
constexpr std::string_view kVersionOption = "--version";
// getopt_long's code for the table's first option; the codes below it are
// its own: 1 for an argument, '?' and ':' for a mistake.
constexpr int kFirstOptionCode = 0x100;
// In-order reading (each argument handed back where it stands, whatever the
// environment asks), and ':' for a missing value.
constexpr const char* kGetoptOrder = "-:";

// A word getopt_long would read as short options, of which these programs
// have none.
bool IsDashWord(std::string_view word) { return word.size() >= 2 && word[0] == '-' && word[1] != '-'; }

std::string Joined(const std::vector<std::string_view>& texts) {
  std::string joined;
  for (const std::string_view text : texts) {
    if (!joined.empty()) joined += ", ";
    joined += text;
  }
  return joined;
}

// Why the value does not fit its rule, or "" when it does.
std::string ValueMistake(const OptionRule& rule, const std::string& value) {
  const std::string named = std::string(rule.name) + ": ";
  switch (rule.value) {
    case OptionValue::None:
    case OptionValue::TextOrEmpty:
      return {};
    case OptionValue::Text:
      return value.empty() ? named + "needs a value" : std::string();
    case OptionValue::OneOf:
      if (value.empty()) return named + "needs a value";
      if (std::ranges::find(rule.choices, value) != rule.choices.end()) return {};
      return named + value + " is not one of " + Joined(rule.choices);
    case OptionValue::SwitchOrWholeNumber:
      if (value.empty()) return {};
      [[fallthrough]];
    case OptionValue::WholeNumber: {
      if (value.empty()) return named + "needs a value";
      std::int64_t number = 0;
      if (ReadWholeNumber(value, number) && number >= rule.least && number <= rule.most) return {};
      std::string range;
      if (rule.most < kDecimalCeiling) {
        range = " from " + std::to_string(rule.least) + " to " + std::to_string(rule.most);
      } else if (rule.least > 0) {
        range = " from " + std::to_string(rule.least) + " up";
      }
      return named + value + " is not a whole number" + range;
    }
  }
  return {};
}

// getopt_long's table: one row for each rule, then the zero row that ends it.
std::vector<option> GetoptRows(const std::vector<OptionRule>& rules, std::vector<std::string>& names) {
  names.clear();
  for (const OptionRule& rule : rules) names.emplace_back(rule.name.substr(2));
  std::vector<option> rows;
  for (std::size_t i = 0; i < rules.size(); ++i) {
    const OptionValue value = rules[i].value;
    const int hasValue = value == OptionValue::None                  ? no_argument
                         : value == OptionValue::SwitchOrWholeNumber ? optional_argument
                                                                     : required_argument;
    rows.push_back({names[i].c_str(), hasValue, nullptr, kFirstOptionCode + static_cast<int>(i)});
  }
  rows.push_back({nullptr, 0, nullptr, 0});
  return rows;
}

// One reading of the words: getopt_long's state, reset, and what has been
// found so far.
class Reader {
 public:
  Reader(int argc, char* const* argv, const OptionTable& table) : argc_(argc), argv_(argv), table_(table) {
    rules_ = table.options;
    rules_.push_back({.name = kHelpOption});
    rules_.push_back({.name = kVersionOption});
    given_.assign(rules_.size(), 0);
    rows_ = GetoptRows(rules_, names_);
    // A word with a single "-" is shown to getopt_long without it, so that
    // it reads it as an argument; the word itself is taken from argv.
    // A short form is shown as the option's name.
    shown_.assign(argv, argv + argc);
    aliasWords_.reserve(static_cast<std::size_t>(argc));
    for (int i = 1; i < argc; ++i) {
      if (const OptionRule* rule = AliasedRule(shown_[i])) {
        shown_[i] = aliasWords_.emplace_back(rule->name).data();
      } else if (IsDashWord(shown_[i])) {
        ++shown_[i];
      }
    }
    shown_.push_back(nullptr);
  }

  CommandLineReading Read() {
    optind = 0;  // getopt_long starts afresh, whatever an earlier reading left
    opterr = 0;  // and the mistakes are told here
    for (;;) {
      const int at = std::max(optind, 1);
      const int code = getopt_long(argc_, shown_.data(), kGetoptOrder, rows_.data(), nullptr);
      if (code == -1) break;
      Take(code, argv_[at]);
    }
    for (int i = optind; i < argc_; ++i) reading_.words.push_back({"", argv_[i]});
    if (asked_) {
      reading_.request = *asked_;
    } else if (!reading_.mistake.empty()) {
      reading_.request = CommandLineRequest::Mistake;
    }
    return reading_;
  }

 private:
  const OptionRule* AliasedRule(std::string_view word) const {
    for (const OptionRule& rule : rules_) {
      if (!rule.alias.empty() && rule.alias == word) return &rule;
    }
    return nullptr;
  }

  void Note(std::string mistake) {
    if (reading_.mistake.empty()) reading_.mistake = std::move(mistake);
  }

  // The value getopt_long found: after "=" in the option's word, or the
  // next word as the command line holds it.
  std::string Value() const {
    if (optarg == nullptr) return {};
    return optarg == shown_[optind - 1] ? argv_[optind - 1] : optarg;
  }

  void Take(int code, std::string_view word) {
    if (code == 1) {
      if (IsDashWord(word) && !table_.dashWordsAreArguments) return Note(std::string(word) + ": unknown option");
      reading_.words.push_back({"", std::string(word)});
      return;
    }
    const std::string_view named = word.substr(0, word.find('='));
    const int ruleCode = code >= kFirstOptionCode ? code : optopt;
    // getopt_long takes the beginning of a name for the name; here an
    // option is named whole.
    if (ruleCode < kFirstOptionCode || (rules_[ruleCode - kFirstOptionCode].name != named &&
                                        rules_[ruleCode - kFirstOptionCode].alias != named)) {
      return Note(std::string(named) + ": unknown option");
    }
    const std::size_t index = static_cast<std::size_t>(ruleCode - kFirstOptionCode);
    const OptionRule& rule = rules_[index];
    if (code == ':') return Note(std::string(rule.name) + ": needs a value");
    if (code == '?') {
      const std::string_view given = word.substr(named.size() + 1);
      return Note(std::string(rule.name) + ": takes no value (given " + std::string(given) + ")");
    }
    if (rule.name == kHelpOption || rule.name == kVersionOption) {
      if (!asked_) asked_ = rule.name == kHelpOption ? CommandLineRequest::Help : CommandLineRequest::Version;
      return;
    }
    std::string value = Value();
    std::int64_t number = 0;
    if (rule.value == OptionValue::SwitchOrWholeNumber && optarg == nullptr && optind < argc_ &&
        ReadWholeNumber(argv_[optind], number)) {
      value = argv_[optind++];  // the next word, digits alone, is the number
    }
    if (const std::string mistake = ValueMistake(rule, value); !mistake.empty()) return Note(mistake);
    if (rule.once && given_[index] > 0) return Note(std::string(rule.name) + ": given twice");
    ++given_[index];
    reading_.words.push_back({rule.name, value});
  }

  const int argc_;
  char* const* argv_;
  const OptionTable& table_;
  std::vector<OptionRule> rules_;  // the table's, then --help and --version
  std::vector<int> given_;         // how often each rule's option was given
  std::vector<std::string> names_;
  std::vector<option> rows_;
  std::vector<char*> shown_;
  std::vector<std::string> aliasWords_;  // the names shown for short forms; never grown past its reserve
  std::optional<CommandLineRequest> asked_;  // Help or Version, the first met
  CommandLineReading reading_;
};

}  // namespace

CommandLineReading ReadCommandLine(int argc, char* const* argv, const OptionTable& table) {
  return Reader(argc, argv, table).Read();
}

int AnswerCommandLine(const CommandLineReading& reading, const ProgramTexts& texts) {
  switch (reading.request) {
    case CommandLineRequest::Help:
      std::cout << texts.help;
      return kExitSuccess;
    case CommandLineRequest::Version:
      std::cout << texts.program << ' ' << texts.version << '\n';
      return kExitSuccess;
    case CommandLineRequest::Mistake:
    case CommandLineRequest::Work:
      break;
  }
  return RefuseCommandLine(texts.program, reading.mistake);
}

int RefuseCommandLine(std::string_view program, std::string_view mistake) {
  std::cerr << program << ": " << mistake << '\n' << "Try '" << program << " --help'.\n";
  return kExitWrongCommandLine;
}

int RefuseArguments(const ProgramTexts& texts) {
  std::cerr << texts.usage;
  return kExitWrongCommandLine;
}

std::size_t ChoiceIndex(const std::vector<std::string_view>& choices, std::string_view value) {
  return static_cast<std::size_t>(std::ranges::find(choices, value) - choices.begin());
}

bool ReadWholeNumber(std::string_view text, std::int64_t& value) {
  const DecimalNumber number = ReadDecimal(text, Sign::NotAllowed);
  value = number.magnitude;
  return IsWholeDecimal(text, number) && number.digits == text.size();
}

}  // namespace kinreach::platform
