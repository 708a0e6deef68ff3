#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/dos_files.h"

namespace kinreach::platform {

bool FolderLock::TryLock(std::string_view dosFolder) {
  Unlock();
  const std::string folder = LinuxPath(dosFolder);
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return true;
  int result = 0;
  do {
    result = flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

void FolderLock::Unlock() {
  if (fd_ < 0) return;
  close(fd_);  // closing the only descriptor lets the lock go
  fd_ = -1;
}

}  // namespace kinreach::platform
