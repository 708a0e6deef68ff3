// Unicode text to code page 437 the way a genealogist would write it by
// hand: combining accents joined to their letter, a letter code page 437
// lacks written as its closest plain letter (ø as o, ł as l, ő as ö, œ as
// oe), and anything without a plain form as "?". Both kinds of change are
// counted, so the importer can report them. Every text that reaches the
// database's code page from outside goes by this one rule: a GEDCOM file's,
// a command line's and a typed key's.
#pragma once

#include <string>
#include <string_view>

namespace kinreach::platform {

// What the conversion of a text changed.
struct LetterChanges {
  int plain = 0;    // letters written as a plain form, accents dropped
  int unknown = 0;  // characters written as "?"

  bool operator==(const LetterChanges&) const = default;
};

// The replacement of a character without a plain form.
inline constexpr char kUnknownCharacter = '?';

// Control characters (a CONT line end among them) become blanks, so the
// text stays on one line.
std::string Cp437Letters(std::u32string_view text, LetterChanges& changes);

// The same for UTF-8 text; false, with `error` saying so, for malformed
// UTF-8.
bool Utf8ToCp437Letters(std::string_view utf8, std::string& cp437, LetterChanges& changes, std::string& error);

}  // namespace kinreach::platform
