// The file services under DOS names: the existence test, deletion by
// pattern, record files read in place, and text files written and read a
// line at a time through a buffer.
#include "platform/dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>

#include "platform/cp437.h"
#include "platform/dos_names.h"
#include "platform/line_end.h"

namespace kinreach::platform {
namespace {

constexpr std::string_view kNotOpen = "The file is not open";
constexpr std::string_view kNotRegular = "not a regular file";

std::string ErrorText(int error) { return std::strerror(error); }

bool IsRegularFile(const std::string& linuxPath) {
  struct stat status {};
  return stat(linuxPath.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// Opens a file for reading; anything but a regular file is refused, a
// folder with the system's own reason. The open does not wait: a FIFO or a
// device under a file's name would otherwise hang the reader until a writer
// came. Once the file is known to be regular its reads block as usual.
int OpenForReading(const std::string& linuxPath, std::string& error) {
  const int fd = open(linuxPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    error = ErrorText(errno);
    return -1;
  }
  struct stat status {};
  int flags = -1;
  if (fstat(fd, &status) != 0) {
    error = ErrorText(errno);
  } else if (S_ISDIR(status.st_mode)) {
    error = ErrorText(EISDIR);
  } else if (!S_ISREG(status.st_mode)) {
    error = kNotRegular;
  } else if ((flags = fcntl(fd, F_GETFL)) < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    error = ErrorText(errno);
  } else {
    return fd;
  }
  close(fd);
  return -1;
}

void CloseQuietly(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// Eight bytes at a time.
bool AllPrintableAscii(std::string_view text) {
  const char* at = text.data();
  std::size_t left = text.size();
  bool printable = true;
  for (; left >= sizeof(std::uint64_t); at += sizeof(std::uint64_t), left -= sizeof(std::uint64_t)) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    printable = printable && text_file_detail::PrintableAsciiWord(word);
  }
  for (; left > 0; ++at, --left) printable = printable && *at >= ' ' && *at < '\x7F';
  return printable;
}

// A part of a name in its bytes on disk, as the whole name is held.
std::string PartOnDisk(std::string_view name, std::string_view part) {
  return IsLinuxPath(name) ? std::string(part) : Cp437ToUtf8(part);
}

}  // namespace

std::string LinuxFolderPath(std::string_view dosDirectory) {
  return LinuxPath(SplitLastPart(dosDirectory).folder);
}

bool FreeSpace(std::string_view dosFolder, DiskRoom& room, std::string& error) {
  return FreeSpaceAt(LinuxFolderPath(dosFolder), room, error);
}

bool FreeSpaceAt(const std::string& folder, DiskRoom& room, std::string& error) {
  struct statvfs fileSystem {};
  int result;
  do {
    result = statvfs(folder.c_str(), &fileSystem);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    error = ErrorText(errno);
    return false;
  }
  // f_bavail counts fragments of f_frsize bytes, the unit a file's bytes are
  // given in; some file systems leave it 0 and mean the block size.
  const std::uint64_t unit = fileSystem.f_frsize != 0 ? fileSystem.f_frsize : fileSystem.f_bsize;
  room.bytes = static_cast<std::uint64_t>(fileSystem.f_bavail) * unit;
  room.blockBytes = static_cast<std::uint32_t>(std::clamp<std::uint64_t>(unit, 1, UINT32_MAX));
  // A file system with no fixed number of inodes reports none at all.
  room.files = fileSystem.f_files == 0 ? kUncountedFiles : static_cast<std::uint64_t>(fileSystem.f_favail);
  return true;
}

bool FileExists(std::string_view dosName) {
  const DosFolderAndName split = SplitLastPart(dosName);
  if (split.name.empty()) return false;
  if (!HasWildcards(split.name)) {
    struct stat status {};
    return stat(LinuxPath(dosName).c_str(), &status) == 0;
  }
  const std::string pattern = PartOnDisk(dosName, split.name);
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
  return DeleteMatchingAt(LinuxPath(split.folder), PartOnDisk(dosName, split.name));
}

int DeleteMatchingAt(const std::string& folder, std::string_view wanted, std::vector<std::string>* left) {
  int deleted = 0;
  ForEachEntry(folder, [&](const std::string& entry) {
    if (!MatchesDosPattern(entry, wanted)) return;
    const std::string path = JoinPath(folder, entry);
    if (!IsRegularFile(path)) {
      if (left) left->push_back(entry);
    } else if (unlink(path.c_str()) == 0) {
      ++deleted;
    }
  });
  return deleted;
}

// RecordFile

RecordFile::~RecordFile() { Close(); }

bool RecordFile::Open(std::string_view dosName, std::string& error) {
  Close();
  fd_ = OpenForReading(LinuxPath(dosName), error);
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
  return CreateAtPath(LinuxPath(dosName), dosName, error);
}

bool TextFileWriter::CreateAtPath(const std::string& linuxPath, std::string_view dosNameForMessages,
                                  std::string& error) {
  std::string ignored;
  Close(ignored);
  name_ = std::string(dosNameForMessages);
  fd_ = open(linuxPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) {
    error = ErrorText(errno);
    return false;
  }
  if (!buffer_) buffer_.reset(new char[kRoom]);
  used_ = 0;
  return true;
}

// Lines with codes beyond printable ASCII, long lines, and a file not open.
bool TextFileWriter::WriteOtherLine(std::string_view cp437Line, std::string& error) {
  if (AllPrintableAscii(cp437Line)) return WriteBytesAsLine(cp437Line, error);
  return WriteBytesAsLine(Cp437ToShownUtf8(cp437Line), error);
}

bool TextFileWriter::WriteBytesAsLine(std::string_view bytes, std::string& error) {
  if (fd_ < 0) {
    error = kNotOpen;
    return false;
  }
  return Append(bytes.data(), bytes.size(), error);
}

// Adds the bytes and a line end, and sends the buffer out once it holds
// kBufferBytes. A line too long for the room left goes out at once with
// what gathered before it, as it would have gone had the buffer no end.
bool TextFileWriter::Append(const char* bytes, std::size_t size, std::string& error) {
  if (size <= kRoom - kLineEnd.size() - used_) {
    char* const at = buffer_.get() + used_;
    std::memcpy(at, bytes, size);
    return EndLine(at + size, error);
  }
  return Flush(error) && WriteOut(bytes, size, error) && WriteOut(kLineEnd.data(), kLineEnd.size(), error);
}

bool TextFileWriter::Flush(std::string& error) {
  const bool ok = WriteOut(buffer_.get(), used_, error);
  used_ = 0;
  return ok;
}

bool TextFileWriter::WriteOut(const char* bytes, std::size_t size, std::string& error) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t written = write(fd_, bytes + done, size - done);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) {
      error = ErrorText(errno);
      return false;
    }
    done += static_cast<std::size_t>(written);
  }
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
  return OpenAtPath(LinuxPath(dosName), error);
}

