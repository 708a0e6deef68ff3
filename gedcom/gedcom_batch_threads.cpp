#include "gedcom/gedcom_batch_threads.h"

#include <algorithm>
#include <utility>

namespace kinreach::gedcom {
namespace {

// The most workers a pass runs on; more gain nothing while the calling
// thread takes the batches on its own.
constexpr unsigned kMostWorkers = 8;
// A smaller text is read on the calling thread alone: below it, the
// workers' start and the memory of the batches made ahead cost about what
// they save (a file of 2 333 individuals with only names, sexes and
// families, 255 KB, takes as long on one thread as on 8).
constexpr std::size_t kFewestBytesForWorkers = 384 * 1024;
// A worker for each so many bytes of the text, up to the most: the workers
// need only keep ahead of the calling thread, and each one more slows its
// reading of the file, the more so the busier the machine (royal92, 591 KB,
// runs on 6: as a process, 0.3 to 0.9 ms sooner than on 3 at a load of 4,
// and as soon as on 8).
constexpr std::size_t kBytesForAWorker = 96 * 1024;

}  // namespace

unsigned WorkersForBytes(std::size_t bytes) {
  if (bytes < kFewestBytesForWorkers) return 0;
  const auto byBytes = static_cast<unsigned>(std::min<std::size_t>(bytes / kBytesForAWorker, kMostWorkers));
  return std::clamp(std::thread::hardware_concurrency(), 1u, byBytes);
}

BatchPipeline::BatchPipeline(unsigned workers, std::size_t slots, BatchWork make, BatchWork release)
    : make_(std::move(make)),
      release_(std::move(release)),
      made_(std::max<std::size_t>(slots, 1), kNotMade),
      workers_(workers) {
  if (!workers_.empty()) StartWorker(0);
}

BatchPipeline::~BatchPipeline() { StopAndJoin(); }

// When the system gives no thread, those started do the work, or the
// calling thread alone.
void BatchPipeline::StartWorker(std::size_t worker) noexcept {
  try {
    workers_[worker] = std::thread(&BatchPipeline::Work, this, worker);
  } catch (...) {
  }
}

void BatchPipeline::StopAndJoin() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  workWaits_.notify_all();
  for (std::thread& worker : workers_) {
    if (worker.joinable()) worker.join();
  }
}

void BatchPipeline::Offer(std::size_t batches) {
  {
    std::lock_guard lock(mutex_);
    offered_ = batches;
  }
  workWaits_.notify_one();
}

// The first worker starts the others, so that the calling thread reads on
// while they are made.
void BatchPipeline::StartOthers() {
  for (std::size_t worker = 1; worker < workers_.size(); ++worker) {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
    }
    StartWorker(worker);
  }
}

// A worker makes the next batch once it is offered and its slot is free,
// until every batch is begun, it is told to stop, or a worker has failed;
// so once the last batch is begun, the workers are soon done and their
// joining costs the calling thread nothing.
void BatchPipeline::Work(std::size_t worker) {
  if (worker == 0) StartOthers();
  std::unique_lock lock(mutex_);
  while (true) {
    workWaits_.wait(lock, [&] { return stopping_ || failed_ || AllBegun() || CanMake(); });
    if (stopping_ || failed_) return;
    if (AllBegun()) {
      if (worker == 0 && release_) ReleaseTaken(lock);
      return;
    }
    const std::size_t batch = Begin();
    lock.unlock();
    try {
      make_(batch, batch % made_.size());
    } catch (...) {
      lock.lock();
      failed_ = true;
      workWaits_.notify_all();
      batchMade_.notify_all();
      return;
    }
    lock.lock();
    made_[batch % made_.size()] = batch;
    batchMade_.notify_one();
  }
}

// The next batch, begun under the lock; once it is the last, the idle
// workers are told, so that they end.
std::size_t BatchPipeline::Begin() {
  const std::size_t batch = next_++;
  if (AllBegun()) workWaits_.notify_all();
  return batch;
}

// The first worker, once every batch is begun, releases each batch taken
// whose slot no later batch uses, until all are released, it is told to
// stop, or a worker has failed.
void BatchPipeline::ReleaseTaken(std::unique_lock<std::mutex>& lock) {
  while (true) {
    workWaits_.wait(lock, [&] { return stopping_ || failed_ || released_ == offered_ || released_ < taken_; });
    if (stopping_ || failed_ || released_ == offered_) return;
    const std::size_t batch = released_++;
    lock.unlock();
    release_(batch, batch % made_.size());
    lock.lock();
  }
}

// Waits until `batch` is made, making meanwhile on this thread the next
// batch no worker has begun, which may be that one: a worker behind makes
// the calling thread wait no longer than a batch of its own. False once a
// worker has failed.
bool BatchPipeline::MadeHelping(std::size_t batch) {
  const std::size_t slot = batch % made_.size();
  std::unique_lock lock(mutex_);
  while (true) {
    batchMade_.wait(lock, [&] { return made_[slot] == batch || failed_ || CanMake(); });
    if (failed_) return false;
    if (made_[slot] == batch) return true;
    const std::size_t helped = Begin();
    lock.unlock();
    make_(helped, helped % made_.size());
    lock.lock();
    made_[helped % made_.size()] = helped;
  }
}

void BatchPipeline::TakeInOrder(std::size_t batches, const BatchWork& take) {
  {
    std::lock_guard lock(mutex_);
    offered_ = batches;
    allOffered_ = true;
    released_ = batches > made_.size() ? batches - made_.size() : 0;
  }
  workWaits_.notify_all();
  const std::size_t slots = made_.size();
  std::size_t batch = 0;
  for (; batch < batches; ++batch) {
    const std::size_t slot = batch % slots;
    if (!MadeHelping(batch)) break;
    take(batch, slot);
    {
      std::lock_guard lock(mutex_);
      made_[slot] = kNotMade;
      ++taken_;
    }
    // A worker may wait for the slot, and the first for the batch to release.
    workWaits_.notify_all();
  }
  if (batch == batches) return;
  // A worker failed, most often for want of memory of its own (a thread's
  // heap is apart from the calling thread's): the workers are joined, and
  // the calling thread makes the rest alone, taking as they are those
  // made already.
  StopAndJoin();
  for (; batch < batches; ++batch) {
    const std::size_t slot = batch % slots;
    if (made_[slot] != batch) make_(batch, slot);
    take(batch, slot);
  }
}

}  // namespace kinreach::gedcom
