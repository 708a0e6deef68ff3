#include "dbwriter/database_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <set>
#include <system_error>
#include <unordered_set>

#include "dbwriter/name_tree.h"
#include "dbwriter/place_levels.h"
#include "dbwriter/typed_date.h"
#include "paf/database_switch.h"
#include "paf/file_names.h"
#include "paf/individual_file.h"
#include "paf/marriage_file.h"
#include "paf/name_file.h"
#include "paf/packed_date.h"
#include "paf/record_bytes.h"
#include "platform/folder_lock.h"

namespace kinreach::dbwriter {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Header of the individual file: a blank, the highest RIN as decimal text
// right-aligned in ten characters, zero bytes after.
constexpr auto kHighestRinOffset = static_cast<std::size_t>(paf::kHighestRinOffset);
constexpr auto kHighestRinWidth = static_cast<std::size_t>(paf::kHighestRinWidth);

std::string RinLabel(std::int32_t rin) { return "RIN " + std::to_string(rin) + ": "; }

// The event dates packed and the places split, once per individual.
struct PreparedEvent {
  paf::PackedDate date{};
  PlaceLevels place;
};

struct PreparedIndividual {
  const IndividualSpec* spec = nullptr;
  std::array<PreparedEvent, 4> events;  // birth, christening, death, burial
};

bool PrepareEvent(const EventSpec& event, PreparedEvent& prepared, std::string& error) {
  return ParseTypedDate(event.date, prepared.date, error) && SplitPlace(event.place, prepared.place, error);
}

bool PrepareIndividual(const IndividualSpec& spec, PreparedIndividual& prepared, std::string& error) {
  prepared.spec = &spec;
  bool good = true;
  for (const std::string* name : {&spec.surname, &spec.given1, &spec.given2, &spec.given3, &spec.title}) {
    good = good && CheckNameText(*name, error);
  }
  const std::array<const EventSpec*, 4> events = {&spec.birth, &spec.christening, &spec.death, &spec.burial};
  for (std::size_t i = 0; i < events.size(); ++i) good = good && PrepareEvent(*events[i], prepared.events[i], error);
  if (!good) error = RinLabel(spec.rin) + error;
  return good;
}

bool CheckIndividuals(const std::vector<IndividualSpec>& individuals, std::string& error) {
  std::set<std::int32_t> seen;
  for (const IndividualSpec& individual : individuals) {
    if (individual.rin < 1 || individual.rin > kMaxDescribedRin) {
      error = RinLabel(individual.rin) + "a RIN is from 1 to " + std::to_string(kMaxDescribedRin);
      return false;
    }
    if (!seen.insert(individual.rin).second) {
      error = RinLabel(individual.rin) + "described twice";
      return false;
    }
  }
  return true;
}

bool IsPartnerRin(std::int32_t rin) {
  return rin >= std::numeric_limits<std::int16_t>::min() && rin <= std::numeric_limits<std::int16_t>::max();
}

bool CheckMarriages(const std::vector<MarriageSpec>& marriages, std::string& error) {
  std::set<std::int16_t> seen;
  for (const MarriageSpec& marriage : marriages) {
    const std::string label = "marriage " + std::to_string(marriage.number) + ": ";
    if (marriage.number < 1) {
      error = label + "a marriage number is from 1 to 32767";
      return false;
    }
    if (!seen.insert(marriage.number).second) {
      error = label + "described twice";
      return false;
    }
    if (!IsPartnerRin(marriage.firstPartner) || !IsPartnerRin(marriage.secondPartner)) {
      error = label + "a partner's RIN must fit in 16 bits";
      return false;
    }
  }
  return true;
}

// Every name and place text in record order, individuals in the order
// described, each spelling once, so that the first spelling of a text is
// the one kept.
std::vector<std::string_view> AllTexts(const std::vector<PreparedIndividual>& individuals) {
  std::vector<std::string_view> texts;
  std::unordered_set<std::string_view> seen;
  const auto add = [&](std::string_view text) {
    if (seen.insert(text).second) texts.push_back(text);
  };
  for (const PreparedIndividual& individual : individuals) {
    const IndividualSpec& spec = *individual.spec;
    for (const std::string* text : {&spec.surname, &spec.given1, &spec.given2, &spec.given3, &spec.title}) add(*text);
    for (const PreparedEvent& event : individual.events) {
      for (const std::string& level : event.place) add(level);
    }
  }
  return texts;
}

void PutEvent(const PreparedEvent& event, const NameTree& tree, paf::ByteText<4>& date,
              std::array<std::int16_t*, kPlaceLevels> places) {
  date = event.date;
  for (std::size_t level = 0; level < kPlaceLevels; ++level) *places[level] = tree.NumberOf(event.place[level]);
}

paf::IndividualRecord MakeRecord(const PreparedIndividual& individual, const NameTree& tree) {
  const IndividualSpec& spec = *individual.spec;
  paf::IndividualRecord r;
  r.surname = tree.NumberOf(spec.surname);
  r.given1 = tree.NumberOf(spec.given1);
  r.given2 = tree.NumberOf(spec.given2);
  r.given3 = tree.NumberOf(spec.given3);
  r.nameTitle = tree.NumberOf(spec.title);
  r.sex[0] = spec.sex;
  const auto& e = individual.events;
  PutEvent(e[0], tree, r.birthDate, {&r.birthPlace1, &r.birthPlace2, &r.birthPlace3, &r.birthPlace4});
  PutEvent(e[1], tree, r.christeningDate,
           {&r.christeningPlace1, &r.christeningPlace2, &r.christeningPlace3, &r.christeningPlace4});
  PutEvent(e[2], tree, r.deathDate, {&r.deathPlace1, &r.deathPlace2, &r.deathPlace3, &r.deathPlace4});
  PutEvent(e[3], tree, r.burialDate, {&r.burialPlace1, &r.burialPlace2, &r.burialPlace3, &r.burialPlace4});
  r.parentMarriage = spec.parentMarriage;
  return r;
}

bool HeaderBytes(std::int32_t highestRin, Bytes& bytes, std::string& error) {
  const std::string digits = std::to_string(highestRin);
  if (digits.size() > kHighestRinWidth) {
    error = "the highest RIN " + digits + " does not fit in the header";
    return false;
  }
  bytes[0] = ' ';
  const std::size_t first = kHighestRinOffset + kHighestRinWidth - digits.size();
  for (std::size_t i = kHighestRinOffset; i < first; ++i) bytes[i] = ' ';
  for (std::size_t i = 0; i < digits.size(); ++i) bytes[first + i] = static_cast<std::uint8_t>(digits[i]);
  return true;
}

// RINs between 1 and the highest that are not described are deleted records.
bool IndividualFileBytes(const DatabaseSpec& database, const std::vector<PreparedIndividual>& individuals,
                         const NameTree& tree, Bytes& bytes, std::string& error) {
  std::map<std::int32_t, paf::IndividualRecord> records;
  for (const PreparedIndividual& individual : individuals) records[individual.spec->rin] = MakeRecord(individual, tree);
  const std::int32_t lastRin = records.empty() ? 0 : records.rbegin()->first;
  bytes.assign(static_cast<std::size_t>(lastRin + 1) * paf::kIndividualRecordSize, 0);
  if (!HeaderBytes(database.highestRin.value_or(lastRin), bytes, error)) return false;
  paf::IndividualRecord deleted;
  deleted.sex[0] = kDeletedSex;
  for (std::int32_t rin = 1; rin <= lastRin; ++rin) {
    const auto found = records.find(rin);
    paf::EncodeIndividual(found == records.end() ? deleted : found->second,
                          bytes.data() + static_cast<std::size_t>(rin) * paf::kIndividualRecordSize);
  }
  return true;
}

// A header record of zero bytes, then marriages 1 to the highest described;
// those not described have no partners.
Bytes MarriageFileBytes(const std::vector<MarriageSpec>& marriages) {
  std::int16_t lastNumber = 0;
  for (const MarriageSpec& marriage : marriages) lastNumber = std::max(lastNumber, marriage.number);
  Bytes bytes(static_cast<std::size_t>(lastNumber + 1) * paf::kMarriageRecordSize, 0);
  for (const MarriageSpec& marriage : marriages) {
    paf::MarriageRecord record;
    record.firstPartner = static_cast<std::int16_t>(marriage.firstPartner);
    record.secondPartner = static_cast<std::int16_t>(marriage.secondPartner);
    paf::EncodeMarriage(record, bytes.data() + static_cast<std::size_t>(marriage.number) * paf::kMarriageRecordSize);
  }
  return bytes;
}

// The header record (name number 0) is all zero bytes, so its text is empty.
Bytes NameFileBytes(const NameTree& tree) {
  Bytes bytes(tree.entries.size() * paf::kNameRecordSize, 0);
  for (std::size_t number = 1; number < tree.entries.size(); ++number) {
    const NameEntry& entry = tree.entries[number];
    std::uint8_t* record = bytes.data() + number * paf::kNameRecordSize;
    paf::PutInt16(record, paf::kLowerLinkOffset, entry.lowerLink);
    std::copy(entry.text.begin(), entry.text.end(), record + paf::kNameTextOffset);
    paf::PutInt16(record, paf::kHigherLinkOffset, entry.higherLink);
  }
  return bytes;
}

// The system's reason for the last failed call, after the file it concerns.
std::string Failure(const std::string& path) { return "cannot write " + path + ": " + std::strerror(errno); }

// One of the three files: its place, and the name it is written under
// until all three are complete.
struct PendingFile {
  std::string path;
  std::string temporary;
  bool written = false;  // the temporary is there to be removed or renamed
};

// Writes all of `bytes` to the temporary and makes it reach the disk.
bool WriteTemporary(PendingFile& file, const Bytes& bytes, std::string& error) {
  const int fd = ::open(file.temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = Failure(file.path);
    return false;
  }
  file.written = true;
  std::size_t done = 0;
  bool good = true;
  while (good && done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      good = false;
    } else {
      done += static_cast<std::size_t>(n);
    }
  }
  good = good && ::fsync(fd) == 0;
  if (!good) error = Failure(file.path);
  if (::close(fd) != 0 && good) {
    error = Failure(file.path);
    good = false;
  }
  return good;
}

