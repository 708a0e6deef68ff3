// The readable description of a database (docs/database-description.md):
// one statement a line, "individual RIN" opening the block of lines that
// describe that individual.
#include "dbwriter/database_description.h"

#include <array>
#include <limits>
#include <set>

#include "dbwriter/database_writer.h"
#include "dbwriter/name_tree.h"
#include "dbwriter/place_levels.h"
#include "dbwriter/typed_date.h"
#include "platform/decimal_number.h"
#include "platform/letter_case.h"
#include "platform/text_blanks.h"
#include "platform/utf8_to_cp437.h"

namespace kinreach::dbwriter {
namespace {

constexpr char kCommentMark = '#';
constexpr char kPlaceSeparator = ';';
constexpr std::size_t kGivenNames = 3;

// A line's blanks, with the carriage return of a description written on DOS.
std::string_view Trimmed(std::string_view text) { return platform::TrimBlanks(text, platform::kBlanksAndReturn); }

// Splits off the first word; `rest` is what follows, trimmed.
std::string_view FirstWord(std::string_view text, std::string_view& rest) {
  // Without a blank, find_first_of gives npos; cut down to the size, it makes the whole text the
  // word and leaves the rest empty.
  const std::size_t end = std::min(text.find_first_of(platform::kBlanks), text.size());
  rest = Trimmed(text.substr(end));
  return text.substr(0, end);
}

// A number of the description: digits, a minus before them for a negative
// one, nothing else.
template <typename Int>
bool ReadInteger(std::string_view word, Int low, Int high, Int& value, std::string_view what, std::string& error) {
  // The number is compared with its bounds at 64 bits before it is narrowed, so 40000 for a 16-bit
  // field is refused rather than wrapped. On refusal the caller's value stays as it was.
  const platform::DecimalNumber read = platform::ReadDecimal(word);
  const std::int64_t number = read.Value();
  if (word.starts_with('+') || !platform::IsWholeDecimal(word, read) || number < low || number > high) {
    error = std::string(what) + " \"" + std::string(word) + "\" is not a number from " + std::to_string(low) +
            " to " + std::to_string(high);
    return false;
  }
  value = static_cast<Int>(number);
  return true;
}

// The text is stored before it is checked, so a refused name is left in the individual.
bool ReadName(std::string_view value, std::string& name, std::string& error) {
  name = std::string(value);
  return CheckNameText(name, error);
}

// Takes one word for each name in turn. "Mary Ann" gives "Mary", "Ann" and an empty third name; a
// fourth word would still be in the value after the loop, and is refused.
bool ReadGivenNames(std::string_view value, IndividualSpec& individual, std::string& error) {
  const std::array<std::string*, kGivenNames> names = {&individual.given1, &individual.given2, &individual.given3};
  for (std::string* name : names) {
    std::string_view rest;
    if (!ReadName(FirstWord(value, rest), *name, error)) return false;
    value = rest;
  }
  if (!value.empty()) error = "more than three given names";
  return value.empty();
}

// A line with nothing after the keyword gives the blank sex, the same as a block without the line.
bool ReadSex(std::string_view value, IndividualSpec& individual, std::string& error) {
  if (value.size() > 1) {
    error = "a sex is one letter";
    return false;
  }
  individual.sex = value.empty() ? ' ' : value[0];
  return true;
}

bool ReadDeleted(std::string_view value, IndividualSpec& individual, std::string& error) {
  if (!value.empty()) {
    error = "\"deleted\" takes nothing after it";
    return false;
  }
  individual.sex = kDeletedSex;
  return true;
}

// "DATE", "DATE; PLACE" or "; PLACE".
bool ReadEvent(std::string_view value, EventSpec& event, std::string& error) {
  // Only the first separator divides the line; a later one stays in the place's text.
  const std::size_t separator = value.find(kPlaceSeparator);
  event.date = std::string(Trimmed(value.substr(0, separator)));
  // The test for npos is needed: npos + 1 wraps to 0, and a line with a date alone would be taken
  // as the place too.
  event.place = separator == value.npos ? std::string() : std::string(Trimmed(value.substr(separator + 1)));
  // The packed date and the levels are thrown away: both are parsed only so that a fault is told
  // with this line's number. The event keeps its texts.
  paf::PackedDate date;
  PlaceLevelViews levels;
  return ParseTypedDate(event.date, date, error) && SplitPlace(event.place, levels, error);
}

// The whole 16-bit range is taken, 0 and negatives included, and the number is not looked up among
// the marriages described.
bool ReadParents(std::string_view value, IndividualSpec& individual, std::string& error) {
  return ReadInteger<std::int16_t>(value, std::numeric_limits<std::int16_t>::min(),
                                   std::numeric_limits<std::int16_t>::max(), individual.parentMarriage,
                                   "a marriage number", error);
}

// Naming the field as a template argument makes a separate plain function for each field, which
// the table below can point to.
template <std::string IndividualSpec::*name>
bool ReadNameOf(std::string_view value, IndividualSpec& individual, std::string& error) {
  return ReadName(value, individual.*name, error);
}

template <EventSpec IndividualSpec::*event>
bool ReadEventOf(std::string_view value, IndividualSpec& individual, std::string& error) {
  return ReadEvent(value, individual.*event, error);
}

// The lines that describe the individual of the block they stand in.
struct Attribute {
  // In small letters, since the line's first word is turned to small letters before it is looked
  // up.
  std::string_view keyword;
  std::string_view fact;  // what the line sets; each fact once a block
  bool (*read)(std::string_view value, IndividualSpec& individual, std::string& error);
};

// "sex" and "deleted" set the same field and so share a fact: a block that holds both is refused
// at the second, whichever comes first.
constexpr std::array<Attribute, 10> kAttributes = {{
    {"surname", "surname", ReadNameOf<&IndividualSpec::surname>},
    {"given", "given names", ReadGivenNames},
    {"title", "title", ReadNameOf<&IndividualSpec::title>},
    {"sex", "sex", ReadSex},
    {"deleted", "sex", ReadDeleted},
    {"birth", "birth", ReadEventOf<&IndividualSpec::birth>},
    {"christening", "christening", ReadEventOf<&IndividualSpec::christening>},
    {"death", "death", ReadEventOf<&IndividualSpec::death>},
    {"burial", "burial", ReadEventOf<&IndividualSpec::burial>},
    {"parents", "parents' marriage", ReadParents},
}};

const Attribute* FindAttribute(std::string_view keyword) {
  for (const Attribute& attribute : kAttributes) {
    if (attribute.keyword == keyword) return &attribute;
  }
  return nullptr;
}

// Keeps what one line must know of those before it: whether a block is open, which facts it has
// given, and which RINs and marriage numbers are taken. The open block's individual is the last in
// the database.
class DescriptionReader {
 public:
  explicit DescriptionReader(DatabaseSpec& database) : database_(database) {}

