// Reading the bytes of one record of a database file. Each read opens the
// file read-only, reads and closes it again, unless a DatabaseKeptOpen is
// alive for that directory: then the file stays open and is read in pages
// kept in memory for as long as the scope lives, which a count or a search
// over thousands of records needs to be fast.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kinreach::paf {

// Bytes past the end of the file read as zero. A file that cannot be opened
// or read is a fatal stop naming the file.
void ReadDatabaseBytes(std::string_view directory, std::string_view fileName, std::uint64_t offset,
                       std::uint8_t* bytes, std::size_t size);

struct KeptFiles;

// The length of a database file in bytes; a fatal stop when it cannot be
// opened.
std::uint64_t DatabaseFileSize(std::string_view directory, std::string_view fileName);

class DatabaseKeptOpen {
 public:
  explicit DatabaseKeptOpen(std::string_view directory);
  ~DatabaseKeptOpen();
  DatabaseKeptOpen(const DatabaseKeptOpen&) = delete;
  DatabaseKeptOpen& operator=(const DatabaseKeptOpen&) = delete;

 private:
  std::unique_ptr<KeptFiles> files_;
  KeptFiles* outer_;
};

}  // namespace kinreach::paf
