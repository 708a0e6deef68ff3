/*
 * Turns a menu's number into a window: its fixed text is looked up, a descriptor with place and
 * colours is built, the lines are padded, and the window call leaves the answer in the descriptor.
 * The caller owns the count of open windows, which opening raises and closing lowers.
 */
#include "driver/menus.h"

#include <array>
#include <string>
#include <string_view>

#include "ui/colour_roles.h"
#include "ui/windows.h"

namespace kinreach::driver {
namespace {

constexpr std::size_t kMenuLineLength = 35;
constexpr std::int16_t kDoubleLine = 2;

struct MenuText {
  std::int16_t row;
  std::string_view title;
  std::array<std::string_view, 4> lines;
};

// Indexed by Menu.
constexpr std::array<MenuText, 3> kMenus = {{
    {11, " Where is the PAF database located? ", {"1.  A:", "2.  B:", "3.  C:\\PAF\\DATA", "4.  Other"}},
    {10,
     "Identify Starting Individual",
     {"1.  Know RIN", "2.  Do not know RIN", "3.  Help screen", "4.  Return to System"}},
    {10,
     " What is the location of the output?",
     {"1.  Screen only", "2.  Printer and Screen", "3.  File and Screen", "4.  Cancel"}},
}};

void SetPair(std::int16_t& fore, std::int16_t& back, ui::ColourRole role) {
  const ui::ColourPair colours = ui::ColoursOf(role);
  fore = static_cast<std::int16_t>(colours.fore);
  back = static_cast<std::int16_t>(colours.back);
}

// Every menu: a double edge; edge, title and footer in the menu edge's
// colours, the lines in the menu text's, the chosen line highlighted.
ui::WindowDescriptor MenuDescriptor(const MenuText& menu) {
  ui::WindowDescriptor descriptor;
  descriptor.action = ui::kActionMenu;
  descriptor.edgeType = kDoubleLine;
  descriptor.row = menu.row;
  // Centres the title about column 38: a title of 28 characters gives 38 - 14 = 24, one of 36
  // gives 20.
  descriptor.column = static_cast<std::int16_t>(38 - static_cast<int>(menu.title.size()) / 2);
  SetPair(descriptor.edgeFore, descriptor.edgeBack, ui::ColourRole::MenuEdge);
  SetPair(descriptor.textFore, descriptor.textBack, ui::ColourRole::MenuText);
  SetPair(descriptor.selectFore, descriptor.selectBack, ui::ColourRole::MenuHighlight);
  SetPair(descriptor.titleFore, descriptor.titleBack, ui::ColourRole::MenuEdge);
  SetPair(descriptor.footerFore, descriptor.footerBack, ui::ColourRole::MenuEdge);
  // Goes in as 1; OpenMenu gives back what the field holds after the window call.
  descriptor.returnCode = 1;
  return descriptor;
}

ui::TextArray MenuLines(const MenuText& menu) {
  ui::TextArray lines;
  // Counting from 1 keeps an entry's index equal to the number its text begins with.
  lines.firstIndex = 1;
  for (std::string_view line : menu.lines) {
    std::string padded(line);
    // Brings each line to the same width: "1.  A:" has 6 characters and gains 29 spaces. A line
    // over 35 would be cut.
    padded.resize(kMenuLineLength, ' ');
    lines.lines.push_back(padded);
  }
  return lines;
}

}  // namespace

std::int16_t OpenMenu(Menu menu, int& openWindows) {
  // The enumerator is the index, unchecked, so Menu and kMenus must keep the same order.
  const MenuText& text = kMenus[static_cast<std::size_t>(menu)];
  ui::WindowDescriptor descriptor = MenuDescriptor(text);
  ui::OpenWindow(descriptor, MenuLines(text), text.title, "");
  ++openWindows;
  return descriptor.returnCode;
}

// Needs a count of at least 1, as it is lowered without a test.
void CloseTopWindow(int& openWindows) {
  ui::CloseWindow();
  --openWindows;
}

void CloseAllWindows(int& openWindows) {
  while (openWindows > 0) CloseTopWindow(openWindows);
}

}  // namespace kinreach::driver
