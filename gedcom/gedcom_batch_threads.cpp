#include "gedcom/gedcom_batch_threads.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <stop_token>
#include <system_error>
#include <thread>
#include <vector>

namespace kinreach::gedcom {
namespace {

// Batches in flight for each worker: one being made while one waits.
constexpr std::size_t kBatchesPerWorker = 2;
// The most threads a pass runs on; more gain nothing while the calling
// thread takes the batches on its own.
constexpr unsigned kMostThreads = 8;
// Fewer records than this are taken on the calling thread alone: below
// it, threads no longer save a clear part of an import's time.
constexpr std::size_t kFewestForThreads = 1024;

constexpr std::size_t kNotMade = SIZE_MAX;

// What the workers and the calling thread share, under `mutex`.
struct Shared {
  Shared(std::size_t batchCount, std::size_t slotCount) : batches(batchCount), made(slotCount, kNotMade) {}

  const std::size_t batches;
  std::mutex mutex;
  std::condition_variable_any slotFree;  // for the workers: a batch taken, or a failure
  std::condition_variable_any batchMade;  // for the calling thread: a batch made, or a failure
  std::size_t next = 0;        // the next batch a worker makes
  std::size_t taken = 0;       // the batches the calling thread has taken
  std::vector<std::size_t> made;  // made[s]: the batch made in slot s, ready to take
  bool failed = false;         // a worker's `make` has thrown
};

// A worker makes the next batch once its slot is free, until none is left,
// a worker has failed, or it is told to stop.
void Work(std::stop_token stop, Shared& shared, const BatchWork& make) {
  const std::size_t slots = shared.made.size();
  std::unique_lock lock(shared.mutex);
  while (true) {
    shared.slotFree.wait(lock, stop, [&] {
      return shared.failed || shared.next == shared.batches || shared.next < shared.taken + slots;
    });
    if (stop.stop_requested() || shared.failed || shared.next == shared.batches) return;
    const std::size_t batch = shared.next++;
    lock.unlock();
    try {
      make(batch, batch % slots);
    } catch (...) {
      lock.lock();
      shared.failed = true;
      shared.slotFree.notify_all();
      shared.batchMade.notify_all();
      return;
    }
    lock.lock();
    shared.made[batch % slots] = batch;
    shared.batchMade.notify_all();
  }
}

// Makes and takes batches from `first` on the calling thread, each in the
// slot of its number among `slots`.
void OnThisThread(std::size_t first, std::size_t batches, std::size_t slots, const BatchWork& make,
                  const BatchWork& take) {
  for (std::size_t batch = first; batch < batches; ++batch) {
    make(batch, batch % slots);
    take(batch, batch % slots);
  }
}

}  // namespace

unsigned ThreadsForRecords(std::size_t records) {
  if (records < kFewestForThreads) return 1;
  return std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads);
}

std::size_t SlotsForThreads(unsigned threads) { return threads <= 1 ? 1 : kBatchesPerWorker * threads; }

void BatchesInOrder(std::size_t batches, unsigned threads, const BatchWork& make, const BatchWork& take) {
  if (threads <= 1 || batches <= 1) return OnThisThread(0, batches, 1, make, take);
  Shared shared(batches, SlotsForThreads(threads));
  const std::size_t slots = shared.made.size();
  // Declared after what they share, so that on every way out they are told
  // to stop and joined before it goes.
  std::vector<std::jthread> workers;
  workers.reserve(threads);
  try {
    for (unsigned t = 0; t < threads && t < batches; ++t) workers.emplace_back(Work, std::ref(shared), std::cref(make));
  } catch (const std::system_error&) {
    // The system gave no more threads: those started do the work.
  }
  std::size_t batch = 0;
  for (; batch < batches && !workers.empty(); ++batch) {
    const std::size_t slot = batch % slots;
    {
      std::unique_lock lock(shared.mutex);
      shared.batchMade.wait(lock, [&] { return shared.made[slot] == batch || shared.failed; });
      if (shared.failed) break;
    }
    take(batch, slot);
    std::lock_guard lock(shared.mutex);
    shared.made[slot] = kNotMade;
    ++shared.taken;
    shared.slotFree.notify_one();
  }
  // No thread could be started, or a worker failed, most often for want of
  // memory of its own (a thread's heap is apart from the calling thread's):
  // the workers are joined, and the calling thread makes the rest alone.
  workers.clear();
  OnThisThread(batch, batches, slots, make, take);
}

}  // namespace kinreach::gedcom
