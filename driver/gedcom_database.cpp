#include "driver/gedcom_database.h"

#include <algorithm>
#include <utility>

#include "gedcom/gedcom_file.h"
#include "gedcom/gedcom_import.h"
#include "platform/counted_noun.h"
#include "platform/dos_names.h"
#include "platform/screen.h"
#include "platform/utf8_to_cp437.h"
#include "ui/colour_roles.h"
#include "ui/key_wait.h"
#include "ui/screen_text.h"

namespace kinreach::driver {
namespace {

// How the reading of a GEDCOM file begins its message for a file that
// cannot be read, and how the location prompt's message does.
constexpr std::string_view kCannotRead = "cannot read ";
constexpr std::string_view kCannotReadShown = "Cannot read ";

std::vector<std::string> Summary(const gedcom::GedcomImport& imported) {
  std::vector<std::string> lines = imported.rinLines;
  for (std::string& loss : imported.losses.Lines()) lines.push_back(std::move(loss));
  lines.push_back("read " + platform::CountedNoun(imported.database.Individuals(), "individual", "individuals") + " and " +
                  platform::CountedNoun(imported.database.Marriages(), "marriage", "marriages") + " into memory");
  return lines;
}

// A line cut at its blanks into rows of the screen's width.
std::vector<std::string> ScreenRows(std::string_view line) {
  const auto width = static_cast<std::size_t>(platform::kScreenColumns);
  std::vector<std::string> rows;
  while (line.size() > width) {
    std::size_t cut = line.rfind(' ', width);
    if (cut == std::string_view::npos || cut == 0) cut = width;
    rows.emplace_back(line.substr(0, cut));
    line.remove_prefix(cut);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  }
  rows.emplace_back(line);
  return rows;
}

// The room a message row leaves beside "  Hit <Enter>".
std::size_t MessageRoom() {
  return static_cast<std::size_t>(platform::kScreenColumns) - ui::WithHitEnter("").size();
}

// A message cut at a blank into the message row, as wide as the screen, and
// the row under it, with room beside "Hit <Enter>"; one row when it fits
// there alone, none when it fits neither way.
std::vector<std::string> MessageRows(std::string_view text) {
  if (text.size() <= MessageRoom()) return {std::string(text)};
  const auto width = static_cast<std::size_t>(platform::kScreenColumns);
  for (std::size_t cut = std::min(width, text.size() - 1); cut > 0; --cut) {
    if (text[cut] != ' ') continue;
    const std::string_view rest = text.substr(cut + 1);
    if (rest.size() > MessageRoom()) return {};
    return {std::string(text.substr(0, cut)), std::string(rest)};
  }
  return {};
}

// "NAME: what was refused.", the name's start cut where the whole would not
// fit the two message rows.
std::string RefusalNaming(std::string_view name, std::string_view after) {
  for (std::size_t width = name.size(); width > 0; --width) {
    const std::string text = ui::EndThatFits(name, width) + std::string(after);
    if (!MessageRows(text).empty()) return text;
  }
  return ui::MessageNaming("", name, after);
}

}  // namespace

void ShowRefusal(std::string_view refusal) {
  std::vector<std::string> rows = MessageRows(refusal);
  if (rows.empty()) rows = {std::string(refusal.substr(0, MessageRoom()))};
  if (rows.size() == 2) ui::WriteMessage(ui::kMessageRow, rows[0]);
  ui::ShowMessageAndWait(rows.size() == 2 ? ui::kLowerMessageRow : ui::kMessageRow, rows.back());
}

std::string OpenTypedGedcom(std::string_view dosName, GedcomDatabase& opened) {
  const std::string path = platform::LinuxPath(dosName);
  std::string error;
  if (OpenGedcomDatabase(path, std::string(platform::SplitLastPart(dosName).folder), opened, error)) return {};
  // The reason names the file by its path on disk; the message names it as
  // typed.
  const std::string unreadable = std::string(kCannotRead) + path + ": ";
  if (error.starts_with(unreadable)) {
    return ui::MessageNaming(kCannotReadShown, platform::NameOnScreen(dosName),
                             ": " + error.substr(unreadable.size()) + ".");
  }
  const std::string refused = path + ": ";
  if (error.starts_with(refused)) {
    return RefusalNaming(platform::NameOnScreen(dosName), ": " + error.substr(refused.size()) + ".");
  }
  return error;
}

void ShowGedcomSummary(const GedcomDatabase& opened, int promptRow, int promptColumn) {
  platform::ClearScreen();
  int row = 1;
  for (const std::string& line : opened.summary) {
    std::string shown, ignored;
    if (!platform::Utf8ToCp437(line, shown, ignored)) shown = line;
    for (const std::string& part : ScreenRows(shown)) {
      if (row < promptRow) ui::WriteAt(row++, 1, part);
    }
  }
  ui::UseColours(ui::ColourRole::Message);
  ui::WriteAt(promptRow, promptColumn, ui::kHitEnter);
  ui::WaitKeyCode();
  ui::UseColours(ui::ColourRole::Normal);
}

bool IsGedcomLocation(std::string_view location) { return gedcom::IsGedcomPath(std::string(location)); }

bool OpenGedcomDatabase(const std::string& linuxPath, std::string dosDirectory, GedcomDatabase& opened,
                        std::string& error) {
  gedcom::GedcomImport imported;
  paf::DatabaseBytes files;
  if (!gedcom::ReadGedcomFile(linuxPath, imported, files, error)) return false;
  opened.summary = Summary(imported);
  opened.database.emplace(std::move(dosDirectory), std::move(files));
  return true;
}

}  // namespace kinreach::driver
