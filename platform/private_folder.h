// A folder of the user's own for files the program makes for itself where
// the folder they belong in cannot take them (a read-only database folder,
// someone else's, a database held in memory): made fresh by mkdtemp, mode
// 0700, under $XDG_RUNTIME_DIR or else $TMPDIR or else /tmp, and removed
// with whatever files are left in it when it goes, or by the program's way
// out should it end first.
#pragma once

#include <string>

namespace kinreach::platform {

// Whether this user may make files in the folder: it can be written and
// entered, on a file system mounted for writing.
bool CanMakeFilesIn(const std::string& linuxFolder);

// The folder a private folder is made in: the first of $XDG_RUNTIME_DIR,
// $TMPDIR and /tmp in which this user may make files; /tmp when none.
std::string PrivateFolderParent();

class PrivateFolder {
 public:
  PrivateFolder() = default;
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  ~PrivateFolder() { Remove(); }

  // Makes the folder. False, with the system's reason in `error`, when none
  // can be made.
  bool Make(std::string& error);
  // Its Linux path while it exists; empty before.
  const std::string& Path() const { return path_; }

 private:
  void Remove();
  std::string path_;
};

}  // namespace kinreach::platform
