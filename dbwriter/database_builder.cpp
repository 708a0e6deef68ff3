/*
 * Turns described individuals and marriages into the bytes of the individual, marriage and name
 * files. Individuals are checked and reduced as they are added: their names and places become
 * numbers of interned texts, their dates the packed form. Name numbers are known only once every
 * text has been seen, so Finish builds the name tree last and translates the text numbers through
 * it while encoding the records. Faults in individuals are kept when met and reported by Finish,
 * which comes after all the Add and AddMarriage calls.
 */
#include "dbwriter/database_builder.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <utility>

#include "dbwriter/name_tree.h"
#include "dbwriter/typed_date.h"
#include "paf/file_names.h"
#include "paf/individual_file.h"
#include "paf/marriage_file.h"
#include "paf/name_file.h"
#include "paf/record_bytes.h"

namespace kinreach::dbwriter {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Header of the individual file: a blank, the highest RIN as decimal text
// right-aligned in ten characters, zero bytes after.
constexpr auto kHighestRinOffset = static_cast<std::size_t>(paf::kHighestRinOffset);
constexpr auto kHighestRinWidth = static_cast<std::size_t>(paf::kHighestRinWidth);

std::string RinLabel(std::int32_t rin) { return "RIN " + std::to_string(rin) + ": "; }

// A described partner is held in 32 bits but a marriage record stores 16, so 32767 passes and
// 32768 is refused before the narrowing casts in MarriageFileBytes. Zero and negative numbers
// pass.
bool IsPartnerRin(std::int32_t rin) {
  return rin >= std::numeric_limits<std::int16_t>::min() && rin <= std::numeric_limits<std::int16_t>::max();
}

// The label is made only for the marriage at fault.
bool CheckMarriages(const std::vector<MarriageSpec>& marriages, std::string& error) {
  std::vector<bool> seen(static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max()) + 1, false);
  const auto fault = [&](const MarriageSpec& marriage, std::string_view why) {
    error = "marriage " + std::to_string(marriage.number) + ": " + std::string(why);
    return false;
  };
  for (const MarriageSpec& marriage : marriages) {
    // Comes before the number is used as an index, which a negative one would put far outside the
    // vector. The upper limit needs no test, since the number's own 16-bit type keeps it.
    if (marriage.number < 1) return fault(marriage, "a marriage number is from 1 to 32767");
    if (seen[static_cast<std::size_t>(marriage.number)]) return fault(marriage, "described twice");
    seen[static_cast<std::size_t>(marriage.number)] = true;
    if (!IsPartnerRin(marriage.firstPartner) || !IsPartnerRin(marriage.secondPartner)) {
      return fault(marriage, "a partner's RIN must fit in 16 bits");
    }
  }
  return true;
}

// Fills in the header within record 0, so bytes must already hold at least that record. With a
// width of ten, 3000 becomes six blanks and then its four digits. Every non-negative 32-bit number
// fits; only a negative one of ten digits, with its sign, is too long.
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

// A header record of zero bytes, then marriages 1 to the highest described;
// those not described have no partners.
Bytes MarriageFileBytes(const std::vector<MarriageSpec>& marriages) {
  // Relies on CheckMarriages having passed: numbers are then at least 1, so none lands on the
  // header, and distinct, so none overwrites another. Marriages 1 and 4 give five records, with 2
  // and 3 left as zero bytes; no marriages give the header alone.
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
    // The bytes between the end of a short text and the next field stay zero from the fill above.
    paf::PutInt16(record, paf::kLowerLinkOffset, entry.lowerLink);
    std::copy(entry.text.begin(), entry.text.end(), record + paf::kNameTextOffset);
    paf::PutInt16(record, paf::kHigherLinkOffset, entry.higherLink);
  }
  return bytes;
}

// An event not described at all, as most of a file's christenings and
// burials, is no date and no place, found so without a call.
bool IsUndescribed(const EventSpec& event) {
  return !event.packedDate && event.date.empty() && event.place.empty();
}

}  // namespace

