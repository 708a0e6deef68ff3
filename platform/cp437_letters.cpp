#include "platform/cp437_letters.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>

#include "platform/cp437.h"
#include "platform/utf8_to_cp437.h"

namespace kinreach::platform {
namespace {

// The Latin letters an accent makes: bases[i] with the mark is letters[i].
struct MarkedLetters {
  char32_t mark;
  std::u32string_view bases;
  std::u32string_view letters;
};

constexpr char32_t kDoubleAcute = U'\u030B';
constexpr char32_t kDiaeresis = U'\u0308';
constexpr char32_t kDotlessI = U'\u0131';

constexpr MarkedLetters kMarkedLetters[] = {
    {U'\u0300', U"AEINOUWYaeinouwy", U"ÀÈÌǸÒÙẀỲàèìǹòùẁỳ"},  // grave
    {U'\u0301', U"ACEGIKLMNOPRSUWYZacegiklmnoprsuwyz", U"ÁĆÉǴÍḰĹḾŃÓṔŔŚÚẂÝŹáćéǵíḱĺḿńóṕŕśúẃýź"},  // acute
    {U'\u0302', U"ACEGHIJOSUWYZaceghijosuwyz", U"ÂĈÊĜĤÎĴÔŜÛŴŶẐâĉêĝĥîĵôŝûŵŷẑ"},  // circumflex
    {U'\u0303', U"AEINOUVYaeinouvy", U"ÃẼĨÑÕŨṼỸãẽĩñõũṽỹ"},  // tilde
    {U'\u0304', U"AEGIOUYaegiouy", U"ĀĒḠĪŌŪȲāēḡīōūȳ"},  // macron
    {U'\u0306', U"AEGIOUaegiou", U"ĂĔĞĬŎŬăĕğĭŏŭ"},  // breve
    {U'\u0307', U"ABCDEFGHIMNOPRSTWXYZabcdefghmnoprstwxyz",
     U"ȦḂĊḊĖḞĠḢİṀṄȮṖṘṠṪẆẊẎŻȧḃċḋėḟġḣṁṅȯṗṙṡṫẇẋẏż"},  // dot above
    {U'\u0308', U"AEHIOUWXYaehiotuwxy", U"ÄËḦÏÖÜẄẌŸäëḧïöẗüẅẍÿ"},  // diaeresis
    {U'\u0309', U"AEIOUYaeiouy", U"ẢẺỈỎỦỶảẻỉỏủỷ"},  // hook above
    {U'\u030A', U"AUauwy", U"ÅŮåůẘẙ"},  // ring above
    {U'\u030B', U"OUou", U"ŐŰőű"},  // double acute
    {U'\u030C', U"ACDEGHIKLNORSTUZacdeghijklnorstuz", U"ǍČĎĚǦȞǏǨĽŇǑŘŠŤǓŽǎčďěǧȟǐǰǩľňǒřšťǔž"},  // caron
    {U'\u0323', U"ABDEHIKLMNORSTUVWYZabdehiklmnorstuvwyz",
     U"ẠḄḌẸḤỊḲḶṂṆỌṚṢṬỤṾẈỴẒạḅḍẹḥịḳḷṃṇọṛṣṭụṿẉỵẓ"},  // dot below
    {U'\u0326', U"STst", U"ȘȚșț"},  // comma below
    {U'\u0327', U"CDEGHKLNRSTcdeghklnrst", U"ÇḐȨĢḨĶĻŅŖŞŢçḑȩģḩķļņŗşţ"},  // cedilla
    {U'\u0328', U"AEIOUaeiou", U"ĄĘĮǪŲąęįǫų"},  // ogonek
};

// Letters and signs that are no accented Latin letter, with the plain form
// a writer without them would use; every character of a plain form is in
// code page 437.
struct PlainForm {
  char32_t character;
  std::u32string_view plain;
};

constexpr PlainForm kPlainForms[] = {
    {U'ø', U"o"},   {U'Ø', U"O"},   {U'ł', U"l"},   {U'Ł', U"L"},   {U'đ', U"d"},   {U'Đ', U"D"},
    {U'ð', U"d"},   {U'Ð', U"D"},   {U'þ', U"th"},  {U'Þ', U"Th"},  {U'ı', U"i"},   {U'œ', U"oe"},
    {U'Œ', U"OE"},  {U'ĳ', U"ij"},  {U'Ĳ', U"IJ"},  {U'ŋ', U"n"},   {U'Ŋ', U"N"},   {U'ħ', U"h"},
    {U'Ħ', U"H"},   {U'ŧ', U"t"},   {U'Ŧ', U"T"},   {U'ĸ', U"k"},   {U'ſ', U"s"},   {U'ŀ', U"l"},
    {U'Ŀ', U"L"},   {U'ơ', U"o"},   {U'Ơ', U"O"},   {U'ư', U"u"},   {U'Ư', U"U"},   {U'ǿ', U"o"},
    {U'Ǿ', U"O"},   {U'ǽ', U"æ"},   {U'Ǽ', U"Æ"},   {U'ǖ', U"ü"},   {U'ǘ', U"ü"},   {U'ǚ', U"ü"},
    {U'ǜ', U"ü"},   {U'Ǖ', U"Ü"},   {U'Ǘ', U"Ü"},   {U'Ǚ', U"Ü"},   {U'Ǜ', U"Ü"},   {U'ẞ', U"ß"},
    {U'ﬁ', U"fi"},  {U'ﬂ', U"fl"},  {U'‘', U"'"},   {U'’', U"'"},   {U'‚', U"'"},   {U'‛', U"'"},
    {U'′', U"'"},   {U'ʹ', U"'"},   {U'ʻ', U"'"},   {U'ʼ', U"'"},   {U'ʽ', U"'"},   {U'“', U"\""},
    {U'”', U"\""},  {U'„', U"\""},  {U'‟', U"\""},  {U'″', U"\""},  {U'ʺ', U"\""},  {U'‹', U"<"},
    {U'›', U">"},   {U'‐', U"-"},   {U'‑', U"-"},   {U'‒', U"-"},   {U'–', U"-"},   {U'—', U"-"},
    {U'―', U"-"},   {U'…', U"..."}, {U'ˆ', U"^"},   {U'˜', U"~"},   {U'†', U"+"},   {U'©', U"(C)"},
    {U'®', U"(R)"}, {U'™', U"TM"},  {U'℗', U"(P)"}, {U'ℓ', U"l"},   {U'€', U"EUR"}, {U'♭', U"b"},
    {U'♯', U"#"},   {U'\u00AD', U"-"},
};

std::uint64_t PairKey(char32_t base, char32_t mark) { return std::uint64_t{base} << 32 | mark; }

// The mark tables turned round for lookups both ways.
struct LetterTables {
  std::unordered_map<std::uint64_t, char32_t> composed;                  // (base, mark) -> letter
  std::unordered_map<char32_t, std::pair<char32_t, char32_t>> decomposed;  // letter -> (base, mark)
  std::unordered_map<char32_t, std::u32string_view> plain;

