// A pass of the import over a file's records on several threads at once,
// taken in file order. The calling thread finds the records and offers
// them in batches as it goes; whichever worker is free makes the next
// batch into a slot of its own, while the calling thread reads on; once
// all are offered, the calling thread takes the batches one after the
// other as they are ready. A slot is used again once its batch is taken,
// so the batches made ahead of the taking are at most the slots, whatever
// the file's size.
//
// The calling thread starts one worker, as the pass begins, and that worker
// starts the others: the calling thread waits for one thread to be made,
// and the workers are ready by the time the first batches are offered.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kinreach::gedcom {

// Called with a batch's number and its slot's: `make` on a worker, where it
// may read what the pass shares but never change it, `take` on the calling
// thread, in the order of the batches. A batch is made only once offered,
// and its slot is free by then.
using BatchWork = std::function<void(std::size_t batch, std::size_t slot)>;

// The number of workers a pass over a text of `bytes` runs on at most when
// none is asked for: none for a file too small to pay for a thread,
// otherwise one for so many bytes, up to as many as the machine has and at
// most a few.
unsigned WorkersForBytes(std::size_t bytes);

class BatchPipeline {
 public:
  // Up to `workers` workers making batches into `slots` slots; with none,
  // the calling thread makes each batch as it takes it. The first worker
  // is started here. `release`, when given, is called on the first worker
  // with each batch taken whose slot no later batch uses, so that what it
  // holds is given back off the calling thread; a batch not released by
  // the time the pipeline goes is left as it is.
  BatchPipeline(unsigned workers, std::size_t slots, BatchWork make, BatchWork release = {});
  // Every worker told to stop and joined, each after the batch it is
  // making.
  ~BatchPipeline();
  BatchPipeline(const BatchPipeline&) = delete;
  BatchPipeline& operator=(const BatchPipeline&) = delete;

  // Batches 0 to `batches` - 1 may be made: their input is written.
  void Offer(std::size_t batches);

  // Takes batches 0 to `batches` - 1 (all offered now) in order; while it
  // waits for one, it makes here the next that no worker has begun. An
  // exception thrown by `make` on a worker stops the workers, and the
  // calling thread makes the batches not yet made on its own. An exception
  // thrown by `make` or `take` here is thrown on from here, and the
  // destructor stops and joins the workers. Called once.
  void TakeInOrder(std::size_t batches, const BatchWork& take);

 private:
  static constexpr std::size_t kNotMade = static_cast<std::size_t>(-1);

  void Work(std::size_t worker);
  void StartOthers();
  void StartWorker(std::size_t worker) noexcept;
  bool CanMake() const { return next_ < offered_ && next_ < taken_ + made_.size(); }
  // Every batch is begun, and no more will be offered.
  bool AllBegun() const { return allOffered_ && next_ == offered_; }
  void StopAndJoin();
  bool MadeHelping(std::size_t batch);
  void ReleaseTaken(std::unique_lock<std::mutex>& lock);
  std::size_t Begin();

  const BatchWork make_;
  const BatchWork release_;
  std::mutex mutex_;
  std::condition_variable workWaits_;   // for the workers: a batch offered, a slot free, or a stop
  std::condition_variable batchMade_;   // for the calling thread: a batch made, or a failure
  std::size_t offered_ = 0;             // batches with their input written
  bool allOffered_ = false;             // the calling thread takes them now
  std::size_t next_ = 0;                // the next batch to begin
  std::size_t taken_ = 0;               // the batches the calling thread has taken
  std::size_t released_ = 0;            // once all are offered: the next batch to release
  std::vector<std::size_t> made_;       // made_[s]: the batch made in slot s, ready to take
  bool failed_ = false;                 // a worker's `make` has thrown
  bool stopping_ = false;
  // Each worker's thread is written once: the first's by the calling
  // thread, the others' by the first worker. So once the first is joined,
  // the others are written, or never will be.
  std::vector<std::thread> workers_;
};

}  // namespace kinreach::gedcom
