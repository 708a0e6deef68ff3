// Files the program makes for its own use and must not leave behind however
// it ends: the generation list files of a count, the folder's lock file, the
// private folder that holds them when the database's cannot. They are
// registered before they are made; a normal end deletes them itself and then
// forgets them; a fatal stop or a signal that ends the program deletes
// whatever is still registered, the latest first, so that a folder goes
// after the files made in it.
#pragma once

#include <string>
#include <string_view>

namespace kinreach::platform {

// Registers the file of that DOS name for deletion should the program end
// before ForgetRemovals. The Linux path is worked out now, so that the
// deletion needs no lookup.
void RemoveOnExit(std::string_view dosName);
// The same for a file whose Linux path is known.
void RemoveOnExitAtPath(const std::string& linuxPath);
// The same for a folder, removed once empty.
void RemoveFolderOnExitAtPath(const std::string& linuxPath);
// That one file has been dealt with: nothing is deleted for it, not even a
// file of that name made afterwards by another program. It forgets the
// latest registration of the path still wanted; a file is registered once.
void ForgetRemoval(const std::string& linuxPath);
// The registered files have been dealt with; nothing is deleted for them.
void ForgetRemovals();
// Deletes every registered file; they stay registered until ForgetRemovals.
// Safe in a signal handler: it only reads what registration finished
// writing, and calls unlink() and rmdir().
void RemoveRegisteredFiles();

}  // namespace kinreach::platform