// A file of the database's name that is not a regular file (a folder, say)
// would be replaced or moved aside by the renaming; it is refused first.
bool CheckPlace(const PendingFile& file, std::string& error) {
  struct stat status {};
  if (::stat(file.path.c_str(), &status) != 0) {
    if (errno == ENOENT) return true;
    error = Failure(file.path);
    return false;
  }
  if (S_ISREG(status.st_mode)) return true;
  errno = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
  error = "cannot write " + file.path + ": " + (S_ISDIR(status.st_mode) ? std::strerror(errno) : "not a regular file");
  return false;
}

void RemoveTemporaries(std::vector<PendingFile>& files) {
  for (PendingFile& file : files) {
    if (file.written) ::unlink(file.temporary.c_str());
    file.written = false;
  }
}

// The renamed files and the directory entries reach the disk together.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}


using paf::kDatabaseFileNames;

std::string InFolder(const std::string& folder, std::string_view name) {
  return (std::filesystem::path(folder) / name).string();
}

// The first bytes of a small file; none when it cannot be read.
std::string ReadSmallFile(const std::string& path) {
  char buffer[64];
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  const ssize_t got = ::read(fd, buffer, sizeof buffer);
  ::close(fd);
  return got > 0 ? std::string(buffer, static_cast<std::size_t>(got)) : std::string();
}

