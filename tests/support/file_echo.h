// Test support: a report echoed to a file, as the driver makes it once the
// user has named the file.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "driver/report_echo.h"
#include "platform/dos_files.h"

namespace kinreach::test_support {

inline driver::ReportEcho FileEcho(const std::string& dosName) {
  auto file = std::make_unique<platform::TextFileWriter>();
  std::string error;
  EXPECT_TRUE(file->Create(dosName, error)) << error;
  return driver::ReportEcho::ToFile(std::move(file));
}

}  // namespace kinreach::test_support
