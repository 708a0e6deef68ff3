// The generations an ancestor stands in, rising, held as runs of
// consecutive generations. An ancestor deep in a pedigree whose lines run
// side by side stands in thousands of generations, nearly always one after
// the other: a run each keeps the analysis's memory to the individuals,
// not individuals x generations.
#pragma once

#include <initializer_list>
#include <vector>

namespace kinreach::ancestry {

class GenerationRuns {
 public:
  GenerationRuns() = default;
  GenerationRuns(std::initializer_list<int> generations) {
    for (const int g : generations) Add(g);
  }
  explicit GenerationRuns(const std::vector<int>& generations) {
    for (const int g : generations) Add(g);
  }

  // `generation` above every one added before. The run being added to is
  // held in place: an analysis adds to it for every ancestor of every
  // generation.
  void Add(int generation) {
    if (open_.first != 0 && open_.last + 1 == generation) {
      open_.last = generation;
      return;
    }
    if (open_.first != 0) closed_.push_back(open_);
    open_ = {generation, generation};
  }

  bool Empty() const { return open_.first == 0; }
  int First() const { return closed_.empty() ? open_.first : closed_.front().first; }
  int Last() const { return open_.last; }
  // Every generation, rising.
  std::vector<int> All() const {
    std::vector<int> all;
    const auto addRun = [&all](const Run& run) {
      for (int g = run.first; g <= run.last; ++g) all.push_back(g);
    };
    for (const Run& run : closed_) addRun(run);
    if (!Empty()) addRun(open_);
    return all;
  }

  friend bool operator==(const GenerationRuns& a, const GenerationRuns& b) = default;

 private:
  struct Run {
    int first = 0;
    int last = 0;
    friend bool operator==(const Run& a, const Run& b) = default;
  };
  std::vector<Run> closed_;  // the runs before the last, rising
  Run open_;                 // the last run; first 0 before any generation is added
};

}  // namespace kinreach::ancestry
