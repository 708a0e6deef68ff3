// The columns a program's text may fill: COLUMNS first when it is a
// positive number, then the terminal's width, then 80.
#include "platform/output_terminal.h"

#include <gtest/gtest.h>

#include <vector>

namespace kinreach::platform {
namespace {

TEST(OutputTerminalTest, ColumnsFromTheVariableThenTheTerminalThen80) {
  struct Case {
    const char* variable;
    int terminal;
    int columns;
  };
  const std::vector<Case> cases = {
      {"132", 100, 132}, {"40", 0, 40},    {nullptr, 100, 100}, {nullptr, 0, 80},
      {"", 100, 100},    {"0", 100, 100},  {"-5", 0, 80},       {"12x", 100, 100},
      {" 90", 0, 80},    {"99999999999", 0, 80},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OutputColumns(c.variable, c.terminal), c.columns)
        << (c.variable == nullptr ? "unset" : c.variable) << ", terminal " << c.terminal;
  }
}

}  // namespace
}  // namespace kinreach::platform
