#include "driver/generation_count.h"

#include <array>
#include <cstring>
#include <vector>

#include "driver/count_progress.h"
#include "driver/report.h"
#include "platform/decimal_number.h"
#include "platform/dos_files.h"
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

// One generation list file being written, a line straight into its buffer.
// A failure is noted, and the count sees it at its next check.
class ListWriter {
 public:
  ListWriter(ListFiles& lists, int listNumber, ListFailure& failure) : listNumber_(listNumber), failure_(failure) {
    const std::string path = lists.PathToMake(listNumber);  // before it exists, so that no way out leaves it behind
    if (!file_.CreateAtPath(path, lists.DosName(listNumber), error_)) Fail("Cannot create");
  }
  void Write(paf::Rin rin) {
    if (!file_.WritePrintFormLine(rin, error_)) Fail("Cannot write");
    ++count_;
  }
  // `lineCount` lines joined by their line ends, the last one's to come.
  void WriteLines(std::string_view lines, int lineCount) {
    if (!file_.WriteJoinedAsciiLines(lines, error_)) Fail("Cannot write");
    count_ += lineCount;
  }
  void Close() {
    if (!file_.Close(error_)) Fail("Cannot write");
  }
  std::int64_t Count() const { return count_; }

 private:
  void Fail(std::string_view action) { failure_.Note(action, listNumber_, error_); }

  int listNumber_;
  ListFailure& failure_;
  platform::TextFileWriter file_;
  std::string error_;
  std::int64_t count_ = 0;
};

// One generation list file being read, each line in place: a whole number
// per line, blanks around it skipped. A file that cannot be read ends as if
// it ended there, its failure noted.
class ListReader {
 public:
  ListReader(const ListFiles& lists, int listNumber, ListFailure& failure)
      : listNumber_(listNumber), failure_(failure) {
    if (!file_.OpenWrittenAtPath(lists.LinuxPath(listNumber), error_)) failure_.Note("Cannot open", listNumber_, error_);
  }
  bool Next(paf::Rin& rin) {
    std::string_view line;
    if (!file_.ReadLineInPlace(line, error_)) {  // a file not opened gives an error too; its opening's is kept
      if (!error_.empty()) failure_.Note("Cannot read", listNumber_, error_);
      return false;
    }
    rin = ParseRin(line);
    return true;
  }

 private:
  // A number past 32 bits names nobody: it reads as 0.
  static paf::Rin ParseRin(std::string_view line) {
    const platform::DecimalNumber number = platform::ReadDecimal(line);
    if (number.magnitude > INT32_MAX) return 0;
    return static_cast<paf::Rin>(number.Value());
  }

  int listNumber_;
  ListFailure& failure_;
  platform::TextFileReader file_;
  std::string error_;
};

void WriteParents(const ancestry::Parents& parents, ListWriter& list) {
  for (const ancestry::Individual parent : parents) list.Write(parent);
}

// The list lines that name the parents of each individual, made once per
// count from the pedigree: the print forms of both parents joined by a line
// end, so that the two lines go into the list file as one short write; at
// most 16 bytes.
class ParentLines {
 public:
  explicit ParentLines(ancestry::Pedigree& pedigree) : pedigree_(pedigree), texts_(pedigree.ParentNumbers()) {}

  void Write(paf::Rin rin, ListWriter& list) {
    const auto index = static_cast<std::size_t>(rin);
    if (index >= texts_.size()) return WriteParents(pedigree_.ParentsOf(rin), list);
    Lines& lines = texts_[index];
    if (lines.count < 0) Make(rin, lines);
    if (lines.count > 0) list.WriteLines(std::string_view(lines.text.data(), lines.length), lines.count);
  }

 private:
  struct Lines {
    std::int8_t count = -1;  // -1: not made yet
    std::uint8_t length = 0;
    std::array<char, 2 * platform::kPrintFormLongest> text{};
  };

  void Make(paf::Rin rin, Lines& lines) {
    const ancestry::Parents parents = pedigree_.ParentsOf(rin);
    std::string text;
    for (const ancestry::Individual parent : parents) {
      if (!text.empty()) text += platform::kLineEnd;
      text += platform::PrintForm(parent);
    }
    std::memcpy(lines.text.data(), text.data(), text.size());
    lines.length = static_cast<std::uint8_t>(text.size());
    lines.count = static_cast<std::int8_t>(parents.count);
  }

  ancestry::Pedigree& pedigree_;
  std::vector<Lines> texts_;
};

// Reads list file n - 1 and writes the parents of its individuals into list
// file n; gives the number of lines written, or -1 when the user abandons
// the count or a list file fails it.
std::int64_t NextGeneration(ParentLines& parents, ListFiles& lists, int listNumber, CountProgress& progress,
                            ListFailure& failure) {
  ListReader previous(lists, listNumber - 1, failure);
  ListWriter next(lists, listNumber, failure);
  paf::Rin rin = 0;
  std::uint64_t read = 0;
  if (failure.Failed() || !progress.Go(listNumber, read)) return -1;  // a generation of a few lines costs its files
  while (previous.Next(rin)) {
    parents.Write(rin, next);
    if (++read % CountProgress::kLinesPerCheck == 0 && (failure.Failed() || !progress.Go(listNumber, read))) return -1;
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
  ancestry::PowersOfTwo powers;
  ListFailure failure;
  int listNumber = 1;
  {
    ListWriter first(lists, listNumber, failure);
    WriteParents(parents, first);
    first.Close();
    if (!failure.Failed()) WriteGenerationLine(listNumber + 1, first.Count(), listNumber, powers, echo);
  }
  while (true) {
    ++listNumber;
    const std::int64_t ancestorCount =
        failure.Failed() ? -1 : NextGeneration(parentsOf, lists, listNumber, progress, failure);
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
