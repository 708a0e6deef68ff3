/*
 * Paints a full page of fixed text: the screen is cleared, the local table goes out line by line,
 * and the trademark notice follows straight below, with no wait for a key, so holding the page in
 * view is left to the caller.
 */
#include <string_view>

#include "driver/help_screen.h"
#include "driver/trademark_notice.h"
#include "platform/screen.h"

namespace kinreach::driver {
namespace {

// Lines 1 to 20 of the help screen; the trademark notice follows.
constexpr std::string_view kHelpText[] = {
    "                                 Help Screen",
    "",
    "Kinreach for Personal Ancestral File (PAF) is a program",
    "that will count how many generations of ancestors, represented in",
    "a PAF database, an individual has.  Additionally, the number of",
    "ancestors in each generation will be displayed along with the",
    "percent of total ancestors for each generation they represent.",
    "",
    "Kinreach works only with PAF databases containing",
    "INDIV2.DAT, MARR2.DAT, NAME2.DAT.  Other files of PAF are not used",
    "by Kinreach; a GEDCOM file (.ged) is read into memory instead.",
    "",
    "To use Kinreach, you must know:",
    "       (1)  Where the PAF database is located (C:\\PAF\\DATA, B:, etc.)",
    "       (2)  The individual's Record Identification Number (RIN) or",
    "            information about the individual to search on just as",
    "            PAF does to locate individuals.",
    "",
    "Kinreach only reads and does not write to PAF files. ",
    "",
};

// The line is ended after its text, so an empty string in a table gives a blank row.
void WriteLine(std::string_view line) {
  platform::WriteText(line);
  platform::NewLine();
}

}  // namespace

void ShowHelpScreen() {
  platform::ClearScreen();
  // No row numbers are set: a line added to the table pushes the notice down by one row.
  for (std::string_view line : kHelpText) WriteLine(line);
  for (std::string_view line : kTrademarkNotice) WriteLine(line);
}

}  // namespace kinreach::driver
