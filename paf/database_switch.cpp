#include "paf/database_switch.h"

#include <charconv>

namespace kinreach::paf {
namespace {

// A temporary: the start, the file's name, the mark, the writer's id.
constexpr std::string_view kTemporaryStart = ".";
constexpr std::string_view kTemporaryMark = ".kinreach-";
// The record: the writer's id in decimal, then a line end, so that a record
// cut short in writing is told from a whole one.
constexpr char kRecordEnd = '\n';

}  // namespace

std::string TemporaryName(std::string_view fileName, std::uint64_t writer) {
  return std::string(kTemporaryStart) + std::string(fileName) + std::string(kTemporaryMark) + std::to_string(writer);
}

bool IsTemporaryOf(std::string_view name, std::string_view fileName) {
  const std::string start = std::string(kTemporaryStart) + std::string(fileName) + std::string(kTemporaryMark);
  return name.size() > start.size() && name.substr(0, start.size()) == start;
}

std::string SwitchRecord(std::uint64_t writer) { return std::to_string(writer) + kRecordEnd; }

bool ReadSwitchRecord(std::string_view bytes, std::uint64_t& writer) {
  if (bytes.size() < 2 || bytes.back() != kRecordEnd) return false;
  const char* end = bytes.data() + bytes.size() - 1;
  const auto [stop, failure] = std::from_chars(bytes.data(), end, writer);
  return failure == std::errc() && stop == end;
}

}  // namespace kinreach::paf
