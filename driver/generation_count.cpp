#include "driver/generation_count.h"

#include <array>
#include <vector>

#include "driver/report.h"
#include "paf/marriage_file.h"
#include "platform/decimal_number.h"
#include "platform/platform.h"
#include "platform/print_form.h"
#include "platform/removal_on_exit.h"

namespace kinreach::driver {
namespace {

// The parents of one individual, first partner first.
struct Parents {
  std::array<paf::Rin, 2> rins{};
  int count = 0;
};

// A deleted individual, or one without a parents' marriage, has none; the
// marriage record is read only when there is one to read.
Parents ParentsOf(paf::Database& database, paf::Rin highestRin, const paf::IndividualRecord& individual,
                  paf::MarriageRecord& marriage) {
  Parents parents;
  if (individual.IsDeleted() || individual.parentMarriage == 0) return parents;
  paf::ReadMarriage(database, individual.parentMarriage, marriage);
  for (const std::int16_t partner : {marriage.firstPartner, marriage.secondPartner}) {
    if (IsParent(partner, highestRin)) parents.rins[static_cast<std::size_t>(parents.count++)] = partner;
  }
  return parents;
}

// One generation list file being written.
class ListWriter {
 public:
  ListWriter(std::string_view directory, int listNumber)
      : name_(std::string(directory) + ListFileName(listNumber)) {
    platform::RemoveOnExit(name_);  // before it exists, so that no way out leaves it behind
    std::string error;
    if (!file_.Create(name_, error)) platform::FatalFileFailure("Cannot create", name_, error);
  }
  void Write(paf::Rin rin) {
    std::string error;
    if (!file_.WriteLine(platform::PrintForm(rin), error)) platform::FatalFileFailure("Cannot write", name_, error);
    ++count_;
  }
  void Close() {
    std::string error;
    if (!file_.Close(error)) platform::FatalFileFailure("Cannot write", name_, error);
  }
  std::int64_t Count() const { return count_; }

 private:
  std::string name_;
  platform::TextFileWriter file_;
  std::int64_t count_ = 0;
};

// One generation list file being read: a whole number per line, blanks
// around it skipped.
class ListReader {
 public:
  ListReader(std::string_view directory, int listNumber)
      : name_(std::string(directory) + ListFileName(listNumber)) {
    std::string error;
    if (!file_.Open(name_, error)) platform::FatalFileFailure("Cannot open", name_, error);
  }
  bool Next(paf::Rin& rin) {
    std::string error;
    if (!file_.ReadLine(line_, error)) {
      if (!error.empty()) platform::FatalFileFailure("Cannot read", name_, error);
      return false;
    }
    rin = ParseRin(line_);
    return true;
  }

 private:
  // A number past 32 bits names nobody: it reads as 0.
  static paf::Rin ParseRin(const std::string& line) {
    const platform::DecimalNumber number = platform::ReadDecimal(line);
    if (number.magnitude > INT32_MAX) return 0;
    return static_cast<paf::Rin>(number.Value());
  }

  std::string name_;
  platform::TextFileReader file_;
  std::string line_;
};

// Reads list file n - 1 and writes the parents of its individuals into list
// file n; gives the number of lines written.
std::int64_t NextGeneration(paf::Database& database, paf::Rin highestRin, int listNumber,
                            paf::IndividualRecord& record, paf::MarriageRecord& marriage) {
  ListReader previous(database.Directory(), listNumber - 1);
  ListWriter next(database.Directory(), listNumber);
  paf::Rin rin = 0;
  while (previous.Next(rin)) {
    paf::ReadIndividual(database, rin, record);
    const Parents parents = ParentsOf(database, highestRin, record, marriage);
    for (int i = 0; i < parents.count; ++i) next.Write(parents.rins[static_cast<std::size_t>(i)]);
  }
  next.Close();
  return next.Count();
}

void DeleteListFiles(std::string_view directory) {
  platform::DeleteMatching(directory, kListFilePattern);
  platform::ForgetRemovals();
}

// Partner values are 16-bit, so every ancestor's RIN lies below this.
constexpr std::size_t kRinsOfParents = 32768;

}  // namespace

std::string ListFileName(int listNumber) { return "KR0" + std::to_string(listNumber) + ".LST"; }

paf::Rin FindAncestryLoop(paf::Database& database, paf::Rin highestRin, paf::Rin startRin) {
  enum class Mark : std::uint8_t { Unseen, OnPath, Done };
  struct Step {
    paf::Rin rin;
    Parents parents;
    int next = 0;
  };
  const paf::DatabaseOperation loopCheck(database);
  std::vector<Mark> marks(kRinsOfParents, Mark::Unseen);
  paf::IndividualRecord individual;
  paf::MarriageRecord marriage;
  auto visit = [&](paf::Rin rin) {
    if (rin >= 0 && static_cast<std::size_t>(rin) < marks.size()) marks[static_cast<std::size_t>(rin)] = Mark::OnPath;
    paf::ReadIndividual(database, rin, individual);
    return Step{rin, ParentsOf(database, highestRin, individual, marriage)};
  };

  std::vector<Step> path{visit(startRin)};
  while (!path.empty()) {
    Step& step = path.back();
    if (step.next == step.parents.count) {
      if (step.rin >= 0 && static_cast<std::size_t>(step.rin) < marks.size()) {
        marks[static_cast<std::size_t>(step.rin)] = Mark::Done;
      }
      path.pop_back();
      continue;
    }
    const paf::Rin parent = step.parents.rins[static_cast<std::size_t>(step.next++)];
    const Mark mark = marks[static_cast<std::size_t>(parent)];
    if (mark == Mark::OnPath) return parent;
    if (mark == Mark::Unseen) path.push_back(visit(parent));
  }
  return 0;
}

void CountGenerations(paf::Database& database, paf::Rin highestRin, paf::Rin startRin,
                      paf::IndividualRecord& record, std::int16_t outputDestination,
                      platform::TextFileWriter& reportFile) {
  const paf::DatabaseOperation count(database);
  const std::string& directory = database.Directory();
  paf::MarriageRecord marriage;
  const Parents parents = ParentsOf(database, highestRin, record, marriage);
  if (parents.count == 0) {
    WriteNoParentsLine(startRin, outputDestination, reportFile);
    DeleteListFiles(directory);
    return;
  }

  int listNumber = 1;
  {
    ListWriter first(directory, listNumber);
    for (int i = 0; i < parents.count; ++i) first.Write(parents.rins[static_cast<std::size_t>(i)]);
    first.Close();
    WriteGenerationLine(listNumber + 1, first.Count(), listNumber, outputDestination, reportFile);
  }
  while (true) {
    ++listNumber;
    const std::int64_t ancestorCount = NextGeneration(database, highestRin, listNumber, record, marriage);
    if (ancestorCount == 0) break;
    WriteGenerationLine(listNumber + 1, ancestorCount, listNumber, outputDestination, reportFile);
  }
  WriteClosingLines(listNumber, outputDestination, reportFile);
  DeleteListFiles(directory);
}

}  // namespace kinreach::driver
