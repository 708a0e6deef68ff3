#include "gedcom/gedcom_dates.h"

#include <array>

#include "dbwriter/typed_date.h"
#include "paf/packed_date.h"
#include "platform/decimal_number.h"
#include "platform/letter_case.h"
#include "platform/text_blanks.h"

namespace kinreach::gedcom {
namespace {

constexpr std::string_view kEscapeStart = "@#";
constexpr std::string_view kGregorianEscape = "@#DGREGORIAN@";
constexpr std::string_view kGregorianName = "GREGORIAN";  // GEDCOM 7's calendar by name
constexpr std::string_view kInterpreted = "INT";
constexpr char kPhraseStart = '(';
// Day, month and year: what a typed date holds after its qualifier.
constexpr std::size_t kMaxDateWords = 3;

// Whether `word` is `known`, compared inline: the words are a few letters,
// and a call of memcmp for each costs more than the comparison.
constexpr bool IsWord(std::string_view word, std::string_view known) {
  if (word.size() != known.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (word[i] != known[i]) return false;
  }
  return true;
}

struct QualifierWord {
  std::string_view gedcom;
  std::string_view typed;  // empty: a range or period, which does not pack
};

constexpr std::array<QualifierWord, 10> kQualifierWords = {{
    {"ABT", "ABT"},
    {"EST", "ABT"},
    {"CAL", "ABT"},
    {"BEF", "BEF"},
    {"AFT", "AFT"},
    {"BET", ""},
    {"AND", ""},
    {"FROM", ""},
    {"TO", ""},
    {"INT", ""},  // handled before the qualifiers; any other place is no date
}};

// The words of a date between blanks, viewing its text, without the
// Gregorian calendar's name: GEDCOM 7 names the calendar before the date
// ("GREGORIAN 12 MAR 1850", "ABT GREGORIAN 1850"), and the Gregorian name
// goes as its escape does, where any other calendar's name stays, which no
// date reads. All the words are counted; as many are kept as a date holds,
// a qualifier and a day, a month and a year.
class Words {
 public:
  explicit Words(std::string_view text) {
    platform::ForEachWord(text, [&](std::string_view word) {
      if (first_.empty()) first_ = word;
      if (IsWord(word, kGregorianName)) return;
      if (count_ < kept_.size()) kept_[count_] = word;
      ++count_;
    });
  }
  // The first word, the calendar's name too.
  std::string_view First() const { return first_; }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  std::string_view front() const { return kept_[0]; }
  // Word `i`, one of those kept.
  std::string_view operator[](std::size_t i) const { return kept_[i]; }

 private:
  std::array<std::string_view, kMaxDateWords + 1> kept_;
  std::size_t count_ = 0;
  std::string_view first_;
};

// Whether the date has small letters, which are read as capitals, or an
// "@", which may begin an escape.
bool NeedsChange(std::string_view date) {
  for (const char c : date) {
    if (c == '@' || platform::AsciiCapital(c) != c) return true;
  }
  return false;
}

// Removes a Gregorian calendar escape; false for the escape of any other
// calendar, or one without its closing "@".
bool PassGregorianEscape(std::string& text) {
  const std::size_t start = text.find(kEscapeStart);
  if (start == text.npos) return true;
  const std::size_t close = text.find('@', start + kEscapeStart.size());
  if (close == text.npos || text.compare(start, close + 1 - start, kGregorianEscape) != 0) return false;
  text.replace(start, close + 1 - start, " ");
  return true;
}

// The date of "INT date (phrase)": the words before the phrase.
void PassInterpretation(std::string_view text, Words& words) {
  if (!IsWord(words.First(), kInterpreted)) return;
  text = text.substr(text.find(kInterpreted) + kInterpreted.size());
  text = text.substr(0, text.find(kPhraseStart));
  words = Words(text);
}

const QualifierWord* QualifierOf(std::string_view word) {
  // A number, the day or year of most words, is no qualifier, which are all words of letters.
  if (word.empty() || platform::IsDecimalDigit(word.front())) return nullptr;
  for (const QualifierWord& qualifier : kQualifierWords) {
    if (IsWord(word, qualifier.gedcom)) return &qualifier;
  }
  return nullptr;
}

// Whether a word holds the start of a phrase, looked for inline: a word is
// a few characters.
bool HoldsPhraseStart(std::string_view word) {
  for (const char c : word) {
    if (c == kPhraseStart) return true;
  }
  return false;
}

// The typed date of the words, or false. No word may be a range word or a
// phrase, and no more than a day, a month and a year may follow the
// qualifier.
bool TypedDateOf(const Words& words, std::string& typedDate) {
  std::size_t first = 0;
  if (!words.empty()) {
    if (const QualifierWord* qualifier = QualifierOf(words.front())) {
      if (qualifier->typed.empty()) return false;
      typedDate.assign(qualifier->typed);
      first = 1;
    }
  }
  if (words.size() == first || words.size() - first > kMaxDateWords) return false;
  for (std::size_t i = first; i < words.size(); ++i) {
    if (QualifierOf(words[i]) != nullptr || HoldsPhraseStart(words[i])) return false;
    if (!typedDate.empty()) typedDate += ' ';
    typedDate += words[i];
  }
  return true;
}

}  // namespace

bool GedcomDateToTyped(std::string_view gedcomDate, std::string& typedDate, paf::PackedDate& packed) {
  typedDate.clear();
  packed = {};
  if (platform::TrimBlanks(gedcomDate).empty()) return true;
  // The words view the date itself unless it has small letters or an escape.
  std::string capitals;
  std::string_view text = gedcomDate;
  if (NeedsChange(gedcomDate)) {
    capitals = platform::InAsciiCapitals(gedcomDate);
    if (!PassGregorianEscape(capitals)) return false;
    text = capitals;
  }
  Words words(text);
  PassInterpretation(text, words);
  std::string error;
  if (TypedDateOf(words, typedDate) && dbwriter::ParseTypedDate(typedDate, packed, error)) return true;
  typedDate.clear();
  packed = {};
  return false;
}

}  // namespace kinreach::gedcom
