// The strict JSON and XML checks the GEDCOM fuzz target makes of the
// count's documents: each fault a writer could make is refused, and the
// documents of the grammar's corners pass.
#include "tests/support/document_syntax.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kinreach::test_support {
namespace {

// One document and the verdict a checker must give on it. The label only tells a failed row from
// its neighbours in the test output.
struct Case {
  const char* what;
  std::string document;
  bool valid;
};

TEST(DocumentSyntaxTest, JsonAsTheGrammarHasIt) {
  const std::vector<Case> cases = {
      {"an object of every kind of value",
       R"({"a": [1, -0, 0.5, 1e9, 2.5E-3, -12e+2], "b": {"c": true, "d": false, "e": null}, "f": "x\"\\\/\b\f\n\r\t\u00e9\ud83d\ude00"})",
       true},
      {"white space around", " \t\r\n[]\n", true},
      {"UTF-8 in a string", "\"Ren\xC3\xA9\xF0\x9F\x98\x80\"", true},
      {"nothing", "", false},
      {"two values", "{} {}", false},
      {"a trailing comma", "[1, 2,]", false},
      {"a key twice", R"({"a": 1, "a": 2})", false},
      {"a key not a string", "{a: 1}", false},
      {"a raw line feed in a string", "\"a\nb\"", false},
      {"a raw escape character in a string", "\"\x1b[2J\"", false},
      {"an unknown escape", R"("\x41")", false},
      {"a short \\u escape", R"("\u12")", false},
      {"a lone high surrogate", R"("\ud83d")", false},
      {"a lone low surrogate", R"("\ude00")", false},
      {"a leading zero", "[01]", false},
      {"a point without digits", "[1.]", false},
      {"an exponent without digits", "[1e]", false},
      {"a plus sign", "[+1]", false},
      {"a short form that is not a number", "[1.61 \xC3\x97 10^60]", false},
      {"a bad literal", "[tru]", false},
      {"a string not closed", "\"abc", false},
      {"bytes that are not UTF-8", "\"\xC3\x28\"", false},
      {"an overlong UTF-8 slash", "\"\xC0\xAF\"", false},
      {"a UTF-8 surrogate", "\"\xED\xA0\x80\"", false},
  };
  for (const Case& c : cases) {
    // Fresh for each row, since a refusal must give a reason and an acceptance must leave none;
    // text kept from an earlier refusal would fail the next valid row.
    std::string why;
    EXPECT_EQ(IsStrictJson(c.document, why), c.valid) << c.what << ": " << why;
    EXPECT_EQ(why.empty(), c.valid) << c.what;
  }
}

TEST(DocumentSyntaxTest, XmlWellFormed) {
  const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  // EF BF BF is correct UTF-8 for U+FFFF, but XML's character range leaves it out, as it does the
  // bytes 1B and 0C, so those rows test the range and not the decoding. A document type is refused
  // though XML permits one. In a new row, mind that a C++ hex escape takes in every hex digit
  // after it: byte 1B followed by the letter a needs two adjacent literals.
  const std::vector<Case> cases = {
      {"a document of every kind of content",
       declaration + "<!-- a chart -->\n<svg a=\"1\" b='2'><g><text x=\"&amp;&lt;&gt;&quot;&apos;&#65;&#x263A;\">"
                     "Ren\xC3\xA9 &amp; > 'x'</text><rect/><?keep it?><![CDATA[<&]]></g></svg>\n",
       true},
      {"no declaration", "<a/>", true},
      {"nothing", "", false},
      {"no root element", declaration, false},
      {"two root elements", "<a/><b/>", false},
      {"text after the root", "<a/>x", false},
      {"a tag not closed", "<a><b></a>", false},
      {"an end tag of another name", "<a></b>", false},
      {"an attribute without quotes", "<a b=1/>", false},
      {"an attribute twice", "<a b=\"1\" b=\"2\"/>", false},
      {"attributes run together", "<a b=\"1\"c=\"2\"/>", false},
      {"'<' in an attribute", "<a b=\"<\"/>", false},
      {"a bare ampersand", "<a>x & y</a>", false},
      {"an unknown entity", "<a>&nbsp;</a>", false},
      {"a reference to a control character", "<a>&#1;</a>", false},
      {"a reference to a control character in hex", "<a b=\"&#x1b;\"/>", false},
      {"a raw escape character", "<a>\x1b[2J</a>", false},
      {"a raw form feed in an attribute", "<a b=\"\x0c\"/>", false},
      {"a raw byte-order non-character", "<a>\xEF\xBF\xBF</a>", false},
      {"bytes that are not UTF-8", "<a>\xFF</a>", false},
      {"']]>' in text", "<a>]]></a>", false},
      {"'--' in a comment", "<a><!-- a -- b --></a>", false},
      {"a declaration not at the start", "<a/><?xml version=\"1.0\"?>", false},
      {"a document type", "<!DOCTYPE a><a/>", false},
      {"a name that cannot start one", "<1a/>", false},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(IsWellFormedXml(c.document, why), c.valid) << c.what << ": " << why;
    EXPECT_EQ(why.empty(), c.valid) << c.what;
  }
}

}  // namespace
}  // namespace kinreach::test_support
