// Files under DOS names. Every name the program forms or the user types is a
// DOS name: "\" separates folders, a leading drive letter ("A:", "C:\...")
// stands for the folder Kinreach was started in, and a name that starts with
// "/" or "~/" is a Linux path. Names match without regard to letter case,
// folder by folder, as on DOS. Names are code page 437 inside the program and
// UTF-8 on disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kinreach::platform {

// The folder that drive letters and relative names start from; the current
// directory unless set (tests set it).
void SetStartFolder(std::string linuxFolder);
const std::string& StartFolder();

// The Linux path a DOS name stands for. Existing folders and files are found
// whatever their letter case; a part that does not exist keeps the spelling
// given.
std::string LinuxPath(std::string_view dosName);

// True when a file or a folder of that name exists.
bool FileExists(std::string_view dosName);

// True when the name is that of an existing folder, with or without a final
// separator. A drive letter alone ("A:") names the folder it stands for.
bool FolderExists(std::string_view dosName);

// Deletes every file in the folder `dosFolder` (a prefix, as the database
// directory is) whose name matches the DOS pattern, such as "KR0*.LST".
// Gives the number of files deleted.
int DeleteMatching(std::string_view dosFolder, std::string_view pattern);

// A file of fixed-length records, opened read-only.
class RecordFile {
 public:
  RecordFile() = default;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  ~RecordFile();

  // False when the file cannot be opened; `error` then says why.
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
// UTF-8 on disk, ended by CR LF.
class TextFileWriter {
 public:
  TextFileWriter() = default;
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;
  ~TextFileWriter();

  // Creates the file empty, replacing a file of the same name in any letter
  // case.
  bool Create(std::string_view dosName, std::string& error);
  bool WriteLine(std::string_view cp437Line, std::string& error);
  bool Close(std::string& error);
  bool IsOpen() const { return fd_ >= 0; }
  // The DOS name the file was created under, for messages.
  const std::string& Name() const { return name_; }

 private:
  bool Flush(std::string& error);
  int fd_ = -1;
  std::string name_;
  std::string buffer_;
};

// A text file read line by line; line ends (CR LF or LF) are removed.
class TextFileReader {
 public:
  TextFileReader() = default;
  TextFileReader(const TextFileReader&) = delete;
  TextFileReader& operator=(const TextFileReader&) = delete;
  ~TextFileReader();

  bool Open(std::string_view dosName, std::string& error);
  // False at the end of the file or on an error; `error` is empty at the end.
  bool ReadLine(std::string& line, std::string& error);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }

 private:
  bool Fill(std::string& error);
  int fd_ = -1;
  std::string buffer_;
  std::size_t position_ = 0;
  bool atEnd_ = false;
};

}  // namespace kinreach::platform
