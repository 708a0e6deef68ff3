/*
 * Runs one table through both trimming functions, where the set of blanks passed in decides which
 * characters may go.
 */
#include "platform/text_blanks.h"

#include <gtest/gtest.h>

#include <string_view>

namespace kinreach::platform {
namespace {

TEST(TextBlanksTest, TrimsOnlyTheChosenBlanks) {
  struct Case {
    std::string_view text;
    std::string_view blanks;
    std::string_view trimmed;
    std::string_view trailingTrimmed;
  };
  // A character outside the set stops the trimming: the tab stays under kSpaceOnly, and the return
  // stays under kBlanks. Text made only of blanks becomes empty.
  const Case cases[] = {
      {" \tSMITH John\t ", kBlanks, "SMITH John", " \tSMITH John"},
      {"\tJones ", kSpaceOnly, "\tJones", "\tJones"},
      {"1850 ; Boston\r", kBlanks, "1850 ; Boston\r", "1850 ; Boston\r"},
      {" 1850 ; Boston \r", kBlanksAndReturn, "1850 ; Boston", " 1850 ; Boston"},
      {" \t ", kBlanks, "", ""},
      {"", kBlanks, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TrimBlanks(c.text, c.blanks), c.trimmed) << '"' << c.text << '"';
    EXPECT_EQ(TrimTrailingBlanks(c.text, c.blanks), c.trailingTrimmed) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace kinreach::platform
