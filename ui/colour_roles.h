// The colours of the program's screens, each named once by the role it
// plays. Every screen sets its colours by role, never by number.
#pragma once

#include <array>
#include <cstddef>

namespace kinreach::ui {

enum class ColourRole {
  Plain,          // the screen before the program sets its own colours
  Normal,         // the cleared screens behind the menus, the RIN question, the report lines
  Message,        // messages, questions, the report heading, the form's key hints
  Title,          // the title screen's lines
  MenuEdge,       // a menu's frame, title and footer
  MenuText,       // a menu's lines
  MenuHighlight,  // the menu line chosen
  FormLabel,      // the search form's labels and rulers
  FormField,      // what is typed into the form's fields and shown in them
  Last = FormField
};

struct ColourPair {
  int fore;
  int back;
};

namespace colour_table {

struct Entry {
  ColourRole role;
  ColourPair colours;
};

// Colour numbers as the PC's: 0 black, 1 blue, 4 red, 7 grey, 14 yellow,
// 15 white.
inline constexpr std::array<Entry, static_cast<std::size_t>(ColourRole::Last) + 1> kEntries = {{
    {ColourRole::Plain, {7, 0}},
    {ColourRole::Normal, {7, 1}},
    {ColourRole::Message, {14, 4}},
    {ColourRole::Title, {14, 0}},
    {ColourRole::MenuEdge, {14, 7}},
    {ColourRole::MenuText, {0, 7}},
    {ColourRole::MenuHighlight, {15, 0}},
    {ColourRole::FormLabel, {7, 1}},
    {ColourRole::FormField, {7, 1}},
}};

constexpr bool InRoleOrder() {
  for (std::size_t i = 0; i < kEntries.size(); ++i) {
    if (static_cast<std::size_t>(kEntries[i].role) != i) return false;
  }
  return true;
}
static_assert(InRoleOrder(), "the colour table lists each role once, in the order of ColourRole");

}  // namespace colour_table

constexpr ColourPair ColoursOf(ColourRole role) {
  return colour_table::kEntries[static_cast<std::size_t>(role)].colours;
}

// Makes the role's colours those in force for what is written next.
void UseColours(ColourRole role);

}  // namespace kinreach::ui
