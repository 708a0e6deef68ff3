#include "gedcom/gedcom_describe_threads.h"

#include <algorithm>
#include <utility>

namespace kinreach::gedcom {
namespace {

// Individuals in a batch: enough that a worker takes the locks seldom, few
// enough that the last batch found is soon described.
constexpr std::size_t kBatchIndividuals = 128;
// The most individuals described ahead of the hand-over, which waits for
// the whole file to be read: their descriptions are held at the peak of
// the import's memory, about 1.3 KB each for people with names, dates and
// places, so that a bigger file's workers wait for the hand-over to free
// their slots.
constexpr std::size_t kMostAhead = 2048;

}  // namespace

unsigned DescribeThreadsFor(std::size_t bytes) { return std::max(WorkersForBytes(bytes), 1u); }

IndividualDescriber::IndividualDescriber(unsigned threads, DescribeRecord describe, bool lossDetails)
    : describe_(std::move(describe)),
      lossDetails_(lossDetails),
      slots_(threads <= 1 ? 1 : kMostAhead / kBatchIndividuals),
      pipeline_(
          threads <= 1 ? 0 : threads, slots_.size(), [this](std::size_t batch, std::size_t slot) { Make(batch, slot); },
          [this](std::size_t, std::size_t slot) { slots_[slot] = Batch{}; }) {
  finding_.reserve(kBatchIndividuals);
}

void IndividualDescriber::Found(RecordSpan record) {
  finding_.push_back(record);
  if (finding_.size() == kBatchIndividuals) OfferFound();
}

void IndividualDescriber::OfferFound() {
  {
    std::lock_guard lock(foundMutex_);
    found_.insert(found_.end(), finding_.begin(), finding_.end());
  }
  finding_.clear();
  pipeline_.Offer(++offered_);
}

// The batch's records are copied under the lock, for the calling thread
// may be appending more to those found.
void IndividualDescriber::Make(std::size_t batch, std::size_t slot) {
  Batch& made = slots_[slot];
  const std::size_t first = batch * kBatchIndividuals;
  {
    std::lock_guard lock(foundMutex_);
    const std::size_t end = std::min(found_.size(), first + kBatchIndividuals);
    made.records.assign(found_.begin() + static_cast<std::ptrdiff_t>(first),
                        found_.begin() + static_cast<std::ptrdiff_t>(end));
  }
  made.individuals.resize(made.records.size());
  made.losses = lossDetails_ ? LossReport{} : LossReport::CountsOnly();
  for (std::size_t n = 0; n < made.records.size(); ++n) {
    describe_(first + n, made.records[n], made.lines, made.losses, made.individuals[n]);
  }
}

void IndividualDescriber::HandOver(const HandOverRecord& handOver, LossReport& losses) {
  if (!finding_.empty()) OfferFound();
  const BatchWork take = [&](std::size_t batch, std::size_t slot) {
    Batch& made = slots_[slot];
    for (std::size_t n = 0; n < made.individuals.size(); ++n) {
      handOver(batch * kBatchIndividuals + n, made.individuals[n]);
    }
    losses.Append(std::move(made.losses));
  };
  pipeline_.TakeInOrder(offered_, take);
}

}  // namespace kinreach::gedcom
