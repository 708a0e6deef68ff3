#include "programs/common/tool_program.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace kinreach::programs {

int Fail(std::string_view program, std::string_view message) {
  std::cerr << program << ": " << message << '\n';
  return kExitFailure;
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

 private:
  int fd_;
};

}  // namespace

bool ReadInputFile(const std::string& path, std::uint64_t mostBytes, std::string& bytes, std::string& error) {
  const auto fail = [&error](std::string why) {
    error = std::move(why);
    return false;
  };
  const std::string tooLarge = "larger than " + SizeText(mostBytes);
  // The name is looked at before it is opened: opening a FIFO for reading
  // waits for a writer.
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return fail(std::strerror(errno));
  if (!S_ISREG(status.st_mode)) return fail("not a regular file");
  // O_NONBLOCK: should the name have become a FIFO since, the open does not
  // wait; what was opened is looked at again below.
  const OpenFile file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (file.fd() < 0) return fail(std::strerror(errno));
  if (::fstat(file.fd(), &status) != 0) return fail(std::strerror(errno));
  if (!S_ISREG(status.st_mode)) return fail("not a regular file");
  if (static_cast<std::uint64_t>(status.st_size) > mostBytes) return fail(tooLarge);
  // The size read may differ from the size seen when the file changes
  // meanwhile: the limit holds for the bytes actually read.
  std::string read;
  read.reserve(static_cast<std::size_t>(status.st_size));
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(file.fd(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(std::strerror(errno));
    if (n == 0) break;
    if (read.size() + static_cast<std::uint64_t>(n) > mostBytes) return fail(tooLarge);
    read.append(buffer, static_cast<std::size_t>(n));
  }
  bytes = std::move(read);
  return true;
}

}  // namespace kinreach::programs
