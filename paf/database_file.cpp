#include "paf/database_file.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/dos_files.h"
#include "platform/platform.h"

namespace kinreach::paf {

namespace {

// A kept file is read in pages of this size, each page once; a count reads
// the same few records again and again, and a database file of the largest
// size fits in a few dozen pages.
constexpr std::size_t kPageSize = 64 * 1024;
// More pages than this (only a damaged header points so far) are dropped
// and read again as needed, so memory stays bounded.
constexpr std::size_t kMostPages = 512;

std::string FullName(std::string_view directory, std::string_view fileName) {
  return std::string(directory) + std::string(fileName);
}

void OpenOrStop(platform::RecordFile& file, const std::string& name) {
  std::string error;
  if (!file.Open(name, error)) platform::FatalFileFailure("Cannot open", name, error);
}

void ReadOrStop(platform::RecordFile& file, const std::string& name, std::uint64_t offset, std::uint8_t* bytes,
                std::size_t size) {
  std::string error;
  if (!file.ReadAt(offset, bytes, size, error)) platform::FatalFileFailure("Cannot read", name, error);
}

class KeptFile {
 public:
  void Read(std::string_view directory, std::string_view fileName, std::uint64_t offset, std::uint8_t* bytes,
            std::size_t size) {
    while (size > 0) {
      const std::uint64_t pageIndex = offset / kPageSize;
      const std::size_t within = static_cast<std::size_t>(offset % kPageSize);
      const std::size_t take = std::min(size, kPageSize - within);
      const std::vector<std::uint8_t>& page = Page(directory, fileName, pageIndex);
      std::memcpy(bytes, page.data() + within, take);
      bytes += take;
      offset += take;
      size -= take;
    }
  }

 private:
  const std::vector<std::uint8_t>& Page(std::string_view directory, std::string_view fileName,
                                        std::uint64_t pageIndex) {
    if (last_ != nullptr && lastIndex_ == pageIndex) return *last_;
    auto found = pages_.find(pageIndex);
    if (found != pages_.end()) return Remember(pageIndex, found->second);
    const std::string name = FullName(directory, fileName);
    if (!file_.IsOpen()) OpenOrStop(file_, name);
    if (pages_.size() >= kMostPages) {
      pages_.clear();
      last_ = nullptr;
    }
    std::vector<std::uint8_t>& page = pages_[pageIndex];
    page.resize(kPageSize);
    ReadOrStop(file_, name, pageIndex * kPageSize, page.data(), page.size());
    return Remember(pageIndex, page);
  }

  const std::vector<std::uint8_t>& Remember(std::uint64_t pageIndex, const std::vector<std::uint8_t>& page) {
    lastIndex_ = pageIndex;
    last_ = &page;
    return page;
  }

  platform::RecordFile file_;
  std::unordered_map<std::uint64_t, std::vector<std::uint8_t>> pages_;
  // The page read last; most reads of a count fall on it again.
  const std::vector<std::uint8_t>* last_ = nullptr;
  std::uint64_t lastIndex_ = 0;
};

}  // namespace

struct KeptFiles {
  std::string directory;
  // One entry for each of the few database files, found by name.
  std::vector<std::pair<std::string, std::unique_ptr<KeptFile>>> files;

  KeptFile& File(std::string_view fileName) {
    for (auto& [name, file] : files) {
      if (name == fileName) return *file;
    }
    return *files.emplace_back(std::string(fileName), std::make_unique<KeptFile>()).second;
  }
};

namespace {

// The innermost DatabaseKeptOpen's files; null when none is alive.
KeptFiles* kept = nullptr;

}  // namespace

void ReadDatabaseBytes(std::string_view directory, std::string_view fileName, std::uint64_t offset,
                       std::uint8_t* bytes, std::size_t size) {
  if (kept != nullptr && kept->directory == directory) {
    kept->File(fileName).Read(directory, fileName, offset, bytes, size);
    return;
  }
  const std::string name = FullName(directory, fileName);
  platform::RecordFile file;
  OpenOrStop(file, name);
  ReadOrStop(file, name, offset, bytes, size);
}

std::uint64_t DatabaseFileSize(std::string_view directory, std::string_view fileName) {
  const std::string name = FullName(directory, fileName);
  platform::RecordFile file;
  OpenOrStop(file, name);
  std::uint64_t size = 0;
  std::string error;
  if (!file.Size(size, error)) platform::FatalFileFailure("Cannot read", name, error);
  return size;
}

// Scopes nest: the innermost one serves the reads while it lives.
DatabaseKeptOpen::DatabaseKeptOpen(std::string_view directory)
    : files_(std::make_unique<KeptFiles>(KeptFiles{std::string(directory), {}})), outer_(kept) {
  kept = files_.get();
}

DatabaseKeptOpen::~DatabaseKeptOpen() { kept = outer_; }

}  // namespace kinreach::paf
