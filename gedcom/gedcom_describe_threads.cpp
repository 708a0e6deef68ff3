#include "gedcom/gedcom_describe_threads.h"

#include <algorithm>
#include <utility>

namespace kinreach::gedcom {
namespace {

// Individuals in a batch: enough that a worker takes the locks seldom, few
// enough that the last batch found is soon described.
constexpr std::size_t kBatchIndividuals = 128;
// The most individuals described ahead of their preparing, or of the
// hand-over when there is none, which waits for the whole file to be read:
// their descriptions are held at the peak of the import's memory, about
// 1.3 KB each for people with names, dates and places, so that a bigger
// file's workers wait for a slot to be freed.
constexpr std::size_t kMostAhead = 2048;

}  // namespace

unsigned DescribeThreadsFor(std::size_t bytes) { return std::max(WorkersForBytes(bytes), 1u); }

IndividualDescriber::IndividualDescriber(unsigned threads, DescribeRecord describe, bool lossDetails,
                                         PrepareRecord prepare)
    : describe_(std::move(describe)),
      prepare_(std::move(prepare)),
      lossDetails_(lossDetails),
      slots_(threads <= 1 ? 1 : kMostAhead / kBatchIndividuals),
      pipeline_(threads <= 1 ? 0 : threads, slots_.size(),
                [this](std::size_t batch, std::size_t slot) { Make(batch, slot); },
                prepare_ ? BatchWork([this](std::size_t batch, std::size_t slot) { Prepare(batch, slot); })
                         : BatchWork(),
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
    if (prepare_) kept_.emplace_back();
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

// The slot's room is left for the next batch it holds.
void IndividualDescriber::Prepare(std::size_t batch, std::size_t slot) {
  Batch& made = slots_[slot];
  Kept* kept = nullptr;
  {
    std::lock_guard lock(foundMutex_);
    kept = &kept_[batch];
  }
  kept->ids.reserve(made.individuals.size());
  for (std::size_t n = 0; n < made.individuals.size(); ++n) {
    DescribedIndividual& individual = made.individuals[n];
    prepare_(batch * kBatchIndividuals + n, individual);
    kept->ids.emplace_back(std::move(individual.xref), std::move(individual.fields.shownName));
  }
  kept->losses = std::move(made.losses);
}

void IndividualDescriber::HandOver(const HandOverRecord& handOver, LossReport& losses) {
  if (!finding_.empty()) OfferFound();
  DescribedIndividual handed;  // each prepared one's xref and shown name in turn
  const BatchWork takePrepared = [&](std::size_t batch, std::size_t) {
    Kept& kept = kept_[batch];  // the deque grows on this thread alone
    for (std::size_t n = 0; n < kept.ids.size(); ++n) {
      handed.xref = std::move(kept.ids[n].first);
      handed.fields.shownName = std::move(kept.ids[n].second);
      handOver(batch * kBatchIndividuals + n, handed);
    }
    losses.Append(std::move(kept.losses));
    kept = Kept{};
  };
  if (prepare_) {
    pipeline_.TakeInOrder(offered_, takePrepared);
    return;
  }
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
