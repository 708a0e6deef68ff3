// Test support: strict checks that a document a program writes is what it
// claims to be. JSON as RFC 8259 has it (one value, strings of valid
// escapes and UTF-8 with no raw control character, numbers of the grammar's
// form, no key twice in one object); XML 1.0 well-formed (a declaration,
// one root element, tags that match, quoted attributes given once, known
// entity and character references, no character XML forbids), without a
// document type. Each says why a document fails.
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace kinreach::test_support {

namespace document_syntax_detail {

// The code points of UTF-8 text; false, with `why`, at a byte that is not
// the shortest form of a scalar value.
inline bool DecodeUtf8(std::string_view text, std::u32string& points, std::string& why) {
  // Points left from an earlier call are dropped, so the result holds this text alone.
  points.clear();
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the sequence length: 0xC3 gives 2. A continuation byte such
    // as 0x80 fits no pattern and gives 0, which is refused below.
    const int length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    // Checking the whole length here keeps the loop below from reading past the end of the text.
    if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
      why = "byte " + std::to_string(i) + " is not UTF-8";
      return false;
    }
    // The shift leaves just the lead byte's payload bits: 0x1F for length 2, 0x0F for 3, 0x07 for
    // 4.
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) {
        why = "byte " + std::to_string(i) + " begins a cut UTF-8 sequence";
        return false;
      }
      // Each continuation byte adds six bits. For C3 A9, 0x03 shifted left by six, with 0x29
      // added, gives 0xE9.
      point = point << 6 | (next & 0x3F);
    }
    // Indexed by length: the smallest code point that needs that many bytes. C0 80 decodes to 0,
    // below 0x80, and so is refused as overlong.
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < kLeast[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
      why = "byte " + std::to_string(i) + " is an overlong or invalid UTF-8 sequence";
      return false;
    }
    points.push_back(point);
    i += static_cast<std::size_t>(length);
  }
  return true;
}

inline bool IsHexDigit(char32_t c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
inline bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }

// A reader of code points that remembers the first fault.
class Reader {
 public:
  explicit Reader(std::u32string points) : points_(std::move(points)) {}
  bool AtEnd() const { return at_ >= points_.size(); }
  // Past the end this gives 0, which no grammar character equals, so most callers need no end test
  // of their own. Where the end must be told from a real U+0000, use AtEnd.
  char32_t Peek(std::size_t ahead = 0) const { return at_ + ahead < points_.size() ? points_[at_ + ahead] : 0; }
  // At the end it returns 0 and does not move, so the position never passes the size.
  char32_t Take() { return AtEnd() ? 0 : points_[at_++]; }
  bool TakeIf(char32_t c) {
    if (AtEnd() || points_[at_] != c) return false;
    ++at_;
    return true;
  }
  // Takes the whole text or nothing. Comparing at the very end is allowed, because the position is
  // at most the size, and simply finds no match.
  bool TakeText(std::u32string_view text) {
    if (points_.compare(at_, text.size(), text) != 0) return false;
    at_ += text.size();
    return true;
  }
  // The first fault is kept, since callers further out may report again while the failure travels
  // up. Returning false lets a check be written as a test, then "or Fail". The position counts
  // code points, not bytes.
  bool Fail(const std::string& what) {
    if (why_.empty()) why_ = what + " at character " + std::to_string(at_);
    return false;
  }
  const std::string& Why() const { return why_; }

 private:
  std::u32string points_;
  std::size_t at_ = 0;
  std::string why_;
};

// Recursive descent: each parsing method starts with the reader on the first character of its
// construct and, on success, leaves it just past the last. A false result means the reader already
// holds the reason, so callers only pass it on.
class JsonChecker {
 public:
  explicit JsonChecker(std::u32string points) : in_(std::move(points)) {}

  bool Document() {
    Space();
    if (!Value(0)) return false;
    Space();
    return in_.AtEnd() || in_.Fail("text after the value");
  }
  const std::string& Why() const { return in_.Why(); }

 private:
  // Bounds the recursion, so a deeply nested document fails with a message and does not exhaust
  // the stack. The outermost value has depth 0, so depth 256 is still accepted.
  static constexpr int kDeepest = 256;

  void Space() {
    while (in_.Peek() == ' ' || in_.Peek() == '\t' || in_.Peek() == '\n' || in_.Peek() == '\r') in_.Take();
  }

  // One character is enough to choose the kind of value. Anything unknown, the end of the text
  // included, goes to Number, which fails for want of a digit.
  bool Value(int depth) {
    if (depth > kDeepest) return in_.Fail("values nested too deep");
    switch (in_.Peek()) {
      case '{': return Object(depth);
      case '[': return Array(depth);
      case '"': {
        std::u32string ignored;
        return String(ignored);
      }
      case 't': return in_.TakeText(U"true") || in_.Fail("not a value");
      case 'f': return in_.TakeText(U"false") || in_.Fail("not a value");
      case 'n': return in_.TakeText(U"null") || in_.Fail("not a value");
      default: return Number();
    }
  }

