/*
 * Weighs a count's planned list files against the room on a disk and words the refusal. The folder
 * overload of DiskRefusal measures the room and hands it to the other, which compares the total
 * from BytesOnDisk first and the number of files second. Both refusals go through one helper that
 * drops the free figure when the row is too short.
 */
#include "driver/disk_space.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "platform/screen.h"
#include "ui/screen_text.h"

namespace kinreach::driver {
namespace {

// 2^128 bytes, in words: the most a refusal gives a figure for.
constexpr int kLargestFigureBits = 128;
constexpr std::string_view kPastLargestFigure = "more than 340 undecillion bytes";

// The room a refusal has on its row beside the prompt after it.
std::size_t RefusalRoom() { return platform::kScreenColumns - ui::WithHitEnter("").size(); }

// The refusal with the free figure when the row has room for it.
std::string Refusal(const std::string& need, const std::string& free) {
  const std::string whole = need + "; the disk has " + free + ".";
  return whole.size() <= RefusalRoom() ? whole : need + ".";
}

}  // namespace

std::string DiskSizeText(const ancestry::SlotCount& bytes) {
  if (bytes > ancestry::SlotCount::PowerOfTwo(kLargestFigureBits)) return std::string(kPastLargestFigure);
  static constexpr std::array<std::string_view, 11> kUnits = {"B",  "kB", "MB", "GB", "TB", "PB",
                                                              "EB", "ZB", "YB", "RB", "QB"};
  long double value = bytes.Fits64() ? static_cast<long double>(bytes.Value64()) : bytes.ToDouble();
  std::size_t unit = 0;
  // Stopping at the last unit keeps the index inside the table, so 2^128 bytes comes out as a
  // nine-digit number of QB.
  while (value >= 1000 && unit + 1 < kUnits.size()) {
    value /= 1000;
    ++unit;
  }
  char text[64];
  // From 9.95 up, one decimal would round to "10.0", so 9.94 gives "9.9" and 9.96 gives "10";
  // plain bytes have no decimal.
  if (unit > 0 && value < 9.95L) {
    std::snprintf(text, sizeof text, "%.1Lf", value);
  } else {
    std::snprintf(text, sizeof text, "%.0Lf", value);
  }
  return std::string(text) + " " + std::string(kUnits[unit]);
}

ancestry::SlotCount BytesOnDisk(const ancestry::CountPlan& plan, std::uint32_t blockBytes) {
  ancestry::SlotCount total;
  for (const ancestry::SlotCount& bytes : plan.listFileBytes) {
    // A file past 64 bits is past every disk, rounded up or not.
    if (!bytes.Fits64() || blockBytes <= 1) {
      total += bytes;
      continue;
    }
    // Testing the remainder, rather than adding blockBytes - 1 before dividing, cannot overflow
    // near 2^64. With blocks of 4096, 4097 bytes take 2 blocks, 8192 bytes, and an empty file
    // takes none.
    const std::uint64_t blocks = bytes.Value64() / blockBytes + (bytes.Value64() % blockBytes != 0 ? 1 : 0);
    total += ancestry::SlotCount(blocks) * blockBytes;
  }
  return total;
}

std::string DiskRefusal(const ancestry::CountPlan& plan, const platform::DiskRoom& room) {
  // Files that fill the free room exactly still fit.
  if (const ancestry::SlotCount onDisk = BytesOnDisk(plan, room.blockBytes); onDisk > ancestry::SlotCount(room.bytes)) {
    return Refusal("This count needs " + DiskSizeText(onDisk) + " of list files", DiskSizeText(room.bytes) + " free");
  }
  if (plan.ListFileCount() > room.files) {
    return Refusal("This count needs " + std::to_string(plan.ListFileCount()) + " list files",
                   "room for " + std::to_string(room.files) + " more");
  }
  return {};
}

std::string DiskRefusal(const ancestry::CountPlan& plan, const std::string& linuxFolder) {
  platform::DiskRoom room;
  std::string error;
  if (!platform::FreeSpaceAt(linuxFolder, room, error)) return {};
  return DiskRefusal(plan, room);
}

}  // namespace kinreach::driver