  LetterTables() {
    for (const MarkedLetters& row : kMarkedLetters) {
      for (std::size_t i = 0; i < row.bases.size(); ++i) {
        composed.emplace(PairKey(row.bases[i], row.mark), row.letters[i]);
        decomposed.emplace(row.letters[i], std::pair{row.bases[i], row.mark});
      }
    }
    for (const PlainForm& form : kPlainForms) plain.emplace(form.character, form.plain);
  }
};

const LetterTables& Tables() {
  static const LetterTables tables;
  return tables;
}

bool IsCombiningMark(char32_t c) { return (c >= 0x0300 && c <= 0x036F) || (c >= 0xFE20 && c <= 0xFE2F); }

std::optional<char32_t> Compose(char32_t base, char32_t mark) {
  if (base == kDotlessI) base = U'i';  // an accent on a dotless i takes the place of its dot
  const auto found = Tables().composed.find(PairKey(base, mark));
  if (found == Tables().composed.end()) return std::nullopt;
  return found->second;
}

// The code page 437 bytes of a letter it lacks, or nothing when there is no
// plain form. A double acute becomes the diaeresis where that letter
// exists (ő as ö), any other accent is dropped.
std::optional<std::string> PlainLetter(char32_t c) {
  const LetterTables& tables = Tables();
  if (const auto split = tables.decomposed.find(c); split != tables.decomposed.end()) {
    const auto [base, mark] = split->second;
    const std::optional<char32_t> umlaut = mark == kDoubleAcute ? Compose(base, kDiaeresis) : std::nullopt;
    if (const int code = umlaut ? UnicodeToCp437(*umlaut) : -1; code >= 0) {
      return std::string(1, static_cast<char>(code));
    }
    return std::string(1, static_cast<char>(base));
  }
  const auto form = tables.plain.find(c);
  if (form == tables.plain.end()) return std::nullopt;
  std::string bytes;
  for (const char32_t p : form->second) bytes += static_cast<char>(UnicodeToCp437(p));
  return bytes;
}

void AppendLetter(char32_t c, std::string& out, LetterChanges& changes, bool accentDropped) {
  if (c < U' ' || c == U'\x7F') c = U' ';  // control characters, DEL among them
  if (const int code = UnicodeToCp437(c); code >= 0) {
    out += static_cast<char>(code);
    if (accentDropped) ++changes.plain;
  } else if (const std::optional<std::string> plain = PlainLetter(c)) {
    out += *plain;
    ++changes.plain;
  } else {
    out += kUnknownCharacter;
    ++changes.unknown;
  }
}

}  // namespace

std::string Cp437Letters(std::u32string_view text, LetterChanges& changes) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t letter = text[i++];
    if (IsCombiningMark(letter)) {  // an accent with no letter before it
      ++changes.plain;
      continue;
    }
    bool accentDropped = false;
    for (; i < text.size() && IsCombiningMark(text[i]); ++i) {
      const std::optional<char32_t> marked = Compose(letter, text[i]);
      if (marked) {
        letter = *marked;
      } else {
        accentDropped = true;
      }
    }
    AppendLetter(letter, out, changes, accentDropped);
  }
  return out;
}

bool Utf8ToCp437Letters(std::string_view utf8, std::string& cp437, LetterChanges& changes, std::string& error) {
  std::u32string text;
  for (std::size_t position = 0; position < utf8.size();) {
    char32_t character = 0;
    if (!DecodeUtf8At(utf8, position, character)) {
      error = "malformed UTF-8";
      return false;
    }
    text += character;
  }
  cp437 = Cp437Letters(text, changes);
  return true;
}

}  // namespace kinreach::platform
