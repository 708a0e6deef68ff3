/*
 * Turns a description of individuals and marriages into the bytes of three database files and
 * writes them to a folder. The description is checked first, then dates are packed and places
 * split for each individual, and all texts go into one name tree. That tree has to be complete
 * before any individual is encoded, since the records hold name numbers and not texts. A step that
 * fails returns false with the reason in error, and the steps after it are not run. No file is
 * opened until all three are ready in memory, so a faulty description leaves the folder as it was.
 */
#include "tools/database_writer.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <set>

#include "paf/individual_file.h"
#include "paf/marriage_file.h"
#include "paf/name_file.h"
#include "paf/packed_date.h"
#include "paf/record_bytes.h"
#include "tools/name_tree.h"
#include "tools/place_levels.h"
#include "tools/typed_date.h"

namespace kinreach::tools {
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
  // Points into the caller's DatabaseSpec, which must stay alive and unchanged until the records
  // are made.
  const IndividualSpec* spec = nullptr;
  // MakeRecord picks the events by index, so this order must match the one in PrepareIndividual.
  std::array<PreparedEvent, 4> events;  // birth, christening, death, burial
};

bool PrepareEvent(const EventSpec& event, PreparedEvent& prepared, std::string& error) {
  // The place is split only if the date was good, so error keeps the message of the first fault.
  return ParseTypedDate(event.date, prepared.date, error) && SplitPlace(event.place, prepared.place, error);
}

bool PrepareIndividual(const IndividualSpec& spec, PreparedIndividual& prepared, std::string& error) {
  prepared.spec = &spec;
  bool good = true;
  for (const std::string* name : {&spec.surname, &spec.given1, &spec.given2, &spec.given3, &spec.title}) {
    // Testing good first skips the remaining checks after a fault; a later one could otherwise
    // replace the message.
    good = good && CheckNameText(*name, error);
  }
  const std::array<const EventSpec*, 4> events = {&spec.birth, &spec.christening, &spec.death, &spec.burial};
  for (std::size_t i = 0; i < events.size(); ++i) good = good && PrepareEvent(*events[i], prepared.events[i], error);
  // The RIN is added once, here, whichever of the name, date or place checks failed.
  if (!good) error = RinLabel(spec.rin) + error;
  return good;
}

bool CheckIndividuals(const std::vector<IndividualSpec>& individuals, std::string& error) {
  std::set<std::int32_t> seen;
  for (const IndividualSpec& individual : individuals) {
    // RIN 0 would fall on the header record, and a negative one before the start of the buffer.
    if (individual.rin < 1 || individual.rin > kMaxDescribedRin) {
      error = RinLabel(individual.rin) + "a RIN is from 1 to " + std::to_string(kMaxDescribedRin);
      return false;
    }
    // The records are later kept in a map by RIN, where a second description would silently
    // replace the first.
    if (!seen.insert(individual.rin).second) {
      error = RinLabel(individual.rin) + "described twice";
      return false;
    }
  }
  return true;
}

// Guards the casts to 16 bits in MarriageFileBytes. Zero and negative numbers pass, and whether
// the partner is described is not looked at.
bool IsPartnerRin(std::int32_t rin) {
  return rin >= std::numeric_limits<std::int16_t>::min() && rin <= std::numeric_limits<std::int16_t>::max();
}

