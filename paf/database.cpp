#include "paf/database.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "paf/database_switch.h"
#include "paf/file_names.h"
#include "platform/dos_files.h"

namespace kinreach::paf {

namespace {

// A cached file is read in pages of this size, each page once; a count
// reads the same few records again and again, and a database file of the
// largest size fits in a few dozen pages.
constexpr std::size_t kPageSize = 64 * 1024;
// More pages than this (only a damaged header points so far) are dropped
// and read again as needed, so memory stays bounded.
constexpr std::size_t kMostPages = 512;

static_assert(kDatabaseFileNames.size() == kDatabaseFileCount);

}  // namespace

// One database file: opened when first read, and while an operation runs
// read in pages kept in memory.
class CachedFile {
 public:
  CachedFile(const std::string& directory, std::string_view fileName, ReadFailureHandler onFailure)
      : directory_(directory), fileName_(fileName), name_(directory + std::string(fileName)),
        onFailure_(std::move(onFailure)) {}
  CachedFile(std::string name, std::vector<std::uint8_t> bytes)
      : name_(std::move(name)), inMemory_(true), memory_(std::move(bytes)) {}

  void ReadOnce(std::uint64_t offset, std::uint8_t* bytes, std::size_t size) {
    if (inMemory_) return ReadMemory(offset, bytes, size);
    platform::RecordFile file;
    OpenOrFail(file);
    ReadOrFail(file, offset, bytes, size);
  }

  // The bytes in their page, or null when they run into the next one.
  const std::uint8_t* InPage(std::uint64_t offset, std::size_t size) {
    if (inMemory_) return offset + size <= memory_.size() ? memory_.data() + offset : nullptr;
    const std::size_t within = static_cast<std::size_t>(offset % kPageSize);
    if (within + size > kPageSize) return nullptr;
    const std::vector<std::uint8_t>& page = Page(offset / kPageSize);
    return within + size <= page.size() ? page.data() + within : nullptr;  // else it runs past the file's end
  }

  void ReadCached(std::uint64_t offset, std::uint8_t* bytes, std::size_t size) {
    if (inMemory_) return ReadMemory(offset, bytes, size);
    while (size > 0) {
      const std::uint64_t pageIndex = offset / kPageSize;
      const std::size_t within = static_cast<std::size_t>(offset % kPageSize);
      const std::size_t take = std::min(size, kPageSize - within);
      const std::vector<std::uint8_t>& page = Page(pageIndex);
      const std::size_t held = within < page.size() ? std::min(take, page.size() - within) : 0;
      if (held > 0) std::memcpy(bytes, page.data() + within, held);
      std::fill(bytes + held, bytes + take, std::uint8_t{0});  // past the file's end
      bytes += take;
      offset += take;
      size -= take;
    }
  }

  std::uint64_t Size() {
    if (inMemory_) return memory_.size();
    platform::RecordFile file;
    OpenOrFail(file);
    std::uint64_t size = 0;
    std::string error;
    if (!file.Size(size, error)) Fail(ReadFailure::Step::Read, error);
    return size;
  }

  // Closes the file and forgets what its pages held; their room is kept
  // for the next operation, which would otherwise grow the heap by the
  // whole file and give it back again (a search reads every page).
  void Drop() {
    file_.Close();
    ForgetPages();
  }

 private:
  [[noreturn]] void Fail(ReadFailure::Step step, const std::string& reason) const {
    onFailure_(ReadFailure{step, name_, reason});
    std::abort();  // the handler does not come back
  }

  void OpenOrFail(platform::RecordFile& file) const {
    std::string error;
    if (OpenSwitchedTemporary(file)) return;
    if (!file.Open(name_, error)) Fail(ReadFailure::Step::Open, error);
  }

  // Where a writer's switch of the three files was cut short, the file's
  // new bytes are in its temporary until that is renamed into place.
  bool OpenSwitchedTemporary(platform::RecordFile& file) const {
    platform::RecordFile record;
    std::string error;
    std::uint64_t size = 0;
    if (!record.Open(directory_ + std::string(kSwitchRecordName), error) || !record.Size(size, error)) return false;
    std::array<std::uint8_t, 32> bytes{};
    if (size > bytes.size() || !record.ReadAt(0, bytes.data(), size, error)) return false;
    std::uint64_t writer = 0;
    if (!ReadSwitchRecord(std::string_view(reinterpret_cast<const char*>(bytes.data()), size), writer)) return false;
    return file.Open(directory_ + TemporaryName(fileName_, writer), error);
  }

  // Opens the file for the pages of an operation and notes its size.
  void OpenFile() {
    OpenOrFail(file_);
    std::string error;
    if (!file_.Size(size_, error)) Fail(ReadFailure::Step::Read, error);
  }

