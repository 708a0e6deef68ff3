/*
 * Writes and reads files through bare Linux descriptors. Writer and reader each own one
 * descriptor, -1 meaning none, and give it up on Close, on destruction or when another file is
 * opened. A success leaves `error` as it was.
 */
#include "platform/block_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kinreach::platform {
namespace {

constexpr const char* kNotOpen = "The file is not open";

std::string ErrorText(int error) { return std::strerror(error); }

}  // namespace

BlockFileWriter::~BlockFileWriter() {
  // A failed close goes unreported here, so a caller who must know calls Close first.
  std::string ignored;
  Close(ignored);
}

bool BlockFileWriter::Create(const std::string& linuxPath, std::string& error) {
  std::string ignored;
  Close(ignored);
  fd_ = open(linuxPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) error = ErrorText(errno);
  return fd_ >= 0;
}

bool BlockFileWriter::Write(const char* bytes, std::size_t size, std::string& error) {
  if (fd_ < 0) {
    error = kNotOpen;
    return false;
  }
  while (size > 0) {
    const ssize_t written = write(fd_, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) {
      error = ErrorText(errno);
      return false;
    }
    // A write may take only part: 3000 of 4096 bytes leaves 1096 for the next round.
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool BlockFileWriter::Close(std::string& error) {
  if (fd_ < 0) return true;
  const bool closed = close(fd_) == 0;
  if (!closed) error = ErrorText(errno);
  // Forgotten even after a failed close: Linux has freed the number by then, and a second close
  // could hit another file.
  fd_ = -1;
  return closed;
}

BlockFileReader::~BlockFileReader() { Close(); }

bool BlockFileReader::Open(const std::string& linuxPath, std::string& error) {
  Close();
  fd_ = open(linuxPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) error = ErrorText(errno);
  return fd_ >= 0;
}

bool BlockFileReader::Read(char* into, std::size_t room, std::size_t& got, std::string& error) {
  got = 0;
  if (fd_ < 0) {
    error = kNotOpen;
    return false;
  }
  if (atEnd_) return true;
  ssize_t count = 0;
  do {
    count = read(fd_, into, room);
  } while (count < 0 && errno == EINTR);
  if (count < 0) {
    error = ErrorText(errno);
    return false;
  }
  got = static_cast<std::size_t>(count);
  // With room 4096, a 5000-byte file ends at its second read (904 bytes), but an 8192-byte one
  // needs a third, which gets 0.
  atEnd_ = got < room;
  return true;
}

void BlockFileReader::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  atEnd_ = false;
}

bool DeleteFileAt(const std::string& linuxPath) { return unlink(linuxPath.c_str()) == 0; }

}  // namespace kinreach::platform