// A switch cut short by a writer that was killed is finished: the
// temporaries it left are renamed into place, as a reader already reads
// them, and the record goes. Then any other writer's temporary left is a
// killed writer's, since under the folder's lock no other writer has any.
void FinishLeftSwitch(const std::string& folder, std::uint64_t self) {
  const std::string record = InFolder(folder, paf::kSwitchRecordName);
  std::uint64_t writer = 0;
  if (paf::ReadSwitchRecord(ReadSmallFile(record), writer)) {
    for (std::string_view name : kDatabaseFileNames) {
      ::rename(InFolder(folder, paf::TemporaryName(name, writer)).c_str(), InFolder(folder, name).c_str());
    }
    SyncFolder(folder);
  }
  ::unlink(record.c_str());
  std::error_code failure;
  for (const auto& entry : std::filesystem::directory_iterator(folder, failure)) {
    const std::string name = entry.path().filename().string();
    for (std::string_view file : kDatabaseFileNames) {
      if (paf::IsTemporaryOf(name, file) && name != paf::TemporaryName(file, self)) {
        std::filesystem::remove(entry.path(), failure);
      }
    }
  }
}

// For the tests of a switch cut short: the writer stops itself (SIGSTOP)
// after the number of renames this variable gives.
void StopForTestAfter(std::size_t renamed) {
  const char* wanted = std::getenv(kStopAfterRenamesVariable);
  if (wanted != nullptr && std::to_string(renamed) == wanted) std::raise(SIGSTOP);
}

}  // namespace

