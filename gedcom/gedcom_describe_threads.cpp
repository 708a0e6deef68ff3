#include "gedcom/gedcom_describe_threads.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "gedcom/gedcom_batch_threads.h"

namespace kinreach::gedcom {
namespace {

// Individuals in a batch: enough that a worker takes the lock seldom, few
// enough that the batches in flight hold little.
constexpr std::size_t kBatchIndividuals = 128;

struct Batch {
  GedcomFile lines;  // room for each record's lines in turn
  std::vector<DescribedIndividual> individuals;
  LossReport losses;
};

}  // namespace

unsigned DescribeThreadsFor(std::size_t individuals) { return ThreadsForRecords(individuals); }

void DescribeInFileOrder(std::size_t count, unsigned threads, const DescribeRecord& describe,
                         const HandOverRecord& handOver, LossReport& losses) {
  std::vector<Batch> slots(SlotsForThreads(threads));
  const auto firstOf = [](std::size_t batch) { return batch * kBatchIndividuals; };
  const auto endOf = [&](std::size_t batch) { return std::min(count, firstOf(batch) + kBatchIndividuals); };
  const BatchWork make = [&](std::size_t batch, std::size_t slot) {
    Batch& made = slots[slot];
    made.individuals.resize(endOf(batch) - firstOf(batch));
    made.losses = LossReport{};
    for (std::size_t person = firstOf(batch); person < endOf(batch); ++person) {
      describe(person, made.lines, made.losses, made.individuals[person - firstOf(batch)]);
    }
  };
  const BatchWork take = [&](std::size_t batch, std::size_t slot) {
    Batch& made = slots[slot];
    for (std::size_t person = firstOf(batch); person < endOf(batch); ++person) {
      handOver(person, made.individuals[person - firstOf(batch)]);
    }
    losses.Append(std::move(made.losses));
  };
  BatchesInOrder((count + kBatchIndividuals - 1) / kBatchIndividuals, threads, make, take);
}

}  // namespace kinreach::gedcom