// A RIN is marked as soon as it is seen, before its record is prepared, so a second use is caught
// even when the first record had a fault. The marks also tell IndividualFileBytes which RINs are
// gaps.
bool DatabaseBuilder::CheckRin(std::int32_t rin) {
  if (rin < 1 || rin > kMaxDescribedRin) {
    rinFault_ = RinLabel(rin) + "a RIN is from 1 to " + std::to_string(kMaxDescribedRin);
    return false;
  }
  const auto place = static_cast<std::size_t>(rin);
  // Grown by doubling, since RINs mostly come in rising order.
  if (place >= described_.size()) described_.resize(std::max(place + 1, 2 * described_.size()), false);
  if (described_[place]) {
    rinFault_ = RinLabel(rin) + "described twice";
    return false;
  }
  described_[place] = true;
  return true;
}

// A packed date takes precedence: the typed date beside it is then not even parsed, so it cannot
// cause an error.
bool DatabaseBuilder::PrepareEvent(const EventSpec& event, PreparedEvent& prepared, std::string& error) {
  if (event.packedDate) {
    prepared.date = *event.packedDate;
  } else if (!ParseTypedDate(event.date, prepared.date, error)) {
    return false;
  }
  return PreparePlace(event.place, prepared.place, error);
}

// Finds the text number of each level of a place. The whole place is the key, so a place repeated
// over many events is split and interned once; an empty one gets 0 at every level.
bool DatabaseBuilder::PreparePlace(std::string_view place, PlaceNumbers& numbers, std::string& error) {
  if (place.empty()) {
    numbers = {};
    return true;
  }
  if (const auto known = places_.find(place); known != places_.end()) {
    numbers = known->second;
    return true;
  }
  PlaceLevelViews levels;
  if (!SplitPlace(place, levels, error)) return false;
  for (std::size_t level = 0; level < kPlaceLevels; ++level) numbers[level] = texts_.Intern(levels[level]);
  places_.emplace(place, numbers);
  return true;
}

// The texts are numbered in record order, names first and then the events'
// places, so that the first spelling of a text is the one the tree keeps.
bool DatabaseBuilder::Prepare(const IndividualSpec& individual, PreparedIndividual& prepared, std::string& error) {
  prepared.rin = individual.rin;
  prepared.sex = individual.sex;
  prepared.parentMarriage = individual.parentMarriage;
  // The order here and in the events below is the one IndividualFileBytes reads back by index:
  // names[0] is the surname and names[4] the title, events[0] the birth and events[3] the burial.
  // Change both together.
  const std::array<const std::string*, 5> names = {&individual.surname, &individual.given1, &individual.given2,
                                                   &individual.given3, &individual.title};
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!texts_.CheckAndIntern(*names[i], prepared.names[i], error)) return false;
  }
  const std::array<const EventSpec*, 4> events = {&individual.birth, &individual.christening, &individual.death,
                                                  &individual.burial};
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (IsUndescribed(*events[i])) {
      prepared.events[i] = {};
    } else if (!PrepareEvent(*events[i], prepared.events[i], error)) {
      return false;
    }
  }
  return true;
}

void DatabaseBuilder::Add(const IndividualSpec& individual) {
  ++individuals_;
  // CheckRin stands before the test of recordFault_ so that RINs are still checked after a record
  // has failed. If RIN 5 has a bad date and RIN 7 then comes twice, Finish reports RIN 7. After a
  // RIN fault nothing more is checked.
  if (!rinFault_.empty() || !CheckRin(individual.rin) || !recordFault_.empty()) return;
  PreparedIndividual prepared;
  std::string error;
  if (Prepare(individual, prepared, error)) {
    prepared_.push_back(prepared);
  } else {
    recordFault_ = RinLabel(individual.rin) + error;
    // No file will be made now, so the records prepared so far are dropped.
    prepared_ = {};
  }
}

void DatabaseBuilder::AddMarriage(const MarriageSpec& marriage) { marriages_.push_back(marriage); }

namespace {

// An event's date, and its place's levels by their name numbers.
void PutEvent(const paf::PackedDate& date, const std::array<std::uint16_t, kPlaceLevels>& place,
              const std::vector<std::int16_t>& nameNumbers, paf::ByteText<4>& recordDate, std::int16_t& place1,
              std::int16_t& place2, std::int16_t& place3, std::int16_t& place4) {
  static_assert(kPlaceLevels == 4, "a record holds four levels of an event's place");
  recordDate = date;
  // The place holds text numbers, which are indexes into nameNumbers: if text 12 became name 5 in
  // the tree, 5 is stored.
  place1 = nameNumbers[place[0]];
  place2 = nameNumbers[place[1]];
  place3 = nameNumbers[place[2]];
  place4 = nameNumbers[place[3]];
}

}  // namespace

