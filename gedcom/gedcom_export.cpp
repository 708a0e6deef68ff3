#include "gedcom/gedcom_export.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "gedcom/gedcom_numbers.h"
#include "paf/individual_file.h"
#include "paf/marriage_file.h"
#include "paf/name_file.h"
#include "platform/cp437.h"
#include "platform/letter_case.h"

namespace kinreach::gedcom {
namespace {

using Rin = paf::Rin;

constexpr std::string_view kSourceName = "KINREACH";  // the header's SOUR: the program
constexpr std::string_view kProgramName = "Kinreach";
constexpr std::string_view kSubmitter = "@U1@";
constexpr std::string_view kUnknownSubmitter = "unknown";
constexpr char kXrefMark = '@';
constexpr char kIndividualPrefix = 'I';
constexpr char kFamilyPrefix = 'F';
constexpr char kSurnameMark = '/';
constexpr std::string_view kLevelSeparator = ", ";
constexpr std::string_view kUnknownSex = "U";
// GEDCOM 7.0 has no RIN tag; the number goes in a REFN of this TYPE.
constexpr std::string_view kRinType = "RIN";

// An event of the record: its tag, date and four place levels.
struct EventFields {
  std::string_view tag;
  paf::PackedDate paf::IndividualRecord::*date;
  std::array<std::int16_t paf::IndividualRecord::*, 4> place;
};

using R = paf::IndividualRecord;
constexpr std::array<EventFields, 4> kEvents = {{
    {"BIRT", &R::birthDate, {&R::birthPlace1, &R::birthPlace2, &R::birthPlace3, &R::birthPlace4}},
    {"CHR",
     &R::christeningDate,
     {&R::christeningPlace1, &R::christeningPlace2, &R::christeningPlace3, &R::christeningPlace4}},
    {"DEAT", &R::deathDate, {&R::deathPlace1, &R::deathPlace2, &R::deathPlace3, &R::deathPlace4}},
    {"BURI", &R::burialDate, {&R::burialPlace1, &R::burialPlace2, &R::burialPlace3, &R::burialPlace4}},
}};

std::string Xref(char prefix, std::int32_t number) {
  return kXrefMark + std::string(1, prefix) + std::to_string(number) + kXrefMark;
}

// The database and what has been read of it for the file.
class Exporter {
 public:
  Exporter(paf::Database& database, ExportVersion version) : database_(database), version_(version) {}

  GedcomExport Run(std::string_view programVersion) {
    ReadIndividuals();
    ReadMarriages();
    Header(programVersion);
    for (Rin rin = 1; rin < static_cast<Rin>(individuals_.size()); ++rin) {
      if (Present(rin)) Individual(rin);
    }
    for (std::size_t m = 1; m < marriages_.size(); ++m) {
      if (marriages_[m].exported) Family(static_cast<std::int16_t>(m));
    }
    Trailer();
    return std::move(result_);
  }

 private:
  struct Marriage {
    std::array<Rin, 2> partners{};  // 0: none, or one left out
    std::vector<Rin> children;
    bool exported = false;
  };

  bool Present(Rin rin) const {
    return rin >= 1 && rin < static_cast<Rin>(individuals_.size()) && !individuals_[rin].IsDeleted();
  }

  // RIN 1 to the highest RIN, as far as the file reaches: a header that
  // promises more is damaged, and the records past the end are nobody.
  void ReadIndividuals() {
    const Rin highest = std::max<Rin>(0, std::min(paf::ReadHighestRin(database_), paf::LastRinInFile(database_)));
    individuals_.resize(static_cast<std::size_t>(highest) + 1);
    for (Rin rin = 1; rin <= highest; ++rin) {
      paf::ReadIndividual(database_, rin, individuals_[rin]);
      if (individuals_[rin].IsDeleted()) ++result_.deletedIndividuals;
    }
  }

  // A link to an individual, or 0 where it is left out.
  Rin Linked(Rin rin) {
    if (rin == 0) return 0;
    if (Present(rin)) return rin;
    ++result_.linksLeftOut;
    return 0;
  }

