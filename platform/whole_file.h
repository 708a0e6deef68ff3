// A file read whole, within a limit, or mapped whole; and a file written whole or not at all. Its bytes go to a temporary beside
// it, in the same folder, which is renamed over the file only once every
// byte is written and the temporary closed without error: a full disk or a
// failed write leaves the old file as it was, and no temporary. A name that
// is a device or a FIFO, which cannot be replaced, is written straight.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kinreach::platform {

// The most bytes a program reads from the file it is given.
inline constexpr std::uint64_t kMostInputBytes = std::uint64_t{1} << 30;  // 1 GiB

// The bytes of the regular file at `path`, at most `mostBytes` of them.
// False, with `error` saying why ("not a regular file", "larger than
// 1 GiB", or the system's reason), for a name that is no file, a folder, a
// device, a FIFO or a socket (none of them is opened for reading, so none
// can block or run on without end), and for a file larger than the limit.
bool ReadWholeFile(const std::string& path, std::uint64_t mostBytes, std::string& bytes, std::string& error);

// The bytes ReadWholeFile would read, mapped into memory where the system
// can map the file, so that they are neither copied nor held twice; read
// where it cannot. The view lasts as long as this object, or until the
// next Open. The file must not be cut short while it is mapped: bytes no
// longer in the file cannot be read, and reading them stops the program.
class WholeFileView {
 public:
  WholeFileView() = default;
  WholeFileView(const WholeFileView&) = delete;
  WholeFileView& operator=(const WholeFileView&) = delete;
  ~WholeFileView();

  // As ReadWholeFile, with the same refusals; on a refusal the view is
  // what it was.
  bool Open(const std::string& path, std::uint64_t mostBytes, std::string& error);
  std::string_view Bytes() const { return bytes_; }
  // Gives the bytes back; the view is empty.
  void Close();

 private:
  void* mapped_ = nullptr;
  std::size_t length_ = 0;
  std::string read_;  // the bytes of a file not mapped
  std::string_view bytes_;
};

// A replacement in two steps, for a file that must not change unless
// something else succeeds first: Prepare writes everything that can fail
// for want of space, Commit puts it in place. A replacement never committed
// removes its temporary.
class FileReplacement {
 public:
  FileReplacement() = default;
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;
  ~FileReplacement();

  // Writes `bytes` into a temporary beside the file at `linuxPath` (a
  // symbolic link is followed, and the file it names replaced); for a
  // device or a FIFO, opens it and keeps the bytes for Commit. False, with
  // the system's reason in `error`, when that fails; nothing has changed
  // then.
  bool Prepare(const std::string& linuxPath, std::string_view bytes, std::string& error);
  // Renames the temporary over the file, or writes the device. False, with
  // the system's reason, when that fails.
  bool Commit(std::string& error);

 private:
  void Abandon();
  std::string path_;       // the file replaced
  std::string temporary_;  // empty when written straight
  int deviceFd_ = -1;      // the device or FIFO written straight
  std::string deviceBytes_;
};

// Prepare and Commit at once.
bool WriteWholeFile(const std::string& linuxPath, std::string_view bytes, std::string& error);

}  // namespace kinreach::platform
