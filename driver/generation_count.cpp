#include "driver/generation_count.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>

#include "driver/count_progress.h"
#include "driver/report.h"
#include "platform/block_files.h"
#include "platform/line_end.h"
#include "platform/platform.h"
#include "platform/print_form.h"

namespace kinreach::driver {

namespace {

// The first failure of a list file, which stops the count: "Cannot write
// KR05.LST: No space left on device.", the file named without its folder.
class ListFailure {
 public:
  void Note(std::string_view action, int listNumber, std::string_view error) {
    if (text_.empty()) text_ = std::string(action) + " " + ListFileName(listNumber) + ": " + std::string(error) + ".";
  }
  bool Failed() const { return !text_.empty(); }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// A list file goes in and out in blocks of this many bytes, aligned in
// the file.
constexpr std::size_t kBlockBytes = 64 * 1024;

// The lines naming the parents of an individual, each with its line end,
// made the first time the individual is met: in a slot of fixed size that
// is copied whole, a couple of moves, and then counted by its length.
struct ParentSlot {
  // The print form of any 32-bit RIN ("-2147483648 " is the longest) and
  // its line end, twice.
  static constexpr std::size_t kLongestLine = 12 + platform::kLineEnd.size();
  char text[2 * kLongestLine + 1];
  std::uint8_t length;
  std::uint8_t lines;
  bool made;  // all zero: not made yet
};
static_assert(sizeof(ParentSlot) == 32 && std::is_trivial_v<ParentSlot>);

// The parent lines of every RIN from 0 to below the pedigree's parent
// numbers, in a table made zeroed by calloc, which takes a large table's
// pages from the system untouched: the slots of RINs the count never meets
// cost nothing there. A RIN beyond
// the table (a starting individual who is nobody's parent) has a slot of
// its own, made again each time.
class ParentLines {
 public:
  explicit ParentLines(ancestry::Pedigree& pedigree)
      : pedigree_(pedigree),
        size_(pedigree.ParentNumbers()),
        slots_(static_cast<ParentSlot*>(std::calloc(size_, sizeof(ParentSlot)))) {
    if (!slots_) throw std::bad_alloc();
  }

  const ParentSlot& Of(std::uint32_t rin) {
    if (rin >= size_) return Make(static_cast<ancestry::Individual>(rin), other_);
    ParentSlot& slot = slots_.get()[rin];
    return slot.made ? slot : Make(static_cast<ancestry::Individual>(rin), slot);
  }

 private:
  struct Free {
    void operator()(ParentSlot* slots) const { std::free(slots); }
  };

  const ParentSlot& Make(ancestry::Individual rin, ParentSlot& slot) {
    const ancestry::Parents parents = pedigree_.ParentsOf(rin);
    char* at = slot.text;
    for (const ancestry::Individual parent : parents) {
      at = platform::WritePrintForm(parent, at);
      at = std::copy(platform::kLineEnd.begin(), platform::kLineEnd.end(), at);
    }
    slot.length = static_cast<std::uint8_t>(at - slot.text);
    slot.lines = static_cast<std::uint8_t>(parents.count);
    slot.made = true;
    return slot;
  }

  ancestry::Pedigree& pedigree_;
  std::size_t size_;
  std::unique_ptr<ParentSlot, Free> slots_;
  ParentSlot other_{};
};

// The two blocks every list file of a count passes through, made once for
// the count: the one read into, and the one written from, with room past
// its end for a slot copied whole.
struct ListBlocks {
  std::unique_ptr<char[]> in{new char[kBlockBytes]};
  std::unique_ptr<char[]> out{new char[kBlockBytes + sizeof(ParentSlot)]};
};

// One generation list file being written: the parent lines gather in the
// block and go out a whole block at a time. A failure is noted, and the
// count sees it at its next check.
class ListWriter {
 public:
  ListWriter(ListFiles& lists, int listNumber, char* block, ListFailure& failure)
      : listNumber_(listNumber), block_(block), failure_(failure) {
    const std::string path = lists.PathToMake(listNumber);  // before it exists, so that no way out leaves it behind
    if (!file_.Create(path, error_)) Fail("Cannot create");
  }
  void Put(const ParentSlot& slot) {
    if (used_ > kBlockBytes) SendBlock();
    std::memcpy(block_ + used_, slot.text, sizeof slot.text);
    used_ += slot.length;
    count_ += slot.lines;
  }
  void Close() {
    if (!Send(used_) || !file_.Close(error_)) Fail("Cannot write");
  }
  std::int64_t Count() const { return count_; }

 private:
  // Sends the full block out and carries what ran past it to the front.
  void SendBlock() {
    if (!Send(kBlockBytes)) Fail("Cannot write");
    used_ -= kBlockBytes;
    std::memcpy(block_, block_ + kBlockBytes, used_);
  }
  bool Send(std::size_t size) { return failure_.Failed() || file_.Write(block_, size, error_); }
  void Fail(std::string_view action) { failure_.Note(action, listNumber_, error_); }