  // The marriages the file reaches, wholly or in part (the partners of a
  // last record cut short read as far as its bytes go). One is written when
  // it has a partner or a child, and the file's last always, so that the
  // database read back holds as many marriages.
  void ReadMarriages() {
    const std::uint64_t bytes = database_.FileSize(paf::DatabaseFile::Marriages);
    const std::uint64_t records = (bytes + paf::kMarriageRecordSize - 1) / paf::kMarriageRecordSize;
    const std::uint64_t last = std::min<std::uint64_t>(records == 0 ? 0 : records - 1, kMaxRecordNumber);
    marriages_.resize(static_cast<std::size_t>(last) + 1);
    for (std::size_t m = 1; m < marriages_.size(); ++m) {
      const paf::Partners partners = paf::ReadPartners(database_, static_cast<std::int16_t>(m));
      marriages_[m].partners = {Linked(partners.first), Linked(partners.second)};
    }
    families_.resize(individuals_.size());
    for (Rin rin = 1; rin < static_cast<Rin>(individuals_.size()); ++rin) {
      if (!Present(rin) || individuals_[rin].parentMarriage == 0) continue;
      const std::int16_t parents = individuals_[rin].parentMarriage;
      if (parents < 1 || static_cast<std::size_t>(parents) >= marriages_.size()) {
        ++result_.linksLeftOut;
      } else {
        marriages_[parents].children.push_back(rin);
      }
    }
    for (std::size_t m = 1; m < marriages_.size(); ++m) {
      Marriage& marriage = marriages_[m];
      marriage.exported = marriage.partners[0] != 0 || marriage.partners[1] != 0 || !marriage.children.empty() ||
                          m + 1 == marriages_.size();
      for (std::size_t i = 0; i < marriage.partners.size(); ++i) {
        const Rin partner = marriage.partners[i];
        if (partner != 0 && (i == 0 || partner != marriage.partners[0])) {
          families_[partner].push_back(static_cast<std::int16_t>(m));
        }
      }
    }
  }

  void Line(int level, std::string_view tag, std::string_view value = {}) {
    result_.text += std::to_string(level) + " " + std::string(tag);
    if (!value.empty()) result_.text += " " + std::string(value);
    result_.text += '\n';
  }

  void Record(std::string_view xref, std::string_view tag) {
    result_.text += "0 " + std::string(xref) + " " + std::string(tag) + '\n';
  }

  // A text of the name file as a line value: UTF-8, a control code as the
  // symbol the screen shows for it, each "@" doubled where the version
  // asks it (every one in 5.5.1, a leading one in 7.0).
  std::string Text(std::int16_t nameNumber) const {
    if (nameNumber == 0) return {};
    const std::string utf8 = platform::Cp437ToShownUtf8(paf::NameText(database_, nameNumber));
    std::string value;
    for (const char c : utf8) {
      if (c == kXrefMark && (version_ == ExportVersion::V551 || value.empty())) value += kXrefMark;
      value += c;
    }
    return value;
  }

  void Header(std::string_view programVersion) {
    Line(0, "HEAD");
    if (version_ == ExportVersion::V70) {
      Line(1, "GEDC");
      Line(2, "VERS", "7.0");
    }
    Line(1, "SOUR", kSourceName);
    Line(2, "VERS", programVersion);
    Line(2, "NAME", kProgramName);
    if (version_ == ExportVersion::V551) {
      Line(1, "SUBM", kSubmitter);
      Line(1, "GEDC");
      Line(2, "VERS", "5.5.1");
      Line(2, "FORM", "LINEAGE-LINKED");
      Line(1, "CHAR", "UTF-8");
      Record(kSubmitter, "SUBM");
      Line(1, "NAME", kUnknownSubmitter);
    }
  }

  void Trailer() { Line(0, "TRLR"); }

  // "Given1 Given2 Given3 /Surname/"; the slashes only with a surname.
  std::string Name(const paf::IndividualRecord& record) const {
    std::string name;
    for (const std::int16_t given : {record.given1, record.given2, record.given3}) {
      const std::string text = Text(given);
      if (!text.empty()) name += (name.empty() ? "" : " ") + text;
    }
    const std::string surname = Text(record.surname);
    if (!surname.empty()) name += (name.empty() ? "" : " ") + (kSurnameMark + surname + kSurnameMark);
    return name;
  }

