#include "gedcom/gedcom_individual_events.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "gedcom/gedcom_dates.h"
#include "gedcom/gedcom_places.h"
#include "gedcom/gedcom_record_text.h"
#include "platform/cp437.h"
#include "platform/text_blanks.h"

namespace kinreach::gedcom {
namespace {

using Lines = std::vector<GedcomLine>;

constexpr std::string_view kDateTag = "DATE";          // an event's date
constexpr std::string_view kPlaceTag = "PLAC";         // an event's place
constexpr std::string_view kBirthTag = "BIRT";         // a birth
constexpr std::string_view kChristeningTag = "CHR";    // a christening
constexpr std::string_view kBaptismTag = "BAPM";       // a baptism
constexpr std::string_view kDeathTag = "DEAT";         // a death
constexpr std::string_view kBurialTag = "BURI";        // a burial

constexpr char kPlaceLevelMark = ',';

// The tags that fill one event of the individual; where there is none of
// the first, the second stands in (a baptism for the christening).
struct EventSlot {
  std::array<std::string_view, 2> tags;
  dbwriter::EventSpec dbwriter::IndividualSpec::*event;
};

constexpr std::array<EventSlot, 4> kEventSlots = {{
    {{kBirthTag, {}}, &dbwriter::IndividualSpec::birth},
    {{kChristeningTag, kBaptismTag}, &dbwriter::IndividualSpec::christening},
    {{kDeathTag, {}}, &dbwriter::IndividualSpec::death},
    {{kBurialTag, {}}, &dbwriter::IndividualSpec::burial},
}};

bool HasContent(const Lines& lines, std::size_t event) {
  bool content = false;
  ForEachChild(lines, event, [&](std::size_t child) {
    const GedcomLine& line = lines[child];
    if ((TagIs(line.tag, kDateTag) || TagIs(line.tag, kPlaceTag)) && !platform::TrimBlanks(line.value).empty()) {
      content = true;
    }
  });
  return content;
}

// A place's levels as a person writes them, from the joined levels of the
// database ("Leeds,Yorkshire" as "Leeds, Yorkshire"), in UTF-8.
std::string ShownPlace(std::string_view joined) {
  std::string shown;
  for (const char c : joined) shown += c == kPlaceLevelMark ? std::string(", ") : std::string(1, c);
  return platform::Cp437ToShownUtf8(shown);
}

// What names a part of an event in a loss: "BIRT PLAC".
std::string PartLabel(std::string_view eventTag, std::string_view partTag) {
  std::string label;
  label.reserve(eventTag.size() + 1 + partTag.size());
  label += eventTag;
  label += ' ';
  label += partTag;
  return label;
}

// The place's levels joined by commas, without the empty levels at its end.
void PutPlace(const GedcomLine& placeLine, std::string_view eventTag, RecordLosses& losses, std::string& joined) {
  std::string label;  // made only for a loss
  const auto labelled = [&]() -> std::string_view {
    if (label.empty()) label = PartLabel(eventTag, kPlaceTag);
    return label;
  };
  const GedcomPlace place = SplitGedcomPlace(placeLine.value);
  joined.reserve(placeLine.value.size());  // the levels joined are no longer than the value, once plain
  std::size_t used = place.levels.size();
  while (used > 0 && place.levels[used - 1].empty()) --used;
  for (std::size_t level = 0; level < used; ++level) {
    if (level > 0) joined += kPlaceLevelMark;
    if (!AppendPlainEntryText(joined, place.levels[level])) {
      AppendConvertedEntryText(joined, place.levels[level], placeLine, labelled(), Loss::PlaceNameCut, losses);
    }
  }
  if (place.cut) {
    const auto texts = [&] { return LossTexts(losses.Named(labelled(), placeLine.value), ShownPlace(joined)); };
    losses.Lose(Loss::PlaceLevelsCut, placeLine, texts);
  }
}

// No date and no place, the room of the texts kept.
void ClearEvent(dbwriter::EventSpec& event) {
  event.date.clear();
  event.place.clear();
  event.packedDate.reset();
}

// Puts the event of line `line` in `event`, which is clear.
void PutEvent(const Lines& lines, std::size_t line, RecordLosses& losses, dbwriter::EventSpec& event) {
  const std::string_view tag = lines[line].tag;
  if (const GedcomLine* date = FirstChildTagged(lines, line, kDateTag)) {
    paf::PackedDate packed;
    if (GedcomDateToTyped(date->value, event.date, packed)) {
      event.packedDate = packed;
    } else {
      losses.Lose(Loss::DateNotPacked, *date, [&] { return losses.Named(PartLabel(tag, kDateTag), date->value); });
    }
  }
  if (const GedcomLine* place = FirstChildTagged(lines, line, kPlaceTag)) PutPlace(*place, tag, losses, event.place);
}

// An event as the file writes it: its tag, date and place.
std::string EventText(const Lines& lines, std::size_t line, const RecordLosses& losses) {
  std::string text(lines[line].tag);
  for (const std::string_view tag : {kDateTag, kPlaceTag}) {
    const GedcomLine* part = FirstChildTagged(lines, line, tag);
    if (part != nullptr && !platform::TrimBlanks(part->value).empty()) {
      text += ' ';
      text += losses.Named(tag, platform::TrimBlanks(part->value));
    }
  }
  return text;
}

}  // namespace

void PutEvents(const Lines& lines, std::size_t record, RecordLosses& losses, dbwriter::IndividualSpec& individual) {
  for (const EventSlot& slot : kEventSlots) {
    std::optional<std::size_t> chosen;
    for (const std::string_view tag : slot.tags) {
      if (tag.empty()) continue;
      ForEachChild(lines, record, [&](std::size_t event) {
        if (!TagIs(lines[event].tag, tag) || !HasContent(lines, event)) return;
        if (!chosen) {
          chosen = event;
        } else {
          losses.Lose(Loss::EventDropped, lines[event], [&] { return EventText(lines, event, losses); });
        }
      });
    }
    dbwriter::EventSpec& event = individual.*slot.event;
    ClearEvent(event);
    if (chosen) PutEvent(lines, *chosen, losses, event);
  }
}

}  // namespace kinreach::gedcom