bool CheckMarriages(const std::vector<MarriageSpec>& marriages, std::string& error) {
  std::set<std::int16_t> seen;
  for (const MarriageSpec& marriage : marriages) {
    const std::string label = "marriage " + std::to_string(marriage.number) + ": ";
    // Number 0 is the place of the header record. The upper limit in the message comes from the
    // 16-bit type and needs no test.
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
// described, so that the first spelling of a text is the one kept.
std::vector<std::string> AllTexts(const std::vector<PreparedIndividual>& individuals) {
  std::vector<std::string> texts;
  for (const PreparedIndividual& individual : individuals) {
    const IndividualSpec& spec = *individual.spec;
    // Every text that MakeRecord looks up in the tree must be gathered here or among the places
    // below, so a new text field needs a line in both functions.
    texts.insert(texts.end(), {spec.surname, spec.given1, spec.given2, spec.given3, spec.title});
    for (const PreparedEvent& event : individual.events) {
      texts.insert(texts.end(), event.place.begin(), event.place.end());
    }
  }
  return texts;
}

// Fills one event of a record through references to its fields. The four pointers go from place
// level 0 to 3, in the order SplitPlace delivers the levels.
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

// Writes into record 0 of a buffer that must already be large enough. The bytes it does not set
// keep the zeros they were given.
bool HeaderBytes(std::int32_t highestRin, Bytes& bytes, std::string& error) {
  const std::string digits = std::to_string(highestRin);
  if (digits.size() > kHighestRinWidth) {
    error = "the highest RIN " + digits + " does not fit in the header";
    return false;
  }
  bytes[0] = ' ';
  // First digit of the right-aligned number. For RIN 42 in ten characters it is 8 past the offset,
  // and the loop below puts blanks in the 8 places before it.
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
  // The map is sorted by RIN, so its last key is the highest one, in whatever order the
  // individuals were described.
  const std::int32_t lastRin = records.empty() ? 0 : records.rbegin()->first;
  // One record more than the highest RIN, for the header. With RINs 1 and 3 the file has 4
  // records, the one for RIN 2 being deleted; with no individuals it is the header alone.
  bytes.assign(static_cast<std::size_t>(lastRin + 1) * paf::kIndividualRecordSize, 0);
  // A highest RIN given in the description goes into the header as it is. It does not change the
  // length of the file, which follows the individuals described.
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
  // The sum is computed as int, so marriage 32767 does not overflow. Records that are not
  // described keep these zero bytes.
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
  // A name's number is its index in the tree and also its record number in the file, so entries
  // must be written at their own index and never closed up.
  for (std::size_t number = 1; number < tree.entries.size(); ++number) {
    const NameEntry& entry = tree.entries[number];
    std::uint8_t* record = bytes.data() + number * paf::kNameRecordSize;
    paf::PutInt16(record, paf::kLowerLinkOffset, entry.lowerLink);
    // The text is copied without a terminator; the buffer was zeroed, so zeros fill the rest of
    // its field.
    std::copy(entry.text.begin(), entry.text.end(), record + paf::kNameTextOffset);
    paf::PutInt16(record, paf::kHigherLinkOffset, entry.higherLink);
  }
  return bytes;
}

bool WriteFile(const std::string& linuxFolder, std::string_view name, const Bytes& bytes, std::string& error) {
  const std::filesystem::path path = std::filesystem::path(linuxFolder) / name;
  // An existing file is replaced, not extended. Binary mode keeps bytes that look like line ends
  // unchanged. The folder itself is not created.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so a full disk may show up only now. A failed open or
  // write also leaves the stream in a failed state, and the one test after this covers them all.
  file.close();
  if (!file) error = "cannot write " + path.string();
  return !file.fail();
}

}  // namespace

// On failure error is set, and files may be partly filled and should not be used.
bool DatabaseFileBytes(const DatabaseSpec& database, paf::DatabaseBytes& files, std::string& error) {
  if (!CheckIndividuals(database.individuals, error) || !CheckMarriages(database.marriages, error)) return false;
  std::vector<PreparedIndividual> individuals(database.individuals.size());
  for (std::size_t i = 0; i < individuals.size(); ++i) {
    if (!PrepareIndividual(database.individuals[i], individuals[i], error)) return false;
  }
  NameTree tree;
  if (!BuildNameTree(AllTexts(individuals), tree, error)) return false;
  // A reference into files, so the individual records are built in place and not copied.
  Bytes& individualBytes = files[static_cast<std::size_t>(paf::DatabaseFile::Individuals)];
  if (!IndividualFileBytes(database, individuals, tree, individualBytes, error)) return false;
  files[static_cast<std::size_t>(paf::DatabaseFile::Marriages)] = MarriageFileBytes(database.marriages);
  files[static_cast<std::size_t>(paf::DatabaseFile::Names)] = NameFileBytes(tree);
  return true;
}

bool WriteDatabase(const DatabaseSpec& database, const std::string& linuxFolder, std::string& error) {
  paf::DatabaseBytes files;
  if (!DatabaseFileBytes(database, files, error)) return false;
  // Must be in the order of the DatabaseFile values that index files, or contents would be written
  // under the wrong name.
  constexpr std::array<std::string_view, paf::kDatabaseFileCount> kNames = {
      paf::kIndividualFileName, paf::kMarriageFileName, paf::kNameFileName};
  for (std::size_t i = 0; i < files.size(); ++i) {
    // Stops at the first file that cannot be written; those written before it stay in the folder.
    if (!WriteFile(linuxFolder, kNames[i], files[i], error)) return false;
  }
  return true;
}

}  // namespace kinreach::tools