bool DatabaseFileBytes(const DatabaseSpec& database, paf::DatabaseBytes& files, std::string& error) {
  if (!CheckIndividuals(database.individuals, error) || !CheckMarriages(database.marriages, error)) return false;
  std::vector<PreparedIndividual> individuals(database.individuals.size());
  for (std::size_t i = 0; i < individuals.size(); ++i) {
    if (!PrepareIndividual(database.individuals[i], individuals[i], error)) return false;
  }
  NameTree tree;
  if (!BuildNameTree(AllTexts(individuals), tree, error)) return false;
  Bytes& individualBytes = files[static_cast<std::size_t>(paf::DatabaseFile::Individuals)];
  if (!IndividualFileBytes(database, individuals, tree, individualBytes, error)) return false;
  files[static_cast<std::size_t>(paf::DatabaseFile::Marriages)] = MarriageFileBytes(database.marriages);
  files[static_cast<std::size_t>(paf::DatabaseFile::Names)] = NameFileBytes(tree);
  return true;
}


// The three files are written in full under temporary names beside their
// places, and renamed into place only when all three are complete, under
// the folder's lock and with the switch record there from before the first
// rename to after the last: a failure before the renaming leaves the folder
// as it was, and a writer killed during it leaves a switch that readers
// read through and the next writer finishes. The renaming itself fails only
// for what is checked beforehand (a folder in a file's place) or for a
// folder changed meanwhile; the files renamed by then are removed, leaving
// no database rather than a mix of two.
bool WriteDatabase(const DatabaseSpec& database, const std::string& linuxFolder, std::string& error) {
  paf::DatabaseBytes bytes;
  return DatabaseFileBytes(database, bytes, error) && WriteDatabaseBytes(bytes, linuxFolder, error);
}

bool WriteDatabaseBytes(const paf::DatabaseBytes& bytes, const std::string& linuxFolder, std::string& error) {
  platform::FolderLock lock;
  if (!lock.TryLockFolder(linuxFolder)) {
    error = linuxFolder + ": another program is writing or counting in this database folder";
    return false;
  }
  const auto writer = static_cast<std::uint64_t>(::getpid());
  FinishLeftSwitch(linuxFolder, writer);
  std::vector<PendingFile> files(kDatabaseFileNames.size());
  for (std::size_t i = 0; i < kDatabaseFileNames.size(); ++i) {
    files[i].path = InFolder(linuxFolder, kDatabaseFileNames[i]);
    files[i].temporary = InFolder(linuxFolder, paf::TemporaryName(kDatabaseFileNames[i], writer));
  }
  for (const PendingFile& file : files) {
    if (!CheckPlace(file, error)) return false;
  }
  PendingFile record;
  record.path = record.temporary = InFolder(linuxFolder, paf::kSwitchRecordName);
  const std::string recordText = paf::SwitchRecord(writer);
  for (std::size_t i = 0; i <= files.size(); ++i) {
    const bool good = i < files.size() ? WriteTemporary(files[i], bytes[i], error)
                                       : WriteTemporary(record, Bytes(recordText.begin(), recordText.end()), error);
    if (!good) {
      RemoveTemporaries(files);
      if (record.written) ::unlink(record.path.c_str());
      return false;
    }
  }
  SyncFolder(linuxFolder);  // the record is there before the first rename
  for (std::size_t i = 0; i < files.size(); ++i) {
    PendingFile& file = files[i];
    if (::rename(file.temporary.c_str(), file.path.c_str()) != 0) {
      error = Failure(file.path);
      // The files renamed already would make a mix with the old ones left.
      for (std::size_t placed = 0; placed < i; ++placed) ::unlink(files[placed].path.c_str());
      RemoveTemporaries(files);
      ::unlink(record.path.c_str());
      return false;
    }
    file.written = false;
    StopForTestAfter(i + 1);
  }
  SyncFolder(linuxFolder);
  ::unlink(record.path.c_str());
  return true;
}

}  // namespace kinreach::dbwriter
