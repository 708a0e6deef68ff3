#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos_names.h"
#include "platform/removal_on_exit.h"

namespace kinreach::platform {
namespace {

// Hidden, and present only while a program holds the lock (or after one
// that held it was killed).
constexpr std::string_view kLockFileName = ".kinreach.lock";

bool LockNow(int fd) {
  int result = 0;
  do {
    result = flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  return result == 0;
}

// Whether the open lock file is still the one of that name: a holder
// removes it as it lets go, and a lock won on the removed file locks
// nothing.
bool StillNamed(int fd, const std::string& path) {
  struct stat opened {};
  struct stat named {};
  return fstat(fd, &opened) == 0 && lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
         opened.st_ino == named.st_ino;
}

}  // namespace

bool FolderLock::TryLock(std::string_view dosFolder) { return TryLockFolder(LinuxPath(dosFolder)); }

bool FolderLock::TryLockFolder(const std::string& linuxFolder) {
  Unlock();
  const std::string path = JoinPath(linuxFolder, kLockFileName);
  for (;;) {
    const int fd = open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
      // A lock file there that cannot be opened may be another's; where
      // there is none, no file can be made in the folder.
      struct stat status {};
      return lstat(path.c_str(), &status) != 0;
    }
    if (!LockNow(fd)) {
      close(fd);
      return false;
    }
    if (StillNamed(fd, path)) {
      fd_ = fd;
      path_ = path;
      RemoveOnExitAtPath(path_);
      return true;
    }
    close(fd);
  }
}

void FolderLock::Unlock() {
  if (fd_ < 0) return;
  ForgetRemoval(path_);   // first: from now on the name may be another's lock
  unlink(path_.c_str());  // while still held, so that no one takes the removed file
  close(fd_);             // closing the only descriptor lets the lock go
  fd_ = -1;
  path_.clear();
}

}  // namespace kinreach::platform
