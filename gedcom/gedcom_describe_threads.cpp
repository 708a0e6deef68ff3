#include "gedcom/gedcom_describe_threads.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <stop_token>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace kinreach::gedcom {
namespace {

// Records in a batch: enough that a worker takes the lock seldom, few
// enough that the batches in flight hold little.
constexpr std::size_t kBatchRecords = 128;
// Batches in flight for each worker: one being described while one waits.
constexpr std::size_t kBatchesPerWorker = 2;
// The most threads that describe; more gain nothing while the hand-over
// and the writer take their turn on one.
constexpr unsigned kMostThreads = 8;
// Fewer individuals than this are described on the calling thread alone:
// starting threads for them costs about what they would save.
constexpr std::size_t kFewestForThreads = 4096;

constexpr std::size_t kNoBatch = SIZE_MAX;

struct Batch {
  std::size_t number = kNoBatch;  // the batch described here, once it is ready
  std::vector<DescribedIndividual> individuals;
  LossReport losses;
};

// What the workers and the calling thread share, under `mutex`.
struct Shared {
  Shared(std::size_t individuals, std::size_t slotCount)
      : count(individuals), batchCount((individuals + kBatchRecords - 1) / kBatchRecords), slots(slotCount) {}

  const std::size_t count;       // individuals
  const std::size_t batchCount;  // batches of them
  std::mutex mutex;
  std::condition_variable_any changed;
  std::size_t nextBatch = 0;   // the next a worker takes
  std::size_t handedOver = 0;  // batches the calling thread has taken
  std::vector<Batch> slots;    // batch n is described in slot n % slots.size()
  std::exception_ptr failure;  // the first exception of a worker
};

void DescribeBatch(const Shared& shared, std::size_t number, const DescribeRecord& describe, GedcomFile& lines,
                   Batch& batch) {
  const std::size_t first = number * kBatchRecords;
  const std::size_t end = std::min(shared.count, first + kBatchRecords);
  batch.individuals.resize(end - first);
  batch.losses = LossReport{};
  for (std::size_t person = first; person < end; ++person) {
    describe(person, lines, batch.losses, batch.individuals[person - first]);
  }
}

// A worker takes the next batch while its slot is free, until none is
// left, a worker has failed, or it is told to stop.
void Work(std::stop_token stop, Shared& shared, const DescribeRecord& describe) {
  GedcomFile lines;
  std::unique_lock lock(shared.mutex);
  while (true) {
    shared.changed.wait(lock, stop, [&] {
      return shared.failure || shared.nextBatch == shared.batchCount ||
             shared.nextBatch < shared.handedOver + shared.slots.size();
    });
    if (stop.stop_requested() || shared.failure || shared.nextBatch == shared.batchCount) return;
    const std::size_t number = shared.nextBatch++;
    Batch& batch = shared.slots[number % shared.slots.size()];
    lock.unlock();
    try {
      DescribeBatch(shared, number, describe, lines, batch);
    } catch (...) {
      lock.lock();
      if (!shared.failure) shared.failure = std::current_exception();
      shared.changed.notify_all();
      return;
    }
    lock.lock();
    batch.number = number;
    shared.changed.notify_all();
  }
}

void HandOverBatch(std::size_t number, Batch& batch, const HandOverRecord& handOver, LossReport& losses) {
  const std::size_t first = number * kBatchRecords;
  for (std::size_t place = 0; place < batch.individuals.size(); ++place) handOver(first + place, batch.individuals[place]);
  losses.Append(std::move(batch.losses));
}

void DescribeOnThisThread(std::size_t count, const DescribeRecord& describe, const HandOverRecord& handOver,
                          LossReport& losses) {
  GedcomFile lines;
  DescribedIndividual described;
  for (std::size_t person = 0; person < count; ++person) {
    describe(person, lines, losses, described);
    handOver(person, described);
  }
}

}  // namespace

unsigned DescribeThreadsFor(std::size_t individuals) {
  if (individuals < kFewestForThreads) return 1;
  return std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads);
}

void DescribeInFileOrder(std::size_t count, unsigned threads, const DescribeRecord& describe,
                         const HandOverRecord& handOver, LossReport& losses) {
  Shared shared(count, kBatchesPerWorker * std::max(threads, 1u));
  threads = static_cast<unsigned>(std::min<std::size_t>(threads, shared.batchCount));
  if (threads <= 1) return DescribeOnThisThread(count, describe, handOver, losses);
  // Declared after what they share, so that on every way out they are told
  // to stop and joined before it goes.
  std::vector<std::jthread> workers;
  workers.reserve(threads);
  try {
    for (unsigned t = 0; t < threads; ++t) workers.emplace_back(Work, std::ref(shared), std::cref(describe));
  } catch (const std::system_error&) {
    // The system gave no more threads: those started do the work.
  }
  if (workers.empty()) return DescribeOnThisThread(count, describe, handOver, losses);
  for (std::size_t number = 0; number < shared.batchCount; ++number) {
    Batch& batch = shared.slots[number % shared.slots.size()];
    {
      std::unique_lock lock(shared.mutex);
      shared.changed.wait(lock, [&] { return batch.number == number || shared.failure; });
      if (shared.failure) std::rethrow_exception(shared.failure);
    }
    HandOverBatch(number, batch, handOver, losses);
    std::lock_guard lock(shared.mutex);
    batch.number = kNoBatch;
    ++shared.handedOver;
    shared.changed.notify_all();
  }
}

}  // namespace kinreach::gedcom