  bool Object(int depth) {
    in_.Take();
    Space();
    // The empty object must be settled here, because the loop insists on a key. That same
    // insistence refuses a trailing comma, as in {"a":1,}.
    if (in_.TakeIf('}')) return true;
    std::set<std::u32string> keys;
    do {
      Space();
      std::u32string key;
      if (in_.Peek() != '"') return in_.Fail("an object's key is not a string");
      if (!String(key)) return false;
      if (!keys.insert(key).second) return in_.Fail("a key given twice in one object");
      Space();
      if (!in_.TakeIf(':')) return in_.Fail("no ':' after a key");
      Space();
      if (!Value(depth + 1)) return false;
      Space();
    } while (in_.TakeIf(','));
    return in_.TakeIf('}') || in_.Fail("an object not closed by '}'");
  }

  bool Array(int depth) {
    in_.Take();
    Space();
    // As with objects, the empty array is settled before the loop, so in [1,] the value after the
    // comma is missing and the array fails.
    if (in_.TakeIf(']')) return true;
    do {
      Space();
      if (!Value(depth + 1)) return false;
      Space();
    } while (in_.TakeIf(','));
    return in_.TakeIf(']') || in_.Fail("an array not closed by ']'");
  }

  bool Hex4(char32_t& unit) {
    unit = 0;
    for (int i = 0; i < 4; ++i) {
      const char32_t c = in_.Take();
      if (!IsHexDigit(c)) return in_.Fail("a \\u escape without four hex digits");
      // Setting bit 0x20 turns a capital letter into a small one, so F and f both give 15. 00E9
      // builds up as 0, 0, 14, then 14 * 16 + 9 = 233.
      unit = unit * 16 + (c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
    }
    return true;
  }

  bool String(std::u32string& text) {
    in_.Take();
    while (true) {
      // This must come before Take, whose 0 at the end would otherwise be reported as a raw
      // control character.
      if (in_.AtEnd()) return in_.Fail("a string not closed");
      const char32_t c = in_.Take();
      if (c == '"') return true;
      if (c < 0x20) return in_.Fail("a raw control character in a string");
      if (c != '\\') {
        text += c;
        continue;
      }
      const char32_t escaped = in_.Take();
      if (std::u32string_view(U"\"\\/bfnrt").find(escaped) != std::u32string_view::npos) {
        text += escaped;
        continue;
      }
      if (escaped != 'u') return in_.Fail("an unknown escape");
      char32_t unit = 0;
      if (!Hex4(unit)) return false;
      if (unit >= 0xDC00 && unit <= 0xDFFF) return in_.Fail("a low surrogate alone");
      // Characters past U+FFFF are written as two escapes, so a high surrogate is accepted only
      // with a low one directly after it.
      if (unit >= 0xD800 && unit <= 0xDBFF) {
        char32_t low = 0;
        if (!in_.TakeText(U"\\u") || !Hex4(low) || low < 0xDC00 || low > 0xDFFF) {
          return in_.Fail("a high surrogate without its low one");
        }
        // For D83D DE00: 0x3D shifted left by ten is 0xF400, and with 0x200 and 0x10000 added that
        // gives 0x1F600.
        unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
      }
      text += unit;
    }
  }

  bool Digits() {
    if (!IsDigit(in_.Peek())) return in_.Fail("a number without its digits");
    while (IsDigit(in_.Peek())) in_.Take();
    return true;
  }

  // Takes the longest number it can and leaves the rest to the caller: "1.2.3" stops before ".3",
  // which Document then refuses as text after the value.
  bool Number() {
    in_.TakeIf('-');
    if (in_.TakeIf('0')) {
      // After a first 0 only a fraction or an exponent may follow, so 0.5 passes and 01 does not.
      if (IsDigit(in_.Peek())) return in_.Fail("a number with a leading zero");
    } else if (!Digits()) {
      return false;
    }
    if (in_.TakeIf('.') && !Digits()) return false;
    if (in_.Peek() == 'e' || in_.Peek() == 'E') {
      in_.Take();
      // At most one sign is taken. In 1e+-5 the minus is left over and Digits refuses it.
      if (!in_.TakeIf('+')) in_.TakeIf('-');
      if (!Digits()) return false;
    }
    return true;
  }

  Reader in_;
};

// Works like the JSON checker, with Element and Content calling each other for nested elements.
// IsWellFormedXml has tested every character beforehand, so these methods test again only those
// that a character reference names.
class XmlChecker {
 public:
  explicit XmlChecker(std::u32string points) : in_(std::move(points)) {}

