/*
 * Makes a uniquely named folder under the first usable parent and later deletes it with the files
 * in it. Make registers the folder for removal on exit, and Remove withdraws that registration
 * once it has done its own deleting.
 */
#include "platform/private_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/dos_names.h"
#include "platform/removal_on_exit.h"

namespace kinreach::platform {
namespace {

constexpr const char* kParentVariables[] = {"XDG_RUNTIME_DIR", "TMPDIR"};
constexpr std::string_view kLastParent = "/tmp";
constexpr std::string_view kNamePattern = "kinreach-XXXXXX";

bool IsFolder(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

bool CanMakeFilesIn(const std::string& linuxFolder) {
  // By the effective user, as the files would be made.
  return IsFolder(linuxFolder) && faccessat(AT_FDCWD, linuxFolder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

std::string PrivateFolderParent() {
  for (const char* variable : kParentVariables) {
    const char* value = std::getenv(variable);
    // Only an absolute path counts, so an unset, empty or relative value is passed over. The last
    // parent is returned unchecked; mkdtemp reports if it fails.
    if (value != nullptr && *value == '/' && CanMakeFilesIn(value)) return value;
  }
  return std::string(kLastParent);
}

bool PrivateFolder::Make(std::string& error) {
  Remove();
  std::string pattern = JoinPath(PrivateFolderParent(), kNamePattern);
  if (mkdtemp(pattern.data()) == nullptr) {  // mode 0700
    error = std::strerror(errno);
    return false;
  }
  // mkdtemp has written the real name over the X's in `pattern`.
  path_ = pattern;
  RemoveFolderOnExitAtPath(path_);  // after the files made in it, which are registered later
  return true;
}

void PrivateFolder::Remove() {
  if (path_.empty()) return;
  ForEachEntry(path_, [this](const std::string& entry) {
    const std::string file = JoinPath(path_, entry);
    struct stat status {};
    // lstat looks at a symbolic link itself, so the link is deleted and its target is left alone.
    if (lstat(file.c_str(), &status) == 0 && !S_ISDIR(status.st_mode)) unlink(file.c_str());
  });
  rmdir(path_.c_str());
  ForgetRemoval(path_);
  path_.clear();
}

}  // namespace kinreach::platform
