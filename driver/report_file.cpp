#include "driver/report_file.h"

#include <string>

#include "driver/line_input.h"
#include "platform/dos_files.h"
#include "platform/dos_names.h"
#include "platform/platform.h"
#include "platform/screen.h"
#include "ui/colour_roles.h"
#include "ui/key_wait.h"
#include "ui/screen_text.h"

namespace kinreach::driver {
namespace {

constexpr int kPromptColumn = 15;
constexpr std::string_view kPrompt = "Location and name of file: ";
constexpr std::string_view kExistsQuestion = " already exists.  Overwrite it? (Y/N) ";
constexpr std::string_view kFolderRefusal = " is a folder, not a file.";
constexpr std::string_view kCannotCreate = "Cannot create ";

// The file name as typed (file names on Linux are case-sensitive) followed
// by `rest`, the name shortened at its start so that the whole line stays on
// the prompt's row.
std::string NameThen(std::string_view name, std::string_view rest) {
  const std::size_t room = static_cast<std::size_t>(platform::kScreenColumns - kPromptColumn + 1);
  return ui::EndThatFits(platform::NameOnScreen(name), room - rest.size()) + std::string(rest);
}

// The prompt stands alone on its row, over what the form showed there, and
// below no older question or message.
std::string AskFileName(std::string_view directory) {
  ui::ClearMessageRows();
  ui::UseColours(ui::ColourRole::Plain);
  ui::WriteBlanks(ui::kQuestionRow, platform::kScreenColumns);
  ui::WriteAt(ui::kQuestionRow, kPromptColumn, kPrompt);
  const TypedLine typed = ReadNameLine();
  ui::UseColours(ui::ColourRole::Plain);
  ui::WriteBlanks(ui::kQuestionRow, platform::kScreenColumns);
  if (typed.cp437.empty()) return std::string(directory) + std::string(kDefaultReportFile);
  return platform::TypedName(typed.cp437, typed.utf8);
}

// Says that the name is a folder and waits for any key.
void RefuseFolder(std::string_view name) {
  ui::UseColours(ui::ColourRole::Plain);
  ui::WriteAt(ui::kQuestionRow, kPromptColumn, NameThen(name, ui::WithHitEnter(kFolderRefusal)));
  ui::WaitKeyCode();
  ui::WriteBlanks(ui::kQuestionRow, platform::kScreenColumns);
}

// Asks until the name is not that of a folder.
std::string AskNameOfAFile(std::string_view directory) {
  for (;;) {
    std::string name = AskFileName(directory);
    if (!platform::FolderExists(name)) return name;
    RefuseFolder(name);
  }
}

// Says on the message row why the file cannot be created, the name as
// typed and shortened at its start to leave room for the reason, and waits
// for any key.
void RefuseCreation(std::string_view name, std::string_view reason) {
  ui::ShowMessageAndWait(ui::kMessageRow, ui::MessageNaming(kCannotCreate, platform::NameOnScreen(name), ": " + std::string(reason) + "."));
}

bool MayReplace(std::string_view name) {
  ui::UseColours(ui::ColourRole::Plain);
  ui::WriteAt(ui::kQuestionRow, kPromptColumn, NameThen(name, kExistsQuestion));
  const platform::KeyCode key = ui::WaitKeyCode();
  ui::UseColours(ui::ColourRole::Normal);
  ui::WriteBlanks(ui::kQuestionRow, platform::kScreenColumns);
  return ui::KeyIsAnswer(key, ui::kYes);
}

}  // namespace

bool OpenReportFile(std::string_view directory, platform::TextFileWriter& file) {
  for (;;) {
    const std::string name = AskNameOfAFile(directory);
    if (platform::FileExists(name) && !MayReplace(name)) return false;
    std::string error;
    if (file.Create(name, error)) return true;
    RefuseCreation(name, error);
  }
}

}  // namespace kinreach::driver
