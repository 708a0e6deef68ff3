// A pass of the import over a file's records on several threads at once,
// taken in file order: the records go in batches, each made by whichever
// worker is free into a slot of its own, and the calling thread takes the
// batches one after the other as they are ready. A slot is used again once
// its batch is taken, so only a few batches are in flight whatever the
// file's size.
#pragma once

#include <cstddef>
#include <functional>

namespace kinreach::gedcom {

// Called with a batch's number and its slot's: `make` on a worker, where it
// may read what the pass shares but never change it, `take` on the calling
// thread, in the order of the batches.
using BatchWork = std::function<void(std::size_t batch, std::size_t slot)>;

// The number of threads a pass over `records` runs on when none is asked
// for: one for a file too small to pay for more, otherwise as many as the
// machine has, up to a few.
unsigned ThreadsForRecords(std::size_t records);

// How many slots a pass on `threads` threads fills: the batches in flight.
std::size_t SlotsForThreads(unsigned threads);

// Makes and takes batches 0 to `batches` - 1, batch n in slot n % the
// slots for `threads`: on the calling thread alone, each made and taken in
// turn, when `threads` is 1 or there is one batch; otherwise on up to
// `threads` workers. An exception thrown by `make` on a worker stops the
// workers, and the calling thread makes the batches from the first not yet
// taken on its own. An exception thrown by `make` or `take` on the calling
// thread stops every worker; all are joined, and it is thrown on from here.
void BatchesInOrder(std::size_t batches, unsigned threads, const BatchWork& make, const BatchWork& take);

}  // namespace kinreach::gedcom
