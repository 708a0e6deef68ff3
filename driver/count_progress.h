// How far a long count has come, shown on the row where the next
// generation's line will stand ("Counting generation # 31 ...  45 %"), and
// the Esc that abandons it. Nothing of it reaches the report file or the
// printer, and the generation's line takes its place.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ancestry/count_plan.h"

namespace kinreach::driver {

class CountProgress {
 public:
  // Go is called after every this many lines read.
  static constexpr std::uint64_t kLinesPerCheck = 4096;

  explicit CountProgress(const ancestry::CountPlan& plan);

  // `linesRead` lines of list file `listNumber - 1` have been read into list
  // file `listNumber` (0 as the file is begun). Shows the share done, at most ten times a second,
  // and looks for a key; false when the user has pressed Esc.
  bool Go(int listNumber, std::uint64_t linesRead);
  // Takes the text away before the generation's line is written.
  void Clear();

 private:
  void Show(int listNumber, std::uint64_t linesRead);

  const ancestry::CountPlan& plan_;
  std::int64_t shownAtMs_;
  std::size_t shownLength_ = 0;
};

}  // namespace kinreach::driver