bool TextFileReader::OpenAtPath(const std::string& linuxPath, std::string& error) {
  Close();
  fd_ = OpenForReading(linuxPath, error);
  return TakeOpened();
}

bool TextFileReader::TakeOpened() {
  if (fd_ < 0) return false;
  if (!buffer_) {
    buffer_.reset(new char[kBufferBytes]);
    capacity_ = kBufferBytes;
    lineEnds_.reset(new std::uint16_t[kScanBytes]);
  }
  return true;
}

// Moves the bytes not yet taken to the front, doubling the buffer when they
// fill it (a line longer than the buffer), and reads behind them. Called
// only once every byte read has been looked at for line ends.
bool TextFileReader::Fill(std::string& error) {
  const std::size_t kept = filled_ - position_;
  if (kept == capacity_) {
    std::unique_ptr<char[]> larger(new char[2 * capacity_]);
    std::memcpy(larger.get(), buffer_.get() + position_, kept);
    buffer_ = std::move(larger);
    capacity_ *= 2;
  } else if (position_ > 0) {
    std::memmove(buffer_.get(), buffer_.get() + position_, kept);
  }
  position_ = 0;
  filled_ = kept;
  scanned_ = kept;
  ssize_t got;
  do {
    got = read(fd_, buffer_.get() + filled_, capacity_ - filled_);
  } while (got < 0 && errno == EINTR);
  if (got < 0) {
    error = ErrorText(errno);
    return false;
  }
  filled_ += static_cast<std::size_t>(got);
  atEnd_ = got == 0;
  return true;
}

// Notes the line ends among the next kScanBytes bytes not looked at yet,
// eight bytes at a time; true when there is one.
bool TextFileReader::ScanForLineEnds() {
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
  constexpr std::uint64_t kLineFeeds = 0x0A0A0A0A0A0A0A0Au;
  const char* const bytes = buffer_.get();
  const std::size_t from = scanned_;
  const std::size_t to = std::min(filled_, from + kScanBytes);
  std::size_t count = 0;
  std::size_t at = from;
  if constexpr (std::endian::native == std::endian::little) {
    for (; at + 8 <= to; at += 8) {
      std::uint64_t word;
      std::memcpy(&word, bytes + at, 8);
      word ^= kLineFeeds;
      // The top bit of each byte that was a line feed, and of no other.
      std::uint64_t found = ~(((word & kLow7) + kLow7) | word | kLow7);
      for (; found != 0; found &= found - 1) {
        lineEnds_[count++] = static_cast<std::uint16_t>(at - from + (std::countr_zero(found) >> 3));
      }
    }
  }
  for (; at < to; ++at) {
    if (bytes[at] == '\n') lineEnds_[count++] = static_cast<std::uint16_t>(at - from);
  }
  scanBase_ = from;
  scanned_ = to;
  nextEnd_ = 0;
  endCount_ = count;
  return count > 0;
}

// Every line end noted has been taken: looks further, reading more when
// all that was read has been looked at.
bool TextFileReader::ReadLineAfterScan(std::string_view& line, std::string& error) {
  error.clear();
  if (fd_ < 0) {
    error = kNotOpen;
    return false;
  }
  for (;;) {
    if (scanned_ < filled_) {
      if (ScanForLineEnds()) return ReadLineInPlace(line, error);
    } else if (atEnd_) {
      if (position_ == filled_) return false;  // the end
      const char* const start = buffer_.get() + position_;
      std::size_t length = filled_ - position_;  // a last line without a line end
      position_ = filled_;
      if (start[length - 1] == '\r') --length;
      line = std::string_view(start, length);
      return true;
    } else if (!Fill(error)) {
      return false;
    }
  }
}

bool TextFileReader::ReadLine(std::string& line, std::string& error) {
  error.clear();
  std::string_view inPlace;
  if (!ReadLineInPlace(inPlace, error)) return false;
  line.assign(inPlace);
  return true;
}

void TextFileReader::Close() {
  CloseQuietly(fd_);
  position_ = 0;
  filled_ = 0;
  scanned_ = 0;
  scanBase_ = 0;
  nextEnd_ = 0;
  endCount_ = 0;
  atEnd_ = false;
}

}  // namespace kinreach::platform
