// Files under the names the program forms or the user types: DOS names,
// where "\" separates folders and a leading drive letter ("A:", "C:\...")
// stands for the folder Kinreach was started in, and Linux paths, held as
// their bytes (dos_names.h tells the two apart). Names match without regard
// to letter case, folder by folder, as on DOS. A DOS name is code page 437
// inside the program and UTF-8 on disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_names.h"
#include "platform/line_end.h"
#include "platform/print_form.h"

namespace kinreach::platform {

// The Linux folder a database directory stands for. The directory is a
// prefix that file names are appended to, as "A:", "C:\PAF\DATA\" or
// "/home/ann/db/"; the folder is found as LinuxPath finds it, once, so that
// a caller opening many files in it can join their names to it itself.
// Anything after the directory's last separator would begin the file names
// and is not part of the folder.
std::string LinuxFolderPath(std::string_view dosDirectory);

// What an unprivileged user may still write on a file system: bytes, in
// whole blocks of blockBytes, each file taking a whole number of them, and
// files, each taking one of the free inodes (kUncountedFiles when the file
// system sets no number of them).
struct DiskRoom {
  std::uint64_t bytes = 0;
  std::uint32_t blockBytes = 1;
  std::uint64_t files = 0;
};
inline constexpr std::uint64_t kUncountedFiles = UINT64_MAX;

// The room on the file system that holds the folder (a directory as for
// LinuxFolderPath). False, with the system's reason in `error`, when the
// folder cannot be examined.
bool FreeSpace(std::string_view dosFolder, DiskRoom& room, std::string& error);
// The same for a folder named by its Linux path.
bool FreeSpaceAt(const std::string& linuxFolder, DiskRoom& room, std::string& error);

// True when a file or a folder of that name exists.
bool FileExists(std::string_view dosName);

// True when the name is that of an existing folder, with or without a final
// separator. A drive letter alone ("A:") names the folder it stands for.
bool FolderExists(std::string_view dosName);

// Deletes every file in the folder `dosFolder` (a prefix, as the database
// directory is) whose name matches the DOS pattern, such as "KR0*.LST".
// Gives the number of files deleted.
int DeleteMatching(std::string_view dosFolder, std::string_view pattern);
// The same in a folder named by its Linux path, the pattern in UTF-8; the
// names that match and are left, not being regular files, are added to
// `left` when it is given.
int DeleteMatchingAt(const std::string& linuxFolder, std::string_view pattern,
                     std::vector<std::string>* left = nullptr);

// A file of fixed-length records, opened read-only.
class RecordFile {
 public:
  RecordFile() = default;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  ~RecordFile();

  // False when the file cannot be opened or is not a regular file (a
  // FIFO or a device is refused at once, never waited on); `error` then
  // says why.
  bool Open(std::string_view dosName, std::string& error);
  // Reads `size` bytes at `offset`. Bytes past the end of the file read as
  // zero. False on a read error.
  bool ReadAt(std::uint64_t offset, std::uint8_t* bytes, std::size_t size, std::string& error);
  // The file's length in bytes.
  bool Size(std::uint64_t& size, std::string& error);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// A text file written line by line: each line code page 437 in the program,
// UTF-8 on disk as the screen shows it (Cp437ToShownUtf8), ended by CR LF.
class TextFileWriter {
 public:
  TextFileWriter() = default;
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;
  ~TextFileWriter();

  // Creates the file empty, replacing a file of the same name in any letter
  // case.
  bool Create(std::string_view dosName, std::string& error);
  // Creates the file empty at exactly that Linux path, with no lookup of
  // letter case; `dosNameForMessages` is what Name() gives.
  bool CreateAtPath(const std::string& linuxPath, std::string_view dosNameForMessages, std::string& error);
  bool WriteLine(std::string_view cp437Line, std::string& error);
  bool Close(std::string& error);
  bool IsOpen() const { return fd_ >= 0; }
  // The DOS name the file was created under, for messages.
  const std::string& Name() const { return name_; }

  // Lines gather in the buffer and go out once this much has gathered.
  static constexpr std::size_t kBufferBytes = 64 * 1024;

 private:
  // Room past kBufferBytes: less than kBufferBytes gather between calls, so
  // a short line always fits behind them.
  static constexpr std::size_t kRoom = kBufferBytes + 4 * 1024;
  static constexpr std::size_t kShortLine = 16;
  static_assert(kRoom - kBufferBytes >= kShortLine + 2);

  bool WriteOtherLine(std::string_view cp437Line, std::string& error);
  bool WriteBytesAsLine(std::string_view bytes, std::string& error);
  bool Append(const char* bytes, std::size_t size, std::string& error);
  bool EndLine(char* end, std::string& error);
  bool Flush(std::string& error);
  bool WriteOut(const char* bytes, std::size_t size, std::string& error);
  int fd_ = -1;
  std::string name_;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
};

// A text file read line by line; line ends (CR LF or LF) are removed.
class TextFileReader {
 public:
  TextFileReader() = default;
  TextFileReader(const TextFileReader&) = delete;
  TextFileReader& operator=(const TextFileReader&) = delete;
  ~TextFileReader();