  bool ReadLine(std::string_view line, std::string& error) {
    std::string_view value;
    const std::string keyword = platform::InAsciiSmall(FirstWord(line, value));
    if (keyword == "individual") return StartIndividual(value, error);
    if (keyword == "marriage") return ReadMarriage(value, error);
    if (keyword == "highest-rin") return ReadHighestRin(value, error);
    const Attribute* attribute = FindAttribute(keyword);
    if (attribute == nullptr) {
      // Split off again from the line, so that the message quotes the word as typed and not in
      // small letters.
      error = "unknown word \"" + std::string(FirstWord(line, value)) + "\"";
      return false;
    }
    return ReadAttribute(*attribute, value, error);
  }

 private:
  bool StartIndividual(std::string_view value, std::string& error) {
    IndividualSpec individual;
    if (!ReadInteger<std::int32_t>(value, 1, kMaxDescribedRin, individual.rin, "a RIN", error)) return false;
    if (!rins_.insert(individual.rin).second) {
      error = "RIN " + std::to_string(individual.rin) + " is described twice";
      return false;
    }
    // Added as soon as its RIN is accepted, with blank or zero fields; the lines that follow fill
    // it in place.
    database_.individuals.push_back(individual);
    inIndividual_ = true;
    factsSeen_.clear();
    return true;
  }

  bool ReadAttribute(const Attribute& attribute, std::string_view value, std::string& error) {
    // This also guards back() below: the flag is set only once an individual has been added, so
    // the list is not empty.
    if (!inIndividual_) {
      error = "\"" + std::string(attribute.keyword) + "\" stands outside an individual's block";
      return false;
    }
    if (!factsSeen_.insert(attribute.fact).second) {
      error = "a second line for the " + std::string(attribute.fact);
      return false;
    }
    return attribute.read(value, database_.individuals.back(), error);
  }

