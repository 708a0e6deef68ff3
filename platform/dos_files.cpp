// The file services under DOS names: the existence test, deletion by
// pattern, record files read in place, and text files written and read a
// line at a time through a buffer.
#include "platform/dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/cp437.h"
#include "platform/dos_names.h"

namespace kinreach::platform {
namespace {

constexpr std::size_t kTextBufferBytes = 64 * 1024;
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kNotOpen = "The file is not open";

std::string ErrorText(int error) { return std::strerror(error); }

bool IsRegularFile(const std::string& linuxPath) {
  struct stat status {};
  return stat(linuxPath.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// Opens a file for reading; a folder is refused.
int OpenForReading(std::string_view dosName, std::string& error) {
  const int fd = open(LinuxPath(dosName).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = ErrorText(errno);
    return -1;
  }
  struct stat status {};
  if (fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
    close(fd);
    error = ErrorText(EISDIR);
    return -1;
  }
  return fd;
}

void CloseQuietly(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

bool AllAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

bool FileExists(std::string_view dosName) {
  const DosFolderAndName split = SplitLastPart(dosName);
  if (split.name.empty()) return false;
  if (!HasWildcards(split.name)) {
    struct stat status {};
    return stat(LinuxPath(dosName).c_str(), &status) == 0;
  }
  const std::string pattern = Cp437ToUtf8(split.name);
  bool found = false;
  ForEachEntry(LinuxPath(split.folder),
               [&](const std::string& entry) { found = found || MatchesDosPattern(entry, pattern); });
  return found;
}

bool FolderExists(std::string_view dosName) {
  if (dosName.empty()) return false;
  struct stat status {};
  return stat(LinuxPath(dosName).c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

int DeleteMatching(std::string_view dosFolder, std::string_view pattern) {
  const std::string dosName = std::string(dosFolder) + std::string(pattern);
  const DosFolderAndName split = SplitLastPart(dosName);
  if (split.name.empty()) return 0;
  const std::string folder = LinuxPath(split.folder);
  const std::string wanted = Cp437ToUtf8(split.name);
  int deleted = 0;
  ForEachEntry(folder, [&](const std::string& entry) {
    if (!MatchesDosPattern(entry, wanted)) return;
    const std::string path = JoinPath(folder, entry);
    if (IsRegularFile(path) && unlink(path.c_str()) == 0) ++deleted;
  });
  return deleted;
}

// RecordFile

RecordFile::~RecordFile() { Close(); }

bool RecordFile::Open(std::string_view dosName, std::string& error) {
  Close();
  fd_ = OpenForReading(dosName, error);
  return fd_ >= 0;
}

bool RecordFile::ReadAt(std::uint64_t offset, std::uint8_t* bytes, std::size_t size, std::string& error) {
  if (fd_ < 0) {
    error = kNotOpen;
    return false;
  }
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got = pread(fd_, bytes + done, size - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = ErrorText(errno);
      return false;
    }
    if (got == 0) break;  // the end of the file
    done += static_cast<std::size_t>(got);
  }
  std::fill(bytes + done, bytes + size, std::uint8_t{0});
  return true;
}

bool RecordFile::Size(std::uint64_t& size, std::string& error) {
  struct stat status {};
  if (fd_ < 0 || fstat(fd_, &status) != 0) {
    error = fd_ < 0 ? std::string(kNotOpen) : ErrorText(errno);
    return false;
  }
  size = static_cast<std::uint64_t>(status.st_size);
  return true;
}

void RecordFile::Close() { CloseQuietly(fd_); }

// TextFileWriter

TextFileWriter::~TextFileWriter() {
  std::string ignored;
  Close(ignored);
}

bool TextFileWriter::Create(std::string_view dosName, std::string& error) {
  std::string ignored;
  Close(ignored);
  name_ = std::string(dosName);
  fd_ = open(LinuxPath(dosName).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) {
    error = ErrorText(errno);
    return false;
  }
  buffer_.reserve(kTextBufferBytes + 256);
  return true;
}

bool TextFileWriter::WriteLine(std::string_view cp437Line, std::string& error) {
  if (fd_ < 0) {
    error = kNotOpen;
    return false;
  }
  if (AllAscii(cp437Line)) {
    buffer_.append(cp437Line);
  } else {
    buffer_.append(Cp437ToUtf8(cp437Line));
  }
  buffer_.append(kLineEnd);
  return buffer_.size() < kTextBufferBytes || Flush(error);
}

bool TextFileWriter::Flush(std::string& error) {
  std::size_t done = 0;
  while (done < buffer_.size()) {
    const ssize_t written = write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) {
      error = ErrorText(errno);
      buffer_.clear();
      return false;
    }
    done += static_cast<std::size_t>(written);
  }
  buffer_.clear();
  return true;
}

bool TextFileWriter::Close(std::string& error) {
  if (fd_ < 0) return true;
  bool ok = Flush(error);
  if (close(fd_) != 0 && ok) {
    error = ErrorText(errno);
    ok = false;
  }
  fd_ = -1;
  return ok;
}

// TextFileReader

TextFileReader::~TextFileReader() { Close(); }

bool TextFileReader::Open(std::string_view dosName, std::string& error) {
  Close();
  fd_ = OpenForReading(dosName, error);
  return fd_ >= 0;
}

bool TextFileReader::Fill(std::string& error) {
  buffer_.erase(0, position_);
  position_ = 0;
  const std::size_t kept = buffer_.size();
  buffer_.resize(kept + kTextBufferBytes);
  ssize_t got;
  do {
    got = read(fd_, buffer_.data() + kept, kTextBufferBytes);
  } while (got < 0 && errno == EINTR);
  if (got < 0) {
    error = ErrorText(errno);
    buffer_.resize(kept);
    return false;
  }
  buffer_.resize(kept + static_cast<std::size_t>(got));
  atEnd_ = (got == 0);
  return true;
}

bool TextFileReader::ReadLine(std::string& line, std::string& error) {
  error.clear();
  if (fd_ < 0) {
    error = kNotOpen;
    return false;
  }
  std::size_t newline;
  while ((newline = buffer_.find('\n', position_)) == std::string::npos && !atEnd_) {
    if (!Fill(error)) return false;
  }
  if (newline == std::string::npos && position_ >= buffer_.size()) return false;  // the end
  const std::size_t end = (newline == std::string::npos) ? buffer_.size() : newline;
  line.assign(buffer_, position_, end - position_);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  position_ = (newline == std::string::npos) ? buffer_.size() : newline + 1;
  return true;
}

void TextFileReader::Close() {
  CloseQuietly(fd_);
  buffer_.clear();
  position_ = 0;
  atEnd_ = false;
}

}  // namespace kinreach::platform
