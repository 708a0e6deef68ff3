#include "paf/database_file.h"

#include <map>

#include "platform/dos_files.h"
#include "platform/platform.h"

namespace kinreach::paf {

struct KeptFiles {
  std::string directory;
  std::map<std::string, platform::RecordFile, std::less<>> files;
};

namespace {

// The innermost DatabaseKeptOpen's files; null when none is alive.
KeptFiles* kept = nullptr;

void OpenOrStop(platform::RecordFile& file, const std::string& name) {
  std::string error;
  if (!file.Open(name, error)) platform::FatalFileFailure("Cannot open", name, error);
}

void ReadOrStop(platform::RecordFile& file, const std::string& name, std::uint64_t offset, std::uint8_t* bytes,
                std::size_t size) {
  std::string error;
  if (!file.ReadAt(offset, bytes, size, error)) platform::FatalFileFailure("Cannot read", name, error);
}

}  // namespace

void ReadDatabaseBytes(std::string_view directory, std::string_view fileName, std::uint64_t offset,
                       std::uint8_t* bytes, std::size_t size) {
  const std::string name = std::string(directory) + std::string(fileName);
  if (kept != nullptr && kept->directory == directory) {
    platform::RecordFile& file = kept->files[std::string(fileName)];
    if (!file.IsOpen()) OpenOrStop(file, name);
    ReadOrStop(file, name, offset, bytes, size);
    return;
  }
  platform::RecordFile file;
  OpenOrStop(file, name);
  ReadOrStop(file, name, offset, bytes, size);
}

// Scopes nest: the innermost one serves the reads while it lives.
DatabaseKeptOpen::DatabaseKeptOpen(std::string_view directory)
    : files_(std::make_unique<KeptFiles>(KeptFiles{std::string(directory), {}})), outer_(kept) {
  kept = files_.get();
}

DatabaseKeptOpen::~DatabaseKeptOpen() { kept = outer_; }

}  // namespace kinreach::paf
