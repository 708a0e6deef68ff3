#include "driver/disk_space.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "platform/dos_files.h"

namespace kinreach::driver {

std::string DiskSizeText(const ancestry::SlotCount& bytes) {
  static constexpr std::array<std::string_view, 11> kUnits = {"B",  "kB", "MB", "GB", "TB", "PB",
                                                              "EB", "ZB", "YB", "RB", "QB"};
  long double value = bytes.Fits64() ? static_cast<long double>(bytes.Value64()) : bytes.ToDouble();
  std::size_t unit = 0;
  while (value >= 1000 && unit + 1 < kUnits.size()) {
    value /= 1000;
    ++unit;
  }
  char text[64];
  if (unit > 0 && value < 9.95L) {
    std::snprintf(text, sizeof text, "%.1Lf", value);
  } else {
    std::snprintf(text, sizeof text, "%.0Lf", value);
  }
  return std::string(text) + " " + std::string(kUnits[unit]);
}

std::string DiskRefusal(const ancestry::CountPlan& plan, const std::string& directory) {
  std::uint64_t freeBytes = 0;
  std::string error;
  if (!platform::FreeSpace(directory, freeBytes, error)) return {};
  if (plan.listBytes <= ancestry::SlotCount(freeBytes)) return {};
  return "This count needs " + DiskSizeText(plan.listBytes) + " of list files; the disk has " +
         DiskSizeText(freeBytes) + " free.";
}

}  // namespace kinreach::driver
