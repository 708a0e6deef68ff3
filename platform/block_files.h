// Files the program writes whole and reads back whole, a block at a time,
// with no line or code page of their own: the caller frames the bytes.
// Made for a count's list files, which hold nothing but what the count
// wrote into them.
#pragma once

#include <cstddef>
#include <string>

namespace kinreach::platform {

// A file made empty and written in blocks. A failure gives false with the
// system's reason in `error`.
class BlockFileWriter {
 public:
  BlockFileWriter() = default;
  BlockFileWriter(const BlockFileWriter&) = delete;
  BlockFileWriter& operator=(const BlockFileWriter&) = delete;
  ~BlockFileWriter();

  // Creates the file empty at exactly that Linux path, replacing one there.
  bool Create(const std::string& linuxPath, std::string& error);
  // Writes all the bytes, however many writes that takes.
  bool Write(const char* bytes, std::size_t size, std::string& error);
  bool Close(std::string& error);

 private:
  int fd_ = -1;
};

// A regular file this program wrote and closed, read from its start in
// blocks: without the guard against a FIFO or a device under its name, and
// a read that comes back short is taken for its end, so that the end costs
// no read of its own.
class BlockFileReader {
 public:
  BlockFileReader() = default;
  BlockFileReader(const BlockFileReader&) = delete;
  BlockFileReader& operator=(const BlockFileReader&) = delete;
  ~BlockFileReader();

  bool Open(const std::string& linuxPath, std::string& error);
  // Reads the next bytes into `into`, at most `room`; `got` of them came.
  // False on an error, or at once when the file is not open. Once
  // AtEnd(), nothing more is read.
  bool Read(char* into, std::size_t room, std::size_t& got, std::string& error);
  bool AtEnd() const { return atEnd_; }
  void Close();

 private:
  int fd_ = -1;
  bool atEnd_ = false;
};

// Deletes the file at exactly that Linux path, one the program made; false
// when it was not there or cannot go.
bool DeleteFileAt(const std::string& linuxPath);

}  // namespace kinreach::platform