  bool Document() {
    // The declaration is looked for at the very first character alone. After leading white space
    // it would reach Instruction, which refuses it.
    if (in_.TakeText(U"<?xml") && !Declaration()) return false;
    if (!Misc()) return false;
    if (in_.Peek() != '<') return in_.Fail("no root element");
    if (!Element(0)) return false;
    if (!Misc()) return false;
    return in_.AtEnd() || in_.Fail("text after the root element");
  }
  const std::string& Why() const { return in_.Why(); }

  // XML 1.0's Char.
  static bool IsXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
  }

 private:
  static constexpr int kDeepest = 256;

  static bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
  static bool IsNameStart(char32_t c) {
    return c == ':' || c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           (c >= 0xC0 && c != 0xD7 && c != 0xF7 && (c < 0x300 || c > 0x36F) && c != 0x37E &&
            (c < 0x2000 || c > 0x206F || c == 0x200C || c == 0x200D) && (c < 0xD800 || c > 0xF8FF) && c < 0xFFFE);
  }
  static bool IsNameChar(char32_t c) {
    return IsNameStart(c) || c == '-' || c == '.' || IsDigit(c) || c == 0xB7 || (c >= 0x300 && c <= 0x36F) ||
           c == 0x203F || c == 0x2040;
  }

  // Tells whether there was any white space; Element needs this to see that attributes are set
  // apart.
  bool Space() {
    bool any = false;
    while (IsSpace(in_.Peek())) {
      in_.Take();
      any = true;
    }
    return any;
  }

  bool Name(std::u32string& name) {
    name.clear();
    if (!IsNameStart(in_.Peek())) return in_.Fail("not a name");
    while (IsNameChar(in_.Peek())) name += in_.Take();
    return true;
  }

  // Up to and past `end`; the text before it in `text`.
  bool Until(std::u32string_view end, std::u32string& text, const char* what) {
    text.clear();
    // The end mark is tried at every position, so the first one found closes the construct, and
    // the text may be empty.
    while (!in_.TakeText(end)) {
      if (in_.AtEnd()) return in_.Fail(std::string(what) + " not closed");
      text += in_.Take();
    }
    return true;
  }

  bool Declaration() {
    std::u32string text;
    if (!IsSpace(in_.Peek())) return in_.Fail("an XML declaration without its version");
    if (!Until(U"?>", text, "the XML declaration")) return false;
    return text.find(U"version") != std::u32string::npos || in_.Fail("an XML declaration without its version");
  }

  // Comments, processing instructions and white space.
  bool Misc() {
    while (true) {
      Space();
      if (in_.TakeText(U"<!--")) {
        if (!Comment()) return false;
      } else if (in_.Peek() == '<' && in_.Peek(1) == '?') {
        if (!Instruction()) return false;
      } else if (in_.Peek() == '<' && in_.Peek(1) == '!') {
        // Comments were taken above, so whatever else begins with "<!" stops the check here.
        return in_.Fail("a document type or markup declaration, which this check does not read");
      } else {
        // Anything else, the end included, is left for Document to judge.
        return true;
      }
    }
  }

  bool Comment() {
    std::u32string text;
    if (!Until(U"-->", text, "a comment")) return false;
    // The second test refuses a comment closed by "--->": the search stops at the first "-->" and
    // leaves a text ending in "-".
    return (text.find(U"--") == std::u32string::npos && (text.empty() || text.back() != '-')) ||
           in_.Fail("'--' inside a comment");
  }

  bool Instruction() {
    in_.TakeText(U"<?");
    std::u32string target;
    if (!Name(target)) return false;
    std::u32string lower;
    for (const char32_t c : target) lower += c < 0x80 ? static_cast<char32_t>(c | 0x20) : c;
    // The target is compared in small letters, so XML and Xml are refused too, while a longer name
    // such as xml-stylesheet passes this test.
    if (lower == U"xml") return in_.Fail("an XML declaration that is not at the start");
    std::u32string text;
    return Until(U"?>", text, "a processing instruction");
  }

