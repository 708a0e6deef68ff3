// The moves between the fields of the form: next and previous undo each
// other and wrap; above and below go to a field on the row above or below,
// wrapping between the top and the bottom rows.
#include <gtest/gtest.h>

#include <iterator>
#include <set>

#include "search/exit_codes.h"
#include "search/form_layout.h"

namespace kinreach::search {
namespace {

int RowOf(int field) { return Field(field).inputRow; }

// The rows that hold fields, top to bottom.
std::set<int> FieldRows() {
  std::set<int> rows;
  for (const FormField& field : kFormFields) rows.insert(field.inputRow);
  return rows;
}

int RowAbove(int row) {
  const std::set<int> rows = FieldRows();
  const auto at = rows.find(row);
  return at == rows.begin() ? *rows.rbegin() : *std::prev(at);
}

int RowBelow(int row) {
  const std::set<int> rows = FieldRows();
  const auto next = std::next(rows.find(row));
  return next == rows.end() ? *rows.begin() : *next;
}

TEST(NavigationTest, NextAndPreviousFollowTheNumberingAndWrap) {
  for (int field = 1; field <= kFormFieldCount; ++field) {
    SCOPED_TRACE(field);
    const int next = FieldAfterExit(field, exitNext);
    EXPECT_EQ(next, field == kFormFieldCount ? 1 : field + 1);
    EXPECT_EQ(FieldAfterExit(next, exitPrevious), field);
  }
}

TEST(NavigationTest, AboveAndBelowLandOnTheNeighbouringRows) {
  EXPECT_EQ(FieldRows().size(), 14u);
  for (int field = 1; field <= kFormFieldCount; ++field) {
    SCOPED_TRACE(field);
    EXPECT_EQ(RowOf(FieldAfterExit(field, exitAbove)), RowAbove(RowOf(field)));
    EXPECT_EQ(RowOf(FieldAfterExit(field, exitBelow)), RowBelow(RowOf(field)));
  }
  // The top row wraps to the bottom and the bottom row to the top.
  EXPECT_EQ(RowOf(FieldAfterExit(1, exitAbove)), 20);
  EXPECT_EQ(RowOf(FieldAfterExit(26, exitBelow)), 3);
}

TEST(NavigationTest, SearchAndQuitStayOnTheField) {
  for (ExitCode exitCode : {exitSearch, exitQuit}) EXPECT_EQ(FieldAfterExit(7, exitCode), 7);
}

}  // namespace
}  // namespace kinreach::search
