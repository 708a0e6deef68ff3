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

  // `generation` above every one added before.
  void Add(int generation) {
    if (!runs_.empty() && runs_.back().last + 1 == generation) {
      runs_.back().last = generation;
    } else {
      runs_.push_back({generation, generation});
    }
  }

  bool Empty() const { return runs_.empty(); }
  int First() const { return runs_.front().first; }
  int Last() const { return runs_.back().last; }
  // Every generation, rising.
  std::vector<int> All() const {
    std::vector<int> all;
    for (const Run& run : runs_) {
      for (int g = run.first; g <= run.last; ++g) all.push_back(g);
    }
    return all;
  }

  friend bool operator==(const GenerationRuns& a, const GenerationRuns& b) = default;

 private:
  struct Run {
    int first = 0;
    int last = 0;
    friend bool operator==(const Run& a, const Run& b) = default;
  };
  std::vector<Run> runs_;
};

}  // namespace kinreach::ancestry
