// The generation count written as tightly as plain code allows, the
// measure the real count is held against in the benchmarks: each list file
// is read in blocks of 64 KiB, its digits parsed as the bytes go by, and the
// lines naming each RIN's parents, made once, are copied into a 64 KiB
// block that goes out when full. It writes the same bytes as the count.
#pragma once

#include <cstdint>
#include <string>

#include "ancestry/pedigree.h"

namespace kinreach::bench {

// List file n of the tight count in `folder`.
std::string TightListPath(const std::string& folder, int listNumber);

// Writes list files 1, 2, ... into `folder`, the parents of `start` in the
// first, up to the first that is empty; gives the number of list files,
// or -1 when one cannot be made, read or written.
int TightCount(ancestry::Pedigree& pedigree, ancestry::Individual start, const std::string& folder);

}  // namespace kinreach::bench
