// Damage done to database files that the database writer wrote sound: a
// file cut short, bytes overwritten in place, one individual record changed
// field by field.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#include "paf/individual_file.h"

namespace kinreach::damaged {

inline void CutFile(const std::filesystem::path& file, std::uintmax_t size) {
  std::filesystem::resize_file(file, size);
}

inline void OverwriteBytes(const std::filesystem::path& file, std::uint64_t offset, std::string_view bytes) {
  std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
  ASSERT_TRUE(stream) << "cannot open " << file;
  stream.seekp(static_cast<std::streamoff>(offset));
  stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(stream) << "cannot write " << file;
}

// Characters 2 to 11 of the individual file's header, where the highest
// RIN stands; `text` is padded with blanks to their width.
inline void OverwriteHighestRin(const std::filesystem::path& individualFile, std::string text) {
  text.resize(static_cast<std::size_t>(paf::kHighestRinWidth), ' ');
  OverwriteBytes(individualFile, paf::kHighestRinOffset, text);
}

// Reads the record of `rin` from `folder`'s individual file, lets `change`
// alter it and writes it back in place.
inline void PatchIndividual(const std::filesystem::path& folder, paf::Rin rin,
                            const std::function<void(paf::IndividualRecord&)>& change) {
  const std::filesystem::path file = folder / std::string(paf::kIndividualFileName);
  const std::uint64_t offset = static_cast<std::uint64_t>(rin) * paf::kIndividualRecordSize;
  char bytes[paf::kIndividualRecordSize] = {};
  {
    std::ifstream in(file, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(bytes, sizeof bytes);
    ASSERT_TRUE(in) << "RIN " << rin << " is not in " << file;
  }
  paf::IndividualRecord record;
  paf::DecodeIndividual(reinterpret_cast<const std::uint8_t*>(bytes), record);
  change(record);
  paf::EncodeIndividual(record, reinterpret_cast<std::uint8_t*>(bytes));
  OverwriteBytes(file, offset, std::string_view(bytes, sizeof bytes));
}

}  // namespace kinreach::damaged
