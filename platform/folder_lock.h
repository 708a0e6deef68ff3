// An exclusive advisory lock on a folder, between programs: a count holds
// it on the database folder for as long as its generation list files exist,
// so that two counts never write each other's list files. The lock goes
// with the program, however it ends.
#pragma once

#include <string_view>

namespace kinreach::platform {

class FolderLock {
 public:
  FolderLock() = default;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock() { Unlock(); }

  // Takes the lock on the folder `dosFolder` (a prefix, as the database
  // directory is) without waiting. False when another holds it. A folder
  // that cannot be opened cannot be locked: that gives true with no lock
  // held, and whatever the caller does in the folder next meets the failure.
  bool TryLock(std::string_view dosFolder);
  void Unlock();
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace kinreach::platform
