#include "driver/report_file.h"

#include <string>

#include "driver/answers.h"
#include "driver/capitals.h"
#include "driver/driver.h"
#include "driver/line_input.h"
#include "driver/screen_text.h"
#include "platform/platform.h"
#include "platform/screen.h"

namespace kinreach::driver {
namespace {

constexpr int kPromptRow = 18;
constexpr int kPromptColumn = 15;
constexpr std::string_view kPrompt = "Location and name of file: ";

std::string AskFileName(std::string_view directory) {
  SetDefaultColours();
  WriteAt(kPromptRow, kPromptColumn, kPrompt);
  const std::string typed = ReadLine();
  SetDefaultColours();
  WriteBlanks(kPromptRow, platform::kScreenColumns);
  if (typed.empty()) return std::string(directory) + std::string(kDefaultReportFile);
  return typed;
}

bool MayReplace(std::string_view name) {
  SetDefaultColours();
  WriteAt(kPromptRow, kPromptColumn, InCapitals(name) + " already exists.  Overwrite it? (Y/N) ");
  const platform::KeyCode key = WaitKeyCode();
  SetNormalColours();
  WriteBlanks(kPromptRow, platform::kScreenColumns);
  return KeyIsAnswer(key, kYes);
}

}  // namespace

bool OpenReportFile(std::string_view directory, platform::TextFileWriter& file) {
  const std::string name = AskFileName(directory);
  if (FileExists(name) && !MayReplace(name)) return false;
  std::string error;
  if (!file.Create(name, error)) platform::FatalFileFailure("Cannot create", name, error);
  return true;
}

void CloseReportFile(platform::TextFileWriter& file) {
  if (!file.IsOpen()) return;
  std::string error;
  if (!file.Close(error)) platform::FatalFileFailure("Cannot write", file.Name(), error);
}

}  // namespace kinreach::driver