  int listNumber_;
  char* block_;
  ListFailure& failure_;
  platform::BlockFileWriter file_;
  std::string error_;
  std::size_t used_ = 0;
  std::int64_t count_ = 0;
};

// One generation list file being read, a block at a time. A file that
// cannot be read ends as if it ended there, its failure noted.
class ListReader {
 public:
  ListReader(const ListFiles& lists, int listNumber, char* block, ListFailure& failure)
      : listNumber_(listNumber), block_(block), failure_(failure) {
    if (!file_.Open(lists.LinuxPath(listNumber), error_)) failure_.Note("Cannot open", listNumber_, error_);
  }
  // The next bytes of the file, none at its end or on a failure.
  std::string_view Next() {
    std::size_t got = 0;
    if (failure_.Failed() || file_.AtEnd()) return {};
    if (!file_.Read(block_, kBlockBytes, got, error_)) failure_.Note("Cannot read", listNumber_, error_);
    return {block_, got};
  }

 private:
  int listNumber_;
  char* block_;
  ListFailure& failure_;
  platform::BlockFileReader file_;
  std::string error_;
};

// Where the reading of a list file stands: the digits of the line being
// read so far, which carry over from one block to the next, and the lines
// read.
struct ListPosition {
  std::uint32_t rin = 0;
  std::uint64_t read = 0;
};

// Writes the parents of each RIN in the bytes [at, end) of a list file,
// whose lines are the print forms the count wrote, parsing the digits as
// they go by; stops at the end of the bytes, or once `stopAt` lines have
// been read, `at` just after the last line read. True when it stopped
// there.
bool WriteParentsOfLines(const char*& at, const char* end, ListPosition& position, std::uint64_t stopAt,
                         ParentLines& parents, ListWriter& next) {
  std::uint32_t rin = position.rin;
  while (at != end) {
    const char byte = *at++;
    const unsigned digit = static_cast<unsigned>(static_cast<unsigned char>(byte)) - '0';
    if (digit < 10) {
      rin = rin * 10 + digit;
    } else if (byte == '\n') {
      next.Put(parents.Of(rin));
      rin = 0;
      if (++position.read == stopAt) break;
    }
  }
  position.rin = rin;
  return position.read == stopAt;
}

// Reads list file n - 1 and writes the parents of its individuals into list
// file n; gives the number of lines written, or -1 when the user abandons
// the count or a list file fails it.
std::int64_t NextGeneration(ParentLines& parents, ListBlocks& blocks, ListFiles& lists, int listNumber,
                            CountProgress& progress, ListFailure& failure) {
  ListReader previous(lists, listNumber - 1, blocks.in.get(), failure);
  ListWriter next(lists, listNumber, blocks.out.get(), failure);
  if (failure.Failed() || !progress.Go(listNumber, 0)) return -1;  // a generation of a few lines costs its files
  ListPosition position;
  std::uint64_t checkAt = CountProgress::kLinesPerCheck;
  for (std::string_view bytes = previous.Next(); !bytes.empty(); bytes = previous.Next()) {
    const char* at = bytes.data();
    for (; WriteParentsOfLines(at, bytes.data() + bytes.size(), position, checkAt, parents, next);
         checkAt += CountProgress::kLinesPerCheck) {
      if (failure.Failed() || !progress.Go(listNumber, position.read)) return -1;
    }
  }
  next.Close();
  return failure.Failed() ? -1 : next.Count();
}

}  // namespace

CountOutcome CountGenerations(const ListFolder& folder, ancestry::Pedigree& pedigree, const ancestry::CountPlan& plan,
                              ReportEcho& echo) {
  CountOutcome outcome{ReportEnd::Counted, ListFiles(folder), {}};
  ListFiles& lists = outcome.listFiles;
  const ancestry::Parents parents = pedigree.ParentsOf(plan.start);
  if (parents.count == 0) {
    WriteNoParentsLine(plan.start, echo);
    outcome.end = ReportEnd::NoParents;
    return outcome;
  }

  CountProgress progress(plan);
  ParentLines parentsOf(pedigree);
  ListBlocks blocks;
  ancestry::PowersOfTwo powers;
  ListFailure failure;
  int listNumber = 1;
  {
    ListWriter first(lists, listNumber, blocks.out.get(), failure);
    first.Put(parentsOf.Of(static_cast<std::uint32_t>(plan.start)));
    first.Close();
    if (!failure.Failed()) WriteGenerationLine(listNumber + 1, first.Count(), listNumber, powers, echo);
  }
  while (true) {
    ++listNumber;
    const std::int64_t ancestorCount =
        failure.Failed() ? -1 : NextGeneration(parentsOf, blocks, lists, listNumber, progress, failure);
    progress.Clear();
    if (ancestorCount < 0) {
      lists.Delete();
      echo.End();
      outcome.end = failure.Failed() ? ReportEnd::Failed : ReportEnd::Abandoned;
      outcome.failure = failure.Text();
      return outcome;
    }
    if (ancestorCount == 0) break;
    WriteGenerationLine(listNumber + 1, ancestorCount, listNumber, powers, echo);
  }
  WriteClosingLines(listNumber, echo);
  return outcome;
}

}  // namespace kinreach::driver