// RINs between 1 and the highest that are not described are deleted records.
bool DatabaseBuilder::IndividualFileBytes(const std::vector<std::int16_t>& numbers, Bytes& bytes,
                                          std::string& error) const {
  std::int32_t lastRin = 0;
  for (const PreparedIndividual& individual : prepared_) lastRin = std::max(lastRin, individual.rin);
  // Individuals 1, 2 and 5 give six records, the header being record 0. Individuals may come in
  // any order, as each is written at its own RIN.
  bytes.assign(static_cast<std::size_t>(lastRin + 1) * paf::kIndividualRecordSize, 0);
  // A highest RIN set by the caller changes only the header's text; the number of records still
  // follows the highest RIN described.
  if (!HeaderBytes(highestRin_.value_or(lastRin), bytes, error)) return false;
  const auto recordAt = [&](std::int32_t rin) {
    return bytes.data() + static_cast<std::size_t>(rin) * paf::kIndividualRecordSize;
  };
  for (const PreparedIndividual& individual : prepared_) {
    paf::IndividualRecord r;
    r.surname = numbers[individual.names[0]];
    r.given1 = numbers[individual.names[1]];
    r.given2 = numbers[individual.names[2]];
    r.given3 = numbers[individual.names[3]];
    r.nameTitle = numbers[individual.names[4]];
    r.sex[0] = individual.sex;
    const auto& e = individual.events;
    PutEvent(e[0].date, e[0].place, numbers, r.birthDate, r.birthPlace1, r.birthPlace2, r.birthPlace3,
             r.birthPlace4);
    PutEvent(e[1].date, e[1].place, numbers, r.christeningDate, r.christeningPlace1, r.christeningPlace2,
             r.christeningPlace3, r.christeningPlace4);
    PutEvent(e[2].date, e[2].place, numbers, r.deathDate, r.deathPlace1, r.deathPlace2, r.deathPlace3,
             r.deathPlace4);
    PutEvent(e[3].date, e[3].place, numbers, r.burialDate, r.burialPlace1, r.burialPlace2, r.burialPlace3,
             r.burialPlace4);
    r.parentMarriage = individual.parentMarriage;
    paf::EncodeIndividual(r, recordAt(individual.rin));
  }
  // Zero bytes alone do not make a deleted record: it carries its own mark in the sex field, so
  // each gap is encoded explicitly.
  paf::IndividualRecord deleted;
  deleted.sex[0] = kDeletedSex;
  for (std::int32_t rin = 1; rin <= lastRin; ++rin) {
    if (!described_[static_cast<std::size_t>(rin)]) paf::EncodeIndividual(deleted, recordAt(rin));
  }
  return true;
}

// Faults are reported in a fixed order: RINs, marriages, the contents of records, then the name
// count and tree. On false the files may be partly filled and are not to be used. It can be called
// only once to effect, since the prepared individuals are released on the way.
bool DatabaseBuilder::Finish(paf::DatabaseBytes& files, std::string& error) {
  places_ = {};  // no place is added after
  if (!rinFault_.empty()) {
    error = rinFault_;
    return false;
  }
  if (!CheckMarriages(marriages_, error)) return false;
  if (!recordFault_.empty()) {
    error = recordFault_;
    return false;
  }
  if (!CheckNameCount(texts_.Entries(), error)) return false;
  const std::vector<std::string_view> texts = texts_.Spellings();
  NameTree tree;
  if (!BuildNameTree(texts, tree, error)) return false;
  Bytes& individualBytes = files[static_cast<std::size_t>(paf::DatabaseFile::Individuals)];
  if (!IndividualFileBytes(tree.numberOfText, individualBytes, error)) return false;
  // Released once encoded, so that they do not take up memory while the other two files are made.
  prepared_ = {};
  files[static_cast<std::size_t>(paf::DatabaseFile::Marriages)] = MarriageFileBytes(marriages_);
  files[static_cast<std::size_t>(paf::DatabaseFile::Names)] = NameFileBytes(tree);
  return true;
}

}  // namespace kinreach::dbwriter