  std::string_view Sex(const paf::IndividualRecord& record) const {
    const char code = platform::InAsciiCapitals(std::string_view(record.sex.data(), 1))[0];
    if (code == 'M') return "M";
    if (code == 'F') return "F";
    return kUnknownSex;
  }

  // The levels, most local first, without the empty ones at the end; an
  // empty level before a named one stays, so the levels keep their places.
  std::string Place(const paf::IndividualRecord& record, const EventFields& event) const {
    std::array<std::string, 4> levels;
    std::size_t used = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
      levels[i] = Text(record.*event.place[i]);
      if (!levels[i].empty()) used = i + 1;
    }
    std::string place;
    for (std::size_t i = 0; i < used; ++i) place += (i == 0 ? "" : std::string(kLevelSeparator)) + levels[i];
    return place;
  }

  void Event(const paf::IndividualRecord& record, const EventFields& event) {
    const GedcomDateText date = ExportedDate(record.*event.date, version_);
    const std::string place = Place(record, event);
    if (date.date.empty() && date.phrase.empty() && place.empty()) return;
    Line(1, event.tag);
    if (!date.date.empty() || !date.phrase.empty()) Line(2, "DATE", date.date);
    if (!date.phrase.empty()) Line(3, "PHRASE", date.phrase);
    if (!place.empty()) Line(2, "PLAC", place);
  }

  void Number(std::int32_t number) {
    if (version_ == ExportVersion::V551) {
      Line(1, "RIN", std::to_string(number));
    } else {
      Line(1, "REFN", std::to_string(number));
      Line(2, "TYPE", kRinType);
    }
  }

  void Individual(Rin rin) {
    const paf::IndividualRecord& record = individuals_[rin];
    Record(Xref(kIndividualPrefix, rin), "INDI");
    const std::string name = Name(record);
    if (!name.empty()) Line(1, "NAME", name);
    const std::string title = Text(record.nameTitle);
    if (!title.empty()) Line(1, "TITL", title);
    Line(1, "SEX", Sex(record));
    for (const EventFields& event : kEvents) Event(record, event);
    Number(rin);
    const std::int16_t parents = record.parentMarriage;
    if (parents >= 1 && static_cast<std::size_t>(parents) < marriages_.size()) {
      Line(1, "FAMC", Xref(kFamilyPrefix, parents));
    }
    for (const std::int16_t family : families_[rin]) Line(1, "FAMS", Xref(kFamilyPrefix, family));
  }

  // The partners by sex where it tells them apart, else in stored order.
  void Family(std::int16_t number) {
    const Marriage& marriage = marriages_[number];
    Record(Xref(kFamilyPrefix, number), "FAM");
    std::array<Rin, 2> partners = marriage.partners;
    const auto sexOf = [&](Rin rin) { return rin == 0 ? kUnknownSex : Sex(individuals_[rin]); };
    if ((sexOf(partners[0]) == "F" && sexOf(partners[1]) != "F") ||
        (sexOf(partners[1]) == "M" && sexOf(partners[0]) != "M")) {
      std::swap(partners[0], partners[1]);
    }
    if (partners[0] != 0) Line(1, "HUSB", Xref(kIndividualPrefix, partners[0]));
    if (partners[1] != 0) Line(1, "WIFE", Xref(kIndividualPrefix, partners[1]));
    for (const Rin child : marriage.children) Line(1, "CHIL", Xref(kIndividualPrefix, child));
    Number(number);
  }

  paf::Database& database_;
  const ExportVersion version_;
  GedcomExport result_;
  std::vector<paf::IndividualRecord> individuals_;  // by RIN; 0 unused
  std::vector<Marriage> marriages_;                 // by marriage number; 0 unused
  std::vector<std::vector<std::int16_t>> families_; // by RIN: the marriages of which the individual is a partner
};

}  // namespace

GedcomExport ExportGedcom(paf::Database& database, ExportVersion version, std::string_view programVersion) {
  const paf::DatabaseOperation operation(database);
  return Exporter(database, version).Run(programVersion);
}

}  // namespace kinreach::gedcom
