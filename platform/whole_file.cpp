#include "platform/whole_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iterator>
#include <memory>
#include <utility>

namespace kinreach::platform {
namespace {

// Tries this many names for the temporary before giving up.
constexpr int kTemporaryNames = 100;
// The most of the file's name the temporary's name repeats, leaving room
// under the system's 255 bytes for what marks it as a temporary.
constexpr std::size_t kNameKept = 200;

std::string Reason() { return std::strerror(errno); }

// The file a path stands for: a symbolic link's target, or the path itself
// when there is nothing to follow.
std::string Target(const std::string& linuxPath) {
  const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(linuxPath.c_str(), nullptr), &std::free);
  return resolved ? std::string(resolved.get()) : linuxPath;
}

// Creates a temporary beside `path`, named after it and this process, with
// the mode of the file it replaces (or the mode a new file would get).
int CreateTemporary(const std::string& path, const struct stat* old, std::string& temporary) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string name = (slash == std::string::npos ? path : path.substr(slash + 1)).substr(0, kNameKept);
  for (int attempt = 0; attempt < kTemporaryNames; ++attempt) {
    temporary = folder + "." + name + "." + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 && old != nullptr && ::fchmod(fd, old->st_mode & 07777) != 0) {
      const int reason = errno;
      ::close(fd);
      ::unlink(temporary.c_str());
      errno = reason;
      return -1;
    }
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

FileReplacement::~FileReplacement() { Abandon(); }

void FileReplacement::Abandon() {
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
  if (deviceFd_ >= 0) ::close(deviceFd_);
  deviceFd_ = -1;
  deviceBytes_.clear();
}

bool FileReplacement::Prepare(const std::string& linuxPath, std::string_view bytes, std::string& error) {
  Abandon();
  path_ = Target(linuxPath);
  struct stat old {};
  const bool exists = ::stat(path_.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) {
    error = std::strerror(EISDIR);
    return false;
  }
  if (exists && !S_ISREG(old.st_mode)) {
    deviceFd_ = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (deviceFd_ < 0) {
      error = Reason();
      return false;
    }
    deviceBytes_ = bytes;
    return true;
  }
  std::string temporary;
  const int fd = CreateTemporary(path_, exists ? &old : nullptr, temporary);
  if (fd < 0) {
    error = Reason();
    return false;
  }
  temporary_ = temporary;
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  if (!ok) error = Reason();
  if (::close(fd) != 0 && ok) {
    error = Reason();
    ok = false;
  }
  if (!ok) Abandon();
  return ok;
}

bool FileReplacement::Commit(std::string& error) {
  if (deviceFd_ >= 0) {
    bool ok = WriteAll(deviceFd_, deviceBytes_);
    if (!ok) error = Reason();
    if (::close(std::exchange(deviceFd_, -1)) != 0 && ok) {
      error = Reason();
      ok = false;
    }
    return ok;
  }
  if (::rename(temporary_.c_str(), path_.c_str()) != 0) {
    error = Reason();
    Abandon();
    return false;
  }
  temporary_.clear();
  return true;
}

bool WriteWholeFile(const std::string& linuxPath, std::string_view bytes, std::string& error) {
  FileReplacement replacement;
  return replacement.Prepare(linuxPath, bytes, error) && replacement.Commit(error);
}

namespace {

// "1 GiB", "64 KiB", or a count of bytes.
std::string SizeText(std::uint64_t bytes) {
  constexpr const char* kUnits[] = {"bytes", "KiB", "MiB", "GiB", "TiB"};
  std::size_t unit = 0;
  while (unit + 1 < std::size(kUnits) && bytes >= 1024 && bytes % 1024 == 0) {
    bytes /= 1024;
    ++unit;
  }
  return std::to_string(bytes) + " " + kUnits[unit];
}

std::string TooLarge(std::uint64_t mostBytes) { return "larger than " + SizeText(mostBytes); }

// Closes the descriptor when the read ends, however it ends.
class OpenFile {
 public:
  explicit OpenFile(int fd) : fd_(fd) {}
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd() const { return fd_; }
  // The descriptor, no longer closed here.
  int Release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// Opens the regular file at `path` for reading, its size within
// `mostBytes`; -1, with `error` saying why, for anything else.
int OpenWithin(const std::string& path, std::uint64_t mostBytes, std::uint64_t& size, std::string& error) {
  const auto fail = [&error](std::string why) {
    error = std::move(why);
    return -1;
  };
  // The name is looked at before it is opened: opening a FIFO for reading
  // waits for a writer.
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return fail(std::strerror(errno));
  if (!S_ISREG(status.st_mode)) return fail("not a regular file");
  // O_NONBLOCK: should the name have become a FIFO since, the open does not
  // wait; what was opened is looked at again below.
  OpenFile file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (file.fd() < 0) return fail(std::strerror(errno));
  if (::fstat(file.fd(), &status) != 0) return fail(std::strerror(errno));
  if (!S_ISREG(status.st_mode)) return fail("not a regular file");
  if (static_cast<std::uint64_t>(status.st_size) > mostBytes) return fail(TooLarge(mostBytes));
  size = static_cast<std::uint64_t>(status.st_size);
  return file.Release();
}

// The bytes read from `fd` to its end, at most `mostBytes` of them, with
// room made for `size`. The size read may differ from the size seen when
// the file changes meanwhile: the limit holds for the bytes actually read.
bool ReadAll(int fd, std::uint64_t size, std::uint64_t mostBytes, std::string& bytes, std::string& error) {
  std::string read;
  read.reserve(static_cast<std::size_t>(size));
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::strerror(errno);
      return false;
    }
    if (n == 0) break;
    if (read.size() + static_cast<std::uint64_t>(n) > mostBytes) {
      error = TooLarge(mostBytes);
      return false;
    }
    read.append(buffer, static_cast<std::size_t>(n));
  }
  bytes = std::move(read);
  return true;
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::uint64_t mostBytes, std::string& bytes, std::string& error) {
  std::uint64_t size = 0;
  const OpenFile file(OpenWithin(path, mostBytes, size, error));
  return file.fd() >= 0 && ReadAll(file.fd(), size, mostBytes, bytes, error);
}

WholeFileView::~WholeFileView() { Close(); }

void WholeFileView::Close() {
  if (mapped_ != nullptr) ::munmap(mapped_, length_);
  mapped_ = nullptr;
  length_ = 0;
  read_.clear();
  bytes_ = {};
}

bool WholeFileView::Open(const std::string& path, std::uint64_t mostBytes, std::string& error) {
  std::uint64_t size = 0;
  const OpenFile file(OpenWithin(path, mostBytes, size, error));
  if (file.fd() < 0) return false;
  if (size > 0) {
    void* const mapped = ::mmap(nullptr, static_cast<std::size_t>(size), PROT_READ, MAP_PRIVATE, file.fd(), 0);
    if (mapped != MAP_FAILED) {
      Close();
      mapped_ = mapped;
      length_ = static_cast<std::size_t>(size);
      bytes_ = std::string_view(static_cast<const char*>(mapped), length_);
      return true;
    }
  }
  // An empty file, or one the system will not map (some file systems
  // cannot), is read; so is a file that only seems empty, as /proc's do.
  std::string read;
  if (!ReadAll(file.fd(), size, mostBytes, read, error)) return false;
  Close();
  read_ = std::move(read);
  bytes_ = read_;
  return true;
}

}  // namespace kinreach::platform
