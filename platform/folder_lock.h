// An exclusive advisory lock on a database folder, between programs: a
// count holds it for as long as its generation list files exist, and the
// database writer for the whole of a write, so that two of them never work
// in one folder at once. The lock is a lock file in the folder, which can
// be taken whether or not the folder can be listed; it is removed when the
// lock is let go, and one left by a program that was killed is taken over.
// The lock goes with the program, however it ends.
#pragma once

#include <string>
#include <string_view>

namespace kinreach::platform {

class FolderLock {
 public:
  FolderLock() = default;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock() { Unlock(); }

  // Takes the lock on the folder `dosFolder` (a prefix, as the database
  // directory is) without waiting. False when another holds it.
  bool TryLock(std::string_view dosFolder);
  // The same for a folder named by its Linux path.
  bool TryLockFolder(const std::string& linuxFolder);
  void Unlock();
  // False after a true TryLock only where no file can be made in the
  // folder: nothing written there can be spoilt then, and whatever the
  // caller does in the folder next meets the failure.
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
  std::string path_;  // the lock file's, while held
};

}  // namespace kinreach::platform
