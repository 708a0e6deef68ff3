// The generation list files of a count: one file of RINs per generation,
// under fixed names in the database's folder.
#pragma once

#include <string>
#include <string_view>

namespace kinreach::driver {

// "KR01.LST", ..., "KR09.LST", "KR010.LST": the name of list file n.
std::string ListFileName(int listNumber);
inline constexpr std::string_view kListFilePattern = "KR0*.LST";

// The list files of one count. Made, it deletes those a killed count left
// behind; the files the count writes stay on disk while it lives, and go,
// in any letter case, when it goes.
class ListFiles {
 public:
  explicit ListFiles(const std::string& directory);
  ListFiles(ListFiles&& other) noexcept;
  ListFiles& operator=(ListFiles&&) = delete;
  ~ListFiles();

  std::string DosName(int listNumber) const;
  std::string LinuxPath(int listNumber) const;
  // Deletes them now; nothing is left to delete at the end.
  void Delete();

 private:
  std::string directory_;
  std::string linuxFolder_;
  bool held_ = true;
};

}  // namespace kinreach::driver