  // "marriage NUMBER FIRST SECOND"; a partner of 0 is none.
  bool ReadMarriage(std::string_view value, std::string& error) {
    // A marriage line closes the block; a "birth" line after it is refused until the next
    // "individual" line.
    inIndividual_ = false;
    MarriageSpec marriage;
    std::array<std::string_view, 3> words;
    // The same variable can be both arguments, as FirstWord takes its text by value and sets only
    // the rest. With too few words the third is empty; with too many, something is left in the
    // value.
    for (std::string_view& word : words) word = FirstWord(value, value);
    if (!value.empty() || words[2].empty()) {
      error = "a marriage line is \"marriage NUMBER FIRST-PARTNER SECOND-PARTNER\"";
      return false;
    }
    // Partners are held in 32 bits but written as 16, so they are kept to the 16-bit range here.
    constexpr std::int32_t kLow = std::numeric_limits<std::int16_t>::min();
    constexpr std::int32_t kHigh = std::numeric_limits<std::int16_t>::max();
    if (!ReadInteger<std::int16_t>(words[0], 1, kHigh, marriage.number, "a marriage number", error) ||
        !ReadInteger<std::int32_t>(words[1], kLow, kHigh, marriage.firstPartner, "a partner's RIN", error) ||
        !ReadInteger<std::int32_t>(words[2], kLow, kHigh, marriage.secondPartner, "a partner's RIN", error)) {
      return false;
    }
    if (!marriages_.insert(marriage.number).second) {
      error = "marriage " + std::to_string(marriage.number) + " is described twice";
      return false;
    }
    database_.marriages.push_back(marriage);
    return true;
  }

  // Closes the block as a marriage line does. 0 may be given, and being optional the field still
  // tells it from no line at all.
  bool ReadHighestRin(std::string_view value, std::string& error) {
    inIndividual_ = false;
    if (database_.highestRin.has_value()) {
      error = "a second highest-rin line";
      return false;
    }
    std::int32_t rin = 0;
    if (!ReadInteger<std::int32_t>(value, 0, std::numeric_limits<std::int32_t>::max(), rin, "a RIN", error)) {
      return false;
    }
    database_.highestRin = rin;
    return true;
  }

  DatabaseSpec& database_;
  bool inIndividual_ = false;
  // Views of the table's literals, which outlive the reader.
  std::set<std::string_view> factsSeen_;
  std::set<std::int32_t> rins_;
  std::set<std::int16_t> marriages_;
};

// A comment runs from a "#" at the start of the line or after a blank to the
// end of the line.
std::string_view WithoutComment(std::string_view line) {
  // "sex M # eldest" is cut before the mark, while "title No#1" is kept whole.
  for (std::size_t i = 0; i < line.size(); ++i) {
    const bool afterBlank = i == 0 || platform::IsBlank(line[i - 1]);
    if (line[i] == kCommentMark && afterBlank) return line.substr(0, i);
  }
  return line;
}

}  // namespace

// The database is emptied first and filled as lines are read, so after a failure it holds what
// came before the faulty line.
bool ParseDatabaseDescription(std::string_view text, DatabaseSpec& database, std::string& error) {
  database = DatabaseSpec{};
  DescriptionReader reader(database);
  int lineNumber = 0;
  for (std::size_t start = 0; start < text.size();) {
    // A last line without a newline ends at the text's end; start then passes the size and the
    // loop stops.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view utf8Line = Trimmed(WithoutComment(text.substr(start, end - start)));
    start = end + 1;
    // Counted before empty lines are skipped, so the number in a message matches the line in the
    // file.
    ++lineNumber;
    std::string line;
    if (utf8Line.empty()) continue;
    // Converted only once the comment is gone, so a comment may hold characters that code page 437
    // lacks.
    if (!platform::Utf8ToCp437(utf8Line, line, error) || !reader.ReadLine(line, error)) {
      error = "line " + std::to_string(lineNumber) + ": " + error;
      return false;
    }
  }
  return true;
}

}  // namespace kinreach::dbwriter
