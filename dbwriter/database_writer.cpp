#include "dbwriter/database_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "dbwriter/database_builder.h"
#include "paf/database_switch.h"
#include "paf/file_names.h"
#include "platform/folder_lock.h"

namespace kinreach::dbwriter {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The system's reason for the last failed call, after the file it concerns.
std::string Failure(const std::string& path) { return "cannot write " + path + ": " + std::strerror(errno); }

// One of the three files: its place, and the name it is written under
// until all three are complete.
struct PendingFile {
  std::string path;
  std::string temporary;
  bool written = false;  // the temporary is there to be removed or renamed
};

// Writes all of `bytes` to the temporary and makes it reach the disk.
bool WriteTemporary(PendingFile& file, const Bytes& bytes, std::string& error) {
  const int fd = ::open(file.temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = Failure(file.path);
    return false;
  }
  file.written = true;
  std::size_t done = 0;
  bool good = true;
  while (good && done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      good = false;
    } else {
      done += static_cast<std::size_t>(n);
    }
  }
  good = good && ::fsync(fd) == 0;
  if (!good) error = Failure(file.path);
  if (::close(fd) != 0 && good) {
    error = Failure(file.path);
    good = false;
  }
  return good;
}

// A file of the database's name that is not a regular file (a folder, say)
// would be replaced or moved aside by the renaming; it is refused first.
bool CheckPlace(const PendingFile& file, std::string& error) {
  struct stat status {};
  if (::stat(file.path.c_str(), &status) != 0) {
    if (errno == ENOENT) return true;
    error = Failure(file.path);
    return false;
  }
  if (S_ISREG(status.st_mode)) return true;
  errno = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
  error = "cannot write " + file.path + ": " + (S_ISDIR(status.st_mode) ? std::strerror(errno) : "not a regular file");
  return false;
}

void RemoveTemporaries(std::vector<PendingFile>& files) {
  for (PendingFile& file : files) {
    if (file.written) ::unlink(file.temporary.c_str());
    file.written = false;
  }
}

// The renamed files and the directory entries reach the disk together.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}


using paf::kDatabaseFileNames;

std::string InFolder(const std::string& folder, std::string_view name) {
  return (std::filesystem::path(folder) / name).string();
}

// The first bytes of a small file; none when it cannot be read.
std::string ReadSmallFile(const std::string& path) {
  char buffer[64];
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  const ssize_t got = ::read(fd, buffer, sizeof buffer);
  ::close(fd);
  return got > 0 ? std::string(buffer, static_cast<std::size_t>(got)) : std::string();
}

// A switch cut short by a writer that was killed is finished: the
// temporaries it left are renamed into place, as a reader already reads
// them, and the record goes. Then any other writer's temporary left is a
// killed writer's, since under the folder's lock no other writer has any.
void FinishLeftSwitch(const std::string& folder, std::uint64_t self) {
  const std::string record = InFolder(folder, paf::kSwitchRecordName);
  std::uint64_t writer = 0;
  if (paf::ReadSwitchRecord(ReadSmallFile(record), writer)) {
    for (std::string_view name : kDatabaseFileNames) {
      ::rename(InFolder(folder, paf::TemporaryName(name, writer)).c_str(), InFolder(folder, name).c_str());
    }
    SyncFolder(folder);
  }
  ::unlink(record.c_str());
  std::error_code failure;
  for (const auto& entry : std::filesystem::directory_iterator(folder, failure)) {
    const std::string name = entry.path().filename().string();
    for (std::string_view file : kDatabaseFileNames) {
      if (paf::IsTemporaryOf(name, file) && name != paf::TemporaryName(file, self)) {
        std::filesystem::remove(entry.path(), failure);
      }
    }
  }
}

// For the tests of a switch cut short: the writer stops itself (SIGSTOP)
// after the number of renames this variable gives.
void StopForTestAfter(std::size_t renamed) {
  const char* wanted = std::getenv(kStopAfterRenamesVariable);
  if (wanted != nullptr && std::to_string(renamed) == wanted) std::raise(SIGSTOP);
}

}  // namespace

bool DatabaseFileBytes(const DatabaseSpec& database, paf::DatabaseBytes& files, std::string& error) {
  DatabaseBuilder builder;
  for (const IndividualSpec& individual : database.individuals) builder.Add(individual);
  for (const MarriageSpec& marriage : database.marriages) builder.AddMarriage(marriage);
  if (database.highestRin) builder.SetHighestRin(*database.highestRin);
  return builder.Finish(files, error);
}

// The three files are written in full under temporary names beside their
// places, and renamed into place only when all three are complete, under
// the folder's lock and with the switch record there from before the first
// rename to after the last: a failure before the renaming leaves the folder
// as it was, and a writer killed during it leaves a switch that readers
// read through and the next writer finishes. The renaming itself fails only
// for what is checked beforehand (a folder in a file's place) or for a
// folder changed meanwhile; the files renamed by then are removed, leaving
// no database rather than a mix of two.
bool WriteDatabase(const DatabaseSpec& database, const std::string& linuxFolder, std::string& error) {
  paf::DatabaseBytes bytes;
  return DatabaseFileBytes(database, bytes, error) && WriteDatabaseBytes(bytes, linuxFolder, error);
}

bool WriteDatabaseBytes(const paf::DatabaseBytes& bytes, const std::string& linuxFolder, std::string& error) {
  platform::FolderLock lock;
  if (!lock.TryLockFolder(linuxFolder)) {
    error = linuxFolder + ": another program is writing or counting in this database folder";
    return false;
  }
  const auto writer = static_cast<std::uint64_t>(::getpid());
  FinishLeftSwitch(linuxFolder, writer);
  std::vector<PendingFile> files(kDatabaseFileNames.size());
  for (std::size_t i = 0; i < kDatabaseFileNames.size(); ++i) {
    files[i].path = InFolder(linuxFolder, kDatabaseFileNames[i]);
    files[i].temporary = InFolder(linuxFolder, paf::TemporaryName(kDatabaseFileNames[i], writer));
  }
  for (const PendingFile& file : files) {
    if (!CheckPlace(file, error)) return false;
  }
  PendingFile record;
  record.path = record.temporary = InFolder(linuxFolder, paf::kSwitchRecordName);
  const std::string recordText = paf::SwitchRecord(writer);
  for (std::size_t i = 0; i <= files.size(); ++i) {
    const bool good = i < files.size() ? WriteTemporary(files[i], bytes[i], error)
                                       : WriteTemporary(record, Bytes(recordText.begin(), recordText.end()), error);
    if (!good) {
      RemoveTemporaries(files);
      if (record.written) ::unlink(record.path.c_str());
      return false;
    }
  }
  SyncFolder(linuxFolder);  // the record is there before the first rename
  for (std::size_t i = 0; i < files.size(); ++i) {
    PendingFile& file = files[i];
    if (::rename(file.temporary.c_str(), file.path.c_str()) != 0) {
      error = Failure(file.path);
      // The files renamed already would make a mix with the old ones left.
      for (std::size_t placed = 0; placed < i; ++placed) ::unlink(files[placed].path.c_str());
      RemoveTemporaries(files);
      ::unlink(record.path.c_str());
      return false;
    }
    file.written = false;
    StopForTestAfter(i + 1);
  }
  SyncFolder(linuxFolder);
  ::unlink(record.path.c_str());
  return true;
}

}  // namespace kinreach::dbwriter
