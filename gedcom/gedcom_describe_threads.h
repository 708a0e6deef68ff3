// The individuals of an import described by several threads at once and
// handed over in file order (gedcom_batch_threads.h): each batch of records
// is read and described by a worker, the batch's losses going to a report
// of its own; the calling thread hands over each individual and appends
// each batch's losses to the import's report. So whatever the number of
// threads, the hand-over and the report are what one thread makes.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "gedcom/gedcom_individual.h"
#include "gedcom/gedcom_lines.h"
#include "gedcom/gedcom_losses.h"

namespace kinreach::gedcom {

// One individual's description as a worker made it.
struct DescribedIndividual {
  IndividualFields fields;
  std::string xref;  // as the outputs write it
};

// Describes individual `person` (its place among the file's individuals)
// into `described`, its losses added to `losses`. `lines` is room for the
// record's lines, used again from record to record of a batch. Called on a
// worker thread: it may read what the import shares, never change it.
using DescribeRecord =
    std::function<void(std::size_t person, GedcomFile& lines, LossReport& losses, DescribedIndividual& described)>;
// Takes individual `person`'s description, on the calling thread, in file
// order.
using HandOverRecord = std::function<void(std::size_t person, DescribedIndividual& described)>;

// The number of threads an import of `individuals` describes them on when
// none is asked for, as for any pass over so many records
// (gedcom_batch_threads.h).
unsigned DescribeThreadsFor(std::size_t individuals);

// Describes individuals 0 to `count` - 1 on `threads` threads (the calling
// thread alone for 1) and hands each over in file order, each batch's
// losses appended to `losses` after its individuals are handed over. A
// worker's failure is made good on the calling thread, which describes the
// rest alone; an exception there, from `describe` or `handOver`, stops and
// joins every worker and is thrown on from here.
void DescribeInFileOrder(std::size_t count, unsigned threads, const DescribeRecord& describe,
                         const HandOverRecord& handOver, LossReport& losses);

}  // namespace kinreach::gedcom
