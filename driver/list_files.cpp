#include "driver/list_files.h"

#include <algorithm>
#include <utility>

#include "platform/block_files.h"
#include "platform/dos_files.h"
#include "platform/dos_names.h"
#include "platform/removal_on_exit.h"

namespace kinreach::driver {

std::string ListFileName(int listNumber) { return "KR0" + std::to_string(listNumber) + ".LST"; }

namespace {

bool InDatabaseFolder(const std::string& folder, bool apart) { return !apart && platform::CanMakeFilesIn(folder); }

}  // namespace

std::string ListFilesFileSystem(const std::string& directory, bool apart) {
  const std::string folder = platform::LinuxFolderPath(directory);
  return InDatabaseFolder(folder, apart) ? folder : platform::PrivateFolderParent();
}

ListFolder::Taken ListFolder::Take(const std::string& directory, bool apart, std::string& error) {
  const std::string folder = platform::LinuxFolderPath(directory);
  if (!InDatabaseFolder(folder, apart)) return TakePrivate(error);
  if (!lock_.TryLockFolder(folder)) return Taken::Busy;
  if (!lock_.Held()) return TakePrivate(error);  // no file could be made there after all
  linuxFolder_ = folder;
  shownFolder_ = directory;
  return Taken::Yes;
}

ListFolder::Taken ListFolder::TakePrivate(std::string& error) {
  private_.emplace();
  if (!private_->Make(error)) return Taken::NoFolder;
  linuxFolder_ = private_->Path();
  lock_.TryLockFolder(linuxFolder_);
  shownFolder_ = platform::LinuxDirectory(linuxFolder_);
  return Taken::Yes;
}

ListFiles::ListFiles(const ListFolder& folder)
    : linuxFolder_(folder.LinuxFolder()), shownFolder_(folder.ShownFolder()) {
  platform::DeleteMatchingAt(linuxFolder_, kListFilePattern, &notOurs_);
}

ListFiles::ListFiles(ListFiles&& other) noexcept
    : linuxFolder_(std::move(other.linuxFolder_)),
      shownFolder_(std::move(other.shownFolder_)),
      notOurs_(std::move(other.notOurs_)),
      made_(other.made_),
      held_(std::exchange(other.held_, false)) {}

ListFiles::~ListFiles() {
  if (held_) Delete();
}

std::string ListFiles::DosName(int listNumber) const { return shownFolder_ + ListFileName(listNumber); }

std::string ListFiles::LinuxPath(int listNumber) const {
  return platform::JoinPath(linuxFolder_, ListFileName(listNumber));
}

std::string ListFiles::PathToMake(int listNumber) {
  std::string path = LinuxPath(listNumber);
  platform::RemoveOnExitAtPath(path);
  made_ = std::max(made_, listNumber);
  return path;
}

// The list files of an earlier count went as this one began, so only its
// own are left: each is deleted by its name, with no look at the folder,
// unless something not a regular file stood under that name from the
// start.
void ListFiles::Delete() {
  for (int listNumber = made_; listNumber >= 1; --listNumber) {
    const std::string path = LinuxPath(listNumber);
    if (std::find(notOurs_.begin(), notOurs_.end(), ListFileName(listNumber)) == notOurs_.end()) {
      platform::DeleteFileAt(path);
    }
    platform::ForgetRemoval(path);
  }
  held_ = false;
}

}  // namespace kinreach::driver