  bool Open(std::string_view dosName, std::string& error);
  // Opens the file at exactly that Linux path, with no lookup of letter case.
  bool OpenAtPath(const std::string& linuxPath, std::string& error);
  // False at the end of the file or on an error; `error` is empty at the end.
  bool ReadLine(std::string& line, std::string& error);
  // As ReadLine, but the line is left in the reader's buffer: `line` views
  // it until the next call on the reader. `error` is set only when the call
  // gives false: empty at the end, the reason on an error.
  bool ReadLineInPlace(std::string_view& line, std::string& error);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }

  // The file is read this much at a time.
  static constexpr std::size_t kBufferBytes = 64 * 1024;

 private:
  // The line ends are looked for this many bytes at a time, ahead of the
  // lines taken, and kept as offsets from the start of the bytes looked at.
  static constexpr std::size_t kScanBytes = 4096;

  bool ReadLineAfterScan(std::string_view& line, std::string& error);
  bool ScanForLineEnds();
  bool Fill(std::string& error);
  // Sets up a file just opened into fd_; false when it was not.
  bool TakeOpened();
  int fd_ = -1;
  // The bytes read and not yet taken are [position_, filled_); the buffer
  // grows only for a line longer than it. Those before scanned_ have been
  // looked at: the line ends among them are lineEnds_[nextEnd_, endCount_),
  // counted from scanBase_.
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;
  std::size_t position_ = 0;
  std::size_t filled_ = 0;
  std::size_t scanned_ = 0;
  std::size_t scanBase_ = 0;
  std::unique_ptr<std::uint16_t[]> lineEnds_;
  std::size_t nextEnd_ = 0;
  std::size_t endCount_ = 0;
  bool atEnd_ = false;
};

// The list files of a count pass a line through these for every ancestor:
// the common case is written out here so that it needs no call.

namespace text_file_detail {

inline constexpr std::uint64_t kEachByte = 0x0101010101010101u;

// True when each of the eight bytes is printable ASCII (32 to 126), the
// codes a file shows as they are: none has its high bit, none is below a
// blank, none is 127.
constexpr bool PrintableAsciiWord(std::uint64_t word) {
  const std::uint64_t del = word ^ (0x7F * kEachByte);
  return ((word | ((word - 0x20 * kEachByte) & ~word) | ((del - kEachByte) & ~del)) & (0x80 * kEachByte)) == 0;
}

// The bytes of a short line as CopyShort read them: its first eight and its
// last eight, over blanks where the line is shorter.
struct ShortLineWords {
  std::uint64_t head = 0x20 * kEachByte;
  std::uint64_t tail = 0x20 * kEachByte;
};

// Copies a line of at most 16 bytes to `to`, which has room for 16, in a few
// moves of fixed size.
inline ShortLineWords CopyShort(char* to, const char* from, std::size_t size) {
  ShortLineWords words;
  if (size >= 8) {
    std::memcpy(&words.head, from, 8);
    std::memcpy(&words.tail, from + size - 8, 8);
    std::memcpy(to, &words.head, 8);
    std::memcpy(to + size - 8, &words.tail, 8);
  } else if (size >= 4) {
    std::uint32_t first;
    std::uint32_t last;
    std::memcpy(&first, from, 4);
    std::memcpy(&last, from + size - 4, 4);
    std::memcpy(to, &first, 4);
    std::memcpy(to + size - 4, &last, 4);
    words.head = first | std::uint64_t{last} << 32;
  } else {
    for (std::size_t i = 0; i < size; ++i) {
      const unsigned shift = 8 * static_cast<unsigned>(i);
      to[i] = from[i];
      words.head = (words.head & ~(std::uint64_t{0xFF} << shift)) |
                   std::uint64_t{static_cast<unsigned char>(from[i])} << shift;
    }
  }
  return words;
}

// The same, telling whether the line is all printable ASCII.
inline bool CopyShortPrintable(char* to, const char* from, std::size_t size) {
  const ShortLineWords words = CopyShort(to, from, size);
  return PrintableAsciiWord(words.head) && PrintableAsciiWord(words.tail);
}

}  // namespace text_file_detail

inline bool TextFileWriter::WriteLine(std::string_view cp437Line, std::string& error) {
  if (fd_ >= 0 && cp437Line.size() <= kShortLine) {
    char* const at = buffer_.get() + used_;
    if (text_file_detail::CopyShortPrintable(at, cp437Line.data(), cp437Line.size())) {
      return EndLine(at + cp437Line.size(), error);
    }
  }
  return WriteOtherLine(cp437Line, error);
}

// Puts the line end after a line written at the end of the buffer, which
// stops at `end`, and sends the buffer out once it holds kBufferBytes.
inline bool TextFileWriter::EndLine(char* end, std::string& error) {
  std::memcpy(end, kLineEnd.data(), kLineEnd.size());
  used_ = static_cast<std::size_t>(end + kLineEnd.size() - buffer_.get());
  return used_ < kBufferBytes || Flush(error);
}

inline bool TextFileReader::ReadLineInPlace(std::string_view& line, std::string& error) {
  if (nextEnd_ == endCount_) return ReadLineAfterScan(line, error);
  const std::size_t end = scanBase_ + lineEnds_[nextEnd_++];
  const char* const start = buffer_.get() + position_;
  std::size_t length = end - position_;
  position_ = end + 1;
  if (length > 0 && start[length - 1] == '\r') --length;
  line = std::string_view(start, length);
  return true;
}

}  // namespace kinreach::platform
