// The individuals of an import described by several threads at once while
// the calling thread still reads the file, and handed over in file order
// once it has (gedcom_batch_threads.h). The calling thread tells where each
// individual's record stands as it finds it; each batch of records is read
// again and described by a worker, the batch's losses going to a report of
// its own. Once the whole file is read, the calling thread hands over each
// individual and appends each batch's losses to the import's report. So
// whatever the number of threads, the hand-over and the report are what
// one thread makes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "gedcom/gedcom_batch_threads.h"
#include "gedcom/gedcom_individual.h"
#include "gedcom/gedcom_lines.h"
#include "gedcom/gedcom_losses.h"

namespace kinreach::gedcom {

// One individual's description as a worker made it.
struct DescribedIndividual {
  IndividualFields fields;
  std::string xref;  // as the outputs write it
};

// Where an individual's record stands in the file's text.
struct RecordSpan {
  std::uint32_t begin = 0;
  std::uint32_t end = 0;
  std::int32_t firstLine = 0;  // its level-0 line's number in the file
};

// Describes individual `person` (its place among the file's individuals),
// whose record stands at `record`, into `described`, its losses added to
// `losses`. `lines` is room for the record's lines, used again from record
// to record of a batch. Called on a worker thread: it may read what the
// import shares, never change it.
using DescribeRecord = std::function<void(std::size_t person, RecordSpan record, GedcomFile& lines, LossReport& losses,
                                          DescribedIndividual& described)>;
// Takes individual `person`'s description, on the calling thread, in file
// order.
using HandOverRecord = std::function<void(std::size_t person, DescribedIndividual& described)>;

// The number of threads an import of a text of `bytes` describes its
// individuals on when none is asked for: 1, the calling thread alone, for
// a file too small to pay for more (gedcom_batch_threads.h).
unsigned DescribeThreadsFor(std::size_t bytes);

class IndividualDescriber {
 public:
  // On `threads` threads, the calling thread alone for 1; the first worker
  // is started here. Each batch's report keeps the detail of each loss
  // when `lossDetails`, and otherwise only the counts.
  IndividualDescriber(unsigned threads, DescribeRecord describe, bool lossDetails = true);

  // The next individual's record, in file order.
  void Found(RecordSpan record);

  // Once every individual is found: hands each over in file order, each
  // batch's losses appended to `losses` after its individuals are handed
  // over. A worker's failure is made good on the calling thread, which
  // describes the rest alone; an exception there, from `describe` or
  // `handOver`, is thrown on from here, and every worker is stopped and
  // joined when the describer goes. Called once.
  void HandOver(const HandOverRecord& handOver, LossReport& losses);

 private:
  struct Batch {
    std::vector<RecordSpan> records;
    GedcomFile lines;  // room for each record's lines in turn
    std::vector<DescribedIndividual> individuals;
    LossReport losses;
  };

  void Make(std::size_t batch, std::size_t slot);
  void OfferFound();

  const DescribeRecord describe_;
  const bool lossDetails_;  // each batch's report keeps the detail of each loss
  std::vector<Batch> slots_;
  std::mutex foundMutex_;
  std::vector<RecordSpan> found_;    // under foundMutex_: the records of the batches offered
  std::vector<RecordSpan> finding_;  // the records found since the last batch was offered
  std::size_t offered_ = 0;          // batches offered
  // Last, so that it is stopped and joined before what it works on goes.
  BatchPipeline pipeline_;
};

}  // namespace kinreach::gedcom
