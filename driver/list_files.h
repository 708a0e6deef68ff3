// The generation list files of a count: one file of RINs per generation,
// under fixed names in the database's folder, or in a private folder of the
// user's own when the database's cannot take them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/folder_lock.h"
#include "platform/private_folder.h"

namespace kinreach::driver {

// "KR01.LST", ..., "KR09.LST", "KR010.LST": the name of list file n.
std::string ListFileName(int listNumber);
inline constexpr std::string_view kListFilePattern = "KR0*.LST";

// The folder whose file system takes the list files of a count on the
// database in `directory` (its DOS form): the database folder when this
// user may make files there, or else the folder a private one is made in;
// the private one always when `apart` (a database held in memory).
std::string ListFilesFileSystem(const std::string& directory, bool apart);

// The folder that holds one count's list files, locked from the count's
// start until it goes: the list files have fixed names, so one count at a
// time may have them in a folder. A private folder goes with it.
class ListFolder {
 public:
  enum class Taken { Yes, Busy, NoFolder };
  // Takes the database folder, or else a private folder, as
  // ListFilesFileSystem chooses. Busy when another count or the database
  // writer holds the database folder's lock; NoFolder, with the system's
  // reason in `error`, when no private folder can be made.
  Taken Take(const std::string& directory, bool apart, std::string& error);

  const std::string& LinuxFolder() const { return linuxFolder_; }
  // What stands before a list file's name in a message: the database
  // directory, or the private folder's path.
  const std::string& ShownFolder() const { return shownFolder_; }

 private:
  Taken TakePrivate(std::string& error);

  // The lock goes before the private folder that holds its file.
  std::optional<platform::PrivateFolder> private_;
  platform::FolderLock lock_;
  std::string linuxFolder_;
  std::string shownFolder_;
};

// The list files of one count. Made, it deletes those a killed count left
// behind, in any letter case; the files the count writes stay on disk while
// it lives, and go when it goes.
class ListFiles {
 public:
  explicit ListFiles(const ListFolder& folder);
  ListFiles(ListFiles&& other) noexcept;
  ListFiles& operator=(ListFiles&&) = delete;
  ~ListFiles();

  std::string DosName(int listNumber) const;
  std::string LinuxPath(int listNumber) const;
  // The path of list file n, registered for deletion on the program's way
  // out before the file is made.
  std::string PathToMake(int listNumber);
  // Deletes them now; nothing is left to delete at the end.
  void Delete();

 private:
  std::string linuxFolder_;
  std::string shownFolder_;
  std::vector<std::string> notOurs_;  // names of list files that stood there, not regular files
  int made_ = 0;                      // the highest list number registered
  bool held_ = true;
};

}  // namespace kinreach::driver