  void ReadOrFail(platform::RecordFile& file, std::uint64_t offset, std::uint8_t* bytes, std::size_t size) const {
    std::string error;
    if (!file.ReadAt(offset, bytes, size, error)) Fail(ReadFailure::Step::Read, error);
  }

  const std::vector<std::uint8_t>& Page(std::uint64_t pageIndex) {
    if (last_ != nullptr && lastIndex_ == pageIndex) return *last_;
    auto found = pages_.find(pageIndex);
    if (found != pages_.end()) return Remember(pageIndex, found->second);
    if (!file_.IsOpen()) OpenFile();
    if (pages_.size() >= kMostPages) ForgetPages();
    std::vector<std::uint8_t>& page = pages_[pageIndex];
    if (!spare_.empty()) {
      page = std::move(spare_.back());
      spare_.pop_back();
    }
    // A page holds what the file has there, the last one its end alone.
    const std::uint64_t start = pageIndex * kPageSize;
    page.resize(start < size_ ? static_cast<std::size_t>(std::min<std::uint64_t>(kPageSize, size_ - start)) : 0);
    ReadOrFail(file_, start, page.data(), page.size());
    return Remember(pageIndex, page);
  }

  void ForgetPages() {
    for (auto& [index, page] : pages_) spare_.push_back(std::move(page));
    pages_.clear();
    last_ = nullptr;
  }

  const std::vector<std::uint8_t>& Remember(std::uint64_t pageIndex, const std::vector<std::uint8_t>& page) {
    lastIndex_ = pageIndex;
    last_ = &page;
    return page;
  }

  // Bytes past the end read as zero, as in a file.
  void ReadMemory(std::uint64_t offset, std::uint8_t* bytes, std::size_t size) const {
    std::fill(bytes, bytes + size, std::uint8_t{0});
    if (offset >= memory_.size()) return;
    const std::size_t take = std::min<std::uint64_t>(size, memory_.size() - offset);
    std::memcpy(bytes, memory_.data() + offset, take);
  }

  std::string directory_;
  std::string_view fileName_;
  std::string name_;
  ReadFailureHandler onFailure_;  // none for a file in memory, which no read fails
  bool inMemory_ = false;
  std::vector<std::uint8_t> memory_;
  platform::RecordFile file_;
  std::uint64_t size_ = 0;  // the open file's
  std::unordered_map<std::uint64_t, std::vector<std::uint8_t>> pages_;
  std::vector<std::vector<std::uint8_t>> spare_;  // pages' room, held for reuse
  // The page read last; most reads of a count fall on it again.
  const std::vector<std::uint8_t>* last_ = nullptr;
  std::uint64_t lastIndex_ = 0;
};

Database::Database(std::string directory, ReadFailureHandler onFailure) : directory_(std::move(directory)) {
  for (std::size_t i = 0; i < kDatabaseFileCount; ++i) {
    files_[i] = std::make_unique<CachedFile>(directory_, kDatabaseFileNames[i], onFailure);
  }
}

Database::Database(std::string name, DatabaseBytes bytes) : directory_(std::move(name)) {
  for (std::size_t i = 0; i < kDatabaseFileCount; ++i) {
    files_[i] = std::make_unique<CachedFile>(directory_ + std::string(kDatabaseFileNames[i]), std::move(bytes[i]));
  }
}

Database::~Database() = default;
Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&&) noexcept = default;

void Database::ReadBytes(DatabaseFile file, std::uint64_t offset, std::uint8_t* bytes, std::size_t size) {
  CachedFile& cached = *files_[static_cast<std::size_t>(file)];
  if (operations_ > 0) {
    cached.ReadCached(offset, bytes, size);
  } else {
    cached.ReadOnce(offset, bytes, size);
  }
}

const std::uint8_t* Database::BytesAt(DatabaseFile file, std::uint64_t offset, std::size_t size,
                                      std::uint8_t* scratch) {
  if (operations_ > 0) {
    if (const std::uint8_t* inPage = files_[static_cast<std::size_t>(file)]->InPage(offset, size)) return inPage;
  }
  ReadBytes(file, offset, scratch, size);
  return scratch;
}

std::uint64_t Database::FileSize(DatabaseFile file) { return files_[static_cast<std::size_t>(file)]->Size(); }

DatabaseOperation::DatabaseOperation(Database& database) : database_(database) { ++database_.operations_; }

DatabaseOperation::~DatabaseOperation() {
  if (--database_.operations_ > 0) return;
  for (auto& file : database_.files_) file->Drop();
}

}  // namespace kinreach::paf
