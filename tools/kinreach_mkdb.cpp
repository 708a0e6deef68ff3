// kinreach-mkdb DESCRIPTION FOLDER: builds the three database files in
// FOLDER from a readable description.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "tools/database_writer.h"

namespace {

constexpr std::string_view kProgram = "kinreach-mkdb";
constexpr std::string_view kUsage =
    "Usage: kinreach-mkdb DESCRIPTION FOLDER\n"
    "Builds the database files INDIV2.DAT, MARR2.DAT and NAME2.DAT in FOLDER\n"
    "(created when missing) from the description file DESCRIPTION, a UTF-8\n"
    "text described in docs/database-description.md.\n";

// The exit codes of the program: a wrong command line is told apart from work that failed.
constexpr int kSuccess = 0;
constexpr int kFailure = 1;
constexpr int kWrongCommandLine = 2;

int Fail(std::string_view message) {
  std::cerr << kProgram << ": " << message << '\n';
  return kFailure;
}

bool ReadWholeFile(const std::string& path, std::string& text) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream contents;
  // For an empty file this marks `contents` as failed, not `file`, so the file still counts as
  // read and `text` ends empty.
  contents << file.rdbuf();
  text = contents.str();
  return !file.bad();
}

int Build(const std::string& descriptionPath, const std::string& folder) {
  std::string text;
  if (!ReadWholeFile(descriptionPath, text)) return Fail("cannot read " + descriptionPath);
  kinreach::tools::DatabaseSpec database;
  std::string error;
  // The description is parsed before the folder is made, so a faulty one leaves no new folder
  // behind.
  if (!kinreach::tools::ParseDatabaseDescription(text, database, error)) return Fail(descriptionPath + ": " + error);
  std::error_code folderError;
  std::filesystem::create_directories(folder, folderError);
  // The error code is tested, not the returned bool, which is false also for a folder that already
  // exists.
  if (folderError) return Fail("cannot create " + folder + ": " + folderError.message());
  if (!kinreach::tools::WriteDatabase(database, folder, error)) return Fail(error);
  return kSuccess;
}

}  // namespace

int main(int argc, char** argv) {
  // argc is tested first, so argv[1] is there to compare; --help counts only as the sole argument.
  if (argc == 2 && std::string_view(argv[1]) == "--help") {
    std::cout << kUsage;
    return kSuccess;
  }
  if (argc != 3) {
    std::cerr << kUsage;
    return kWrongCommandLine;
  }
  return Build(argv[1], argv[2]);
}