  // Called with the '&' already taken.
  bool Reference() {
    if (in_.TakeIf('#')) {
      const bool hex = in_.TakeIf('x');
      char32_t value = 0;
      int digits = 0;
      while (hex ? IsHexDigit(in_.Peek()) : IsDigit(in_.Peek())) {
        const char32_t c = in_.Take();
        value = value * (hex ? 16 : 10) + (c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
        // Testing after every digit keeps the value from overflowing, however many digits are
        // given.
        if (value > 0x10FFFF) return in_.Fail("a character reference past Unicode");
        ++digits;
      }
      if (digits == 0 || !in_.TakeIf(';')) return in_.Fail("a character reference not of digits and ';'");
      // A reference such as &#0; has the right form but still names a forbidden character.
      return IsXmlChar(value) || in_.Fail("a character reference to a character XML forbids");
    }
    // The semicolon is part of each text, so &ampx fails. These five names need no declaration,
    // and a document type that could declare others is refused.
    for (const std::u32string_view entity : {U"amp;", U"lt;", U"gt;", U"quot;", U"apos;"}) {
      if (in_.TakeText(entity)) return true;
    }
    return in_.Fail("an unknown entity");
  }

  bool AttributeValue() {
    const char32_t quote = in_.Take();
    if (quote != '"' && quote != '\'') return in_.Fail("an attribute value not in quotes");
    // Only the quote that opened the value closes it, so the other kind may stand inside.
    while (!in_.TakeIf(quote)) {
      if (in_.AtEnd()) return in_.Fail("an attribute value not closed");
      const char32_t c = in_.Take();
      if (c == '<') return in_.Fail("'<' in an attribute value");
      if (c == '&' && !Reference()) return false;
    }
    return true;
  }

  bool Element(int depth) {
    if (depth > kDeepest) return in_.Fail("elements nested too deep");
    in_.Take();  // <
    std::u32string name;
    if (!Name(name)) return false;
    std::set<std::u32string> attributes;
    while (true) {
      // White space is optional before the end of the tag but required before an attribute, so it
      // is noted first and judged after both endings: <a b="1"c="2"> fails at c.
      const bool spaced = Space();
      // An empty element has no content or end tag, so it is finished here.
      if (in_.TakeText(U"/>")) return true;
      if (in_.TakeIf('>')) break;
      if (!spaced) return in_.Fail("an attribute not set off by white space");
      std::u32string attribute;
      if (!Name(attribute)) return false;
      if (!attributes.insert(attribute).second) return in_.Fail("an attribute given twice");
      Space();
      if (!in_.TakeIf('=')) return in_.Fail("an attribute without '='");
      Space();
      if (!AttributeValue()) return false;
    }
    return Content(name, depth);
  }

  // Starts just past the start tag and reads up to and past the end tag that must carry the same
  // name.
  bool Content(const std::u32string& name, int depth) {
    while (true) {
      if (in_.AtEnd()) return in_.Fail("an element not closed");
      // The longer openings are tried before the bare '<', because Element would take that
      // character and then fail to find a name.
      if (in_.TakeText(U"</")) {
        std::u32string closing;
        if (!Name(closing)) return false;
        Space();
        if (closing != name) return in_.Fail("an end tag that does not match its start tag");
        return in_.TakeIf('>') || in_.Fail("an end tag not closed by '>'");
      }
      if (in_.TakeText(U"<!--")) {
        if (!Comment()) return false;
      } else if (in_.TakeText(U"<![CDATA[")) {
        std::u32string text;
        if (!Until(U"]]>", text, "a CDATA section")) return false;
      } else if (in_.Peek() == '<' && in_.Peek(1) == '?') {
        if (!Instruction()) return false;
      } else if (in_.Peek() == '<') {
        // The depth grows by one for each nested element, which is what makes the limit in Element
        // work.
        if (!Element(depth + 1)) return false;
      } else if (in_.TakeIf('&')) {
        if (!Reference()) return false;
      } else if (in_.TakeText(U"]]>")) {
        // A CDATA section's own end mark is consumed by Until, so one met here stands in plain
        // text, where XML does not allow it.
        return in_.Fail("']]>' in text");
      } else {
        in_.Take();
      }
    }
  }

  Reader in_;
};

}  // namespace document_syntax_detail

// True when `text` is one JSON value; else false with `why`.
inline bool IsStrictJson(std::string_view text, std::string& why) {
  std::u32string points;
  if (!document_syntax_detail::DecodeUtf8(text, points, why)) return false;
  document_syntax_detail::JsonChecker checker(std::move(points));
  if (checker.Document()) return true;
  // Faults of the grammar give a position in code points, while those from DecodeUtf8 give a byte
  // position. On success the caller's text is left as it was.
  why = checker.Why();
  return false;
}

// True when `text` is a well-formed XML 1.0 document in UTF-8; else false
// with `why`.
inline bool IsWellFormedXml(std::string_view text, std::string& why) {
  std::u32string points;
  if (!document_syntax_detail::DecodeUtf8(text, points, why)) return false;
  // This has to run before the points are moved into the checker. It covers comments, CDATA
  // sections and attribute values at once.
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!document_syntax_detail::XmlChecker::IsXmlChar(points[i])) {
      why = "character " + std::to_string(i) + " is one XML forbids";
      return false;
    }
  }
  document_syntax_detail::XmlChecker checker(std::move(points));
  if (checker.Document()) return true;
  why = checker.Why();
  return false;
}

}  // namespace kinreach::test_support
