// The database of one folder: its individual, marriage and name files,
// read-only. Reads go through a Database; an operation over many records (a
// count, a loop check, a search scan, one display) holds a
// DatabaseOperation while it runs, which keeps the files open and the pages
// it has read in memory. When the operation ends they are dropped, so the
// next operation reads a database that another program changed afresh. A
// read outside any operation opens the file, reads and closes it again.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kinreach::paf {

enum class DatabaseFile { Individuals, Marriages, Names, Last = Names };
inline constexpr std::size_t kDatabaseFileCount = static_cast<std::size_t>(DatabaseFile::Last) + 1;

class CachedFile;

// A database file that could not be opened or read.
struct ReadFailure {
  enum class Step { Open, Read };
  Step step;
  std::string_view dosName;  // the file's DOS name, as "A:INDIV2.DAT"
  std::string_view reason;   // the system's
};

// What a database does when one of its files fails it, chosen by the
// program that makes the database: the interactive program's fatal stop, a
// command-line program's message and exit status. It does not come back; a
// read it came back to would have no bytes to give, so the program is
// aborted there.
using ReadFailureHandler = std::function<void(const ReadFailure&)>;

// The bytes of the three files, for a database held in memory: a GEDCOM
// file read for a command-line analysis, which writes nothing.
using DatabaseBytes = std::array<std::vector<std::uint8_t>, kDatabaseFileCount>;

class Database {
 public:
  // `directory` is the folder's DOS form, to which each file name is
  // appended; a file that cannot be opened or read is handed to `onFailure`.
  Database(std::string directory, ReadFailureHandler onFailure);
  // A database in memory, read as its files would be, which no read fails;
  // `name` stands for its folder in messages.
  Database(std::string name, DatabaseBytes bytes);
  ~Database();
  Database(Database&&) noexcept;
  Database& operator=(Database&&) noexcept;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  const std::string& Directory() const { return directory_; }

  // Bytes past the end of the file read as zero. A file that cannot be
  // opened or read goes to the failure handler.
  void ReadBytes(DatabaseFile file, std::uint64_t offset, std::uint8_t* bytes, std::size_t size);
  // The same bytes without a copy where they can be had so: a pointer into
  // the cached page while an operation runs and the bytes lie within one
  // page, otherwise into `scratch` (at least `size` bytes), read there. The
  // pointer holds until the next read of the database.
  const std::uint8_t* BytesAt(DatabaseFile file, std::uint64_t offset, std::size_t size, std::uint8_t* scratch);
  // The length of a file in bytes; the failure handler's when it cannot be
  // opened.
  std::uint64_t FileSize(DatabaseFile file);

 private:
  friend class DatabaseOperation;

  std::string directory_;
  // Operations now running; while there is one the files are cached.
  int operations_ = 0;
  std::array<std::unique_ptr<CachedFile>, kDatabaseFileCount> files_;
};

// Keeps the database's files open and their pages cached while it lives.
// Operations nest: the cache lasts until the outermost one ends.
class DatabaseOperation {
 public:
  explicit DatabaseOperation(Database& database);
  ~DatabaseOperation();
  DatabaseOperation(const DatabaseOperation&) = delete;
  DatabaseOperation& operator=(const DatabaseOperation&) = delete;

 private:
  Database& database_;
};

}  // namespace kinreach::paf
