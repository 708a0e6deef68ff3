#include "driver/list_files.h"

#include <utility>

#include "platform/dos_files.h"
#include "platform/removal_on_exit.h"

namespace kinreach::driver {

std::string ListFileName(int listNumber) { return "KR0" + std::to_string(listNumber) + ".LST"; }

ListFiles::ListFiles(const std::string& directory)
    : directory_(directory), linuxFolder_(platform::LinuxFolderPath(directory)) {
  platform::DeleteMatching(directory_, kListFilePattern);
}

ListFiles::ListFiles(ListFiles&& other) noexcept
    : directory_(std::move(other.directory_)),
      linuxFolder_(std::move(other.linuxFolder_)),
      held_(std::exchange(other.held_, false)) {}

ListFiles::~ListFiles() {
  if (held_) Delete();
}

std::string ListFiles::DosName(int listNumber) const { return directory_ + ListFileName(listNumber); }

std::string ListFiles::LinuxPath(int listNumber) const { return linuxFolder_ + "/" + ListFileName(listNumber); }

void ListFiles::Delete() {
  platform::DeleteMatching(directory_, kListFilePattern);
  platform::ForgetRemovals();
  held_ = false;
}

}  // namespace kinreach::driver
