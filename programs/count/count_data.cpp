/*
 * Writes the counts as data for other programs: JSON in two schemas, and six CSV tables. CountJson
 * joins pieces that helpers return with their indentation already in them; JsonPersonSchema2 adds
 * to the members that JsonPersonSchema1 wrote, and CountJson closes each person's object. CountCsv
 * picks a header and a row writer by the table's enum value, so the order of the tables and the
 * order of fields in each must agree between the two. Both formats take derived values, such as a
 * side's generations, from the same helpers, and show what is not recorded as null or as an empty
 * field.
 */
#include "programs/count/count_data.h"

#include <algorithm>
#include <charconv>
#include <cstddef>

#include "ancestry/family_sides.h"
#include "programs/common/csv_text.h"
#include "programs/common/database_argument.h"
#include "programs/common/json_text.h"
#include "programs/count/count_figures.h"

namespace kinreach::programs {
namespace {

// The shortest decimal that reads back as the same double.
std::string Shortest(double value) {
  // The shortest text of a double takes at most 24 characters, so the buffer cannot run out and
  // the error code needs no look. std::to_chars also ignores the locale, which keeps the decimal
  // point a point. A small value may come out with an exponent, 0.0001 as 1e-04, which JSON
  // numbers allow.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return {buffer, result.ptr};
}

// Fixes the form to Data, so that JSON and CSV write a count alike.
std::string DataFigure(const ancestry::SlotCount& count, bool exact) {
  return CountFigure(count, FigureForm::Data, exact);
}

// The sides' keys, in FamilySide order.
constexpr std::string_view kSideKeys[ancestry::kFamilySideCount] = {
    "father", "mother", "fathers_father", "fathers_mother", "mothers_father", "mothers_mother"};

// The generations of a side in the start's numbering: from its first
// individual's to the start's deepest.
std::vector<ancestry::SideGeneration> SideGenerations(const ancestry::SideAncestry& side, int deepest) {
  std::vector<ancestry::SideGeneration> generations;
  // A head in generation 2 and a deepest generation of 5 give 2, 3, 4 and 5. A side that would
  // begin below the deepest generation gives an empty list, which the callers have to handle.
  for (int g = side.headGeneration; g <= deepest; ++g) generations.push_back(ancestry::SideGenerationOf(side, g));
  return generations;
}

// The deepest generation of a side, in the start's numbering.
int SideDeepest(const ancestry::SideAncestry& side) {
  // The side's analysis counts its head as generation 1, so one is taken off: a side 4 deep whose
  // head is in generation 2 reaches 4 + 2 - 1 = 5.
  return side.analysis.deepestGeneration + side.headGeneration - 1;
}

// A common ancestor's generations on each side: the steps from each
// individual and `generationOfStep0` (2 when the two are the start's
// parents, 1 when each is its own generation 1).
std::pair<int, int> CommonGenerations(const ancestry::CommonAncestor& ancestor, int generationOfStep0) {
  // With kParentsStep0, an ancestor 1 step from the father and 2 from the mother is in generations
  // 3 and 4 of the start; with kPairStep0 the same steps give 2 and 3.
  return {ancestor.stepsFromFirst + generationOfStep0, ancestor.stepsFromSecond + generationOfStep0};
}
constexpr int kParentsStep0 = 2;
constexpr int kPairStep0 = 1;

std::string NameIn(const std::map<paf::Rin, std::string>& names, paf::Rin rin) {
  // Looked up with find, as the map is const and a missing name is to give an empty string, not an
  // exception.
  const auto found = names.find(rin);
  return found == names.end() ? std::string() : found->second;
}

// ---- json schema 1 ---------------------------------------------------------

// A string, as a count can pass what a JSON reader's numbers hold.
std::string JsonCount(const ancestry::SlotCount& count, bool exact) {
  // The quotes are added without JsonString, so this relies on the figure having nothing in it to
  // escape.
  return "\"" + DataFigure(count, exact) + "\"";
}

std::string JsonIntArray(const std::vector<int>& values) {
  std::string text = "[";
  // The separator goes before each item but the first, so 3 and 5 give [3, 5] and an empty list
  // gives [] with no stray comma. The other lists here are joined the same way.
  for (std::size_t i = 0; i < values.size(); ++i) text += (i == 0 ? "" : ", ") + std::to_string(values[i]);
  return text + "]";
}

// A generation's figures; `withShares` (schema 2) adds the offered and
// the shares of it.
std::string JsonGeneration(const ancestry::GenerationFigures& g, bool withShares, bool exact) {
  // The slot counts are written as strings but distinct and new as plain numbers, so a reader has
  // to expect both kinds in one object.
  std::string text = "{\"generation\": " + std::to_string(g.generation) + ", \"possible\": " +
                     JsonCount(g.possible, exact) + ", \"slots\": " + JsonCount(g.slots, exact) +
                     ", \"percent\": " + Shortest(g.percent) + ", \"distinct\": " + std::to_string(g.distinct) +
                     ", \"new\": " + std::to_string(g.newcomers) + ", \"repeats\": " + JsonCount(g.repeats, exact) +
                     ", \"missing\": " + JsonCount(g.missing, exact) +
                     ", \"empty_earlier\": " + JsonCount(g.emptyEarlier, exact);
  // Appended after the members of schema 1, whose names and order stay the same in both schemas.
  if (withShares) {
    text += ", \"offered\": " + JsonCount(g.offered, exact) + ", \"distinct_share\": " + Shortest(g.distinctShare) +
            ", \"repeat_share\": " + Shortest(g.repeatShare) + ", \"missing_share\": " + Shortest(g.missingShare);
  }
  return text + "}";
}

// An Ahnentafel number with its line.
std::string JsonNumber(const ancestry::AhnentafelNumber& number, bool exact) {
  // The number and the words for its line come from the same AhnentafelNumber, so they cannot
  // disagree.
  return "{\"number\": " + JsonCount(number.Value(), exact) + ", \"line\": " + JsonString(ancestry::LineWords(number)) +
         "}";
}

std::string JsonNumbers(const std::vector<ancestry::AhnentafelNumber>& numbers, bool exact) {
  std::string text = "[";
  for (std::size_t i = 0; i < numbers.size(); ++i) text += (i == 0 ? "" : ", ") + JsonNumber(numbers[i], exact);
  return text + "]";
}

std::string JsonEnd(const CountedPerson& person, const ancestry::LineEnd& end, bool exact) {
  // Starts with the indentation but without a line break or comma, which the caller puts between
  // entries.
  return "        {" + person.labels.JsonMembers(end.individual) +
         ", \"name\": " + JsonString(AncestorName(person, end.individual)) +
         ", \"generation\": " + std::to_string(end.lowest.Generation()) +
         ", \"ahnentafel\": " + JsonNumber(end.lowest, exact) + ", \"unknown\": \"" +
         std::string(ancestry::UnknownParentsWord(end.unknown)) + "\", \"lines\": " + JsonCount(end.Fills(), exact) +
         "}";
}

// The members of schema 1 of a person, without the closing brace;
// `withShares`, the generations' offered and shares of schema 2.
std::string JsonPersonSchema1(const CountedPerson& person, const CountLists& lists, bool withShares, bool exact) {
  const ancestry::AncestryAnalysis& a = person.analysis;
  // When the labels go by id, the start's number is not shown as a RIN, and the member stays with
  // null so that the object keeps its shape.
  const std::string rin = person.labels.ById() ? "null" : std::to_string(a.startRin);
  std::string text = "    {\n      \"rin\": " + rin + ",\n      \"id\": " +
                     (person.gedcomId.empty() ? "null" : JsonString(XrefText(person.gedcomId))) +
                     ",\n      \"name\": " + JsonString(StartName(person)) + ",\n      \"generations\": [";
  // Each generation has its own line. The line break before the closing bracket is left out for an
  // empty list, which so reads [] on one line.
  for (std::size_t i = 0; i < a.generations.size(); ++i) {
    text += std::string(i == 0 ? "\n" : ",\n") + "        " + JsonGeneration(a.generations[i], withShares, exact);
  }
  text += std::string(a.generations.empty() ? "" : "\n      ") + "],\n";
  text += "      \"totals\": {\"slots\": " + JsonCount(a.totalSlots, exact) +
          ", \"distinct_ancestors\": " + std::to_string(a.distinctAncestors) + ", \"implex\": " + Shortest(a.implex) +
          ", \"deepest_generation\": " + std::to_string(a.deepestGeneration) +
          ", \"completeness_2_11\": " + Shortest(a.completeness10) +
          ", \"completeness_all\": " + Shortest(a.completenessAll) + "}";
  // The number of ancestors asked for; 0 leaves the member out. Asked for but with none found, it
  // is written as an empty list, so a reader can tell the two apart.
  if (lists.repeated > 0) {
    text += ",\n      \"repeated\": [";
    // The analysis may have fewer than asked for: 10 asked and 3 found gives 3.
    const std::size_t shown = std::min(lists.repeated, a.repeated.size());
    for (std::size_t i = 0; i < shown; ++i) {
      const ancestry::RepeatedAncestor& r = a.repeated[i];
      text += std::string(i == 0 ? "\n" : ",\n") + "        {" + person.labels.JsonMembers(r.rin) +
              ", \"name\": " + JsonString(AncestorName(person, r.rin)) + ", \"slots\": " + JsonCount(r.slots, exact) +
              ", \"generations\": " + JsonIntArray(r.generations.All()) +
              ", \"numbers\": " + JsonNumbers(RepeatedNumbers(person.listed, i), exact) + "}";
    }
    text += std::string(shown == 0 ? "" : "\n      ") + "]";
  }
  // Left out when not asked for, and an empty list when asked for but without ends, as for the
  // repeated ancestors.
  if (lists.ends) {
    text += ",\n      \"ends\": [";
    const std::vector<ancestry::LineEnd>& ends = person.listed.ends;
    for (std::size_t i = 0; i < ends.size(); ++i) {
      text += std::string(i == 0 ? "\n" : ",\n") + JsonEnd(person, ends[i], exact);
    }
    text += std::string(ends.empty() ? "" : "\n      ") + "]";
  }
  // The object is left open on purpose: JsonPersonSchema2 may add members, and CountJson writes
  // the closing brace for both schemas.
  return text;
}

// ---- json schema 2 ---------------------------------------------------------

std::string JsonIndividual(const RinLabels& labels, paf::Rin rin, const std::string& name) {
  return "{" + labels.JsonMembers(rin) + ", \"name\": " + JsonString(name) + "}";
}

std::string JsonCoefficient(const ancestry::DyadicFraction& coefficient, bool exact) {
  // The fraction is a string and goes through the exact setting; the decimal is a number at the
  // precision of a double. One sixteenth has the decimal 0.0625.
  return "{\"fraction\": " + JsonString(FractionFigure(coefficient, FigureForm::Data, exact)) +
         ", \"decimal\": " + Shortest(coefficient.ToDouble()) + "}";
}

// The members that a relation and a comparison share, each on a line
// after `indent`: the relationship, the nearest common ancestors with the
// generation of each on each side (keys `firstKey` and `secondKey`), and
// how many are shared in all.
std::string JsonSharedMembers(const SharedAncestry& shared, const std::map<paf::Rin, std::string>& names,
                              const RinLabels& labels, std::string_view firstKey, std::string_view secondKey,
                              int generationOfStep0, const std::string& indent) {
  // The relationship hangs on there being a nearest common ancestor: without one it is null,
  // whatever shared.words holds.
  const std::vector<ancestry::CommonAncestor>& nearest = shared.common.nearest;
  std::string text = indent + "\"relationship\": " + (nearest.empty() ? "null" : JsonString(shared.words)) + ",\n" +
                     indent + "\"common_ancestors\": [";
  for (std::size_t i = 0; i < nearest.size(); ++i) {
    const auto [first, second] = CommonGenerations(nearest[i], generationOfStep0);
    text += std::string(i == 0 ? "\n" : ",\n") + indent + "  {" + labels.JsonMembers(nearest[i].individual) +
            ", \"name\": " + JsonString(NameIn(names, nearest[i].individual)) + ", \"" + std::string(firstKey) +
            "\": " + std::to_string(first) + ", \"" + std::string(secondKey) + "\": " + std::to_string(second) + "}";
  }
  // Ends with a comma and a line break, so the caller has to write one more member after it:
  // JsonRelation adds the inbreeding, JsonPair the kinship.
  return text + (nearest.empty() ? "" : "\n" + indent) + "],\n" + indent +
         "\"common_ancestors_in_all\": " + std::to_string(shared.common.all) + ",\n";
}

std::string JsonRelation(const CountedPerson& person, bool exact) {
  const PersonLists& listed = person.listed;
  const std::string indent = "        ";
  std::string text = ",\n      \"relation\": {\n" + indent + "\"parents_recorded\": ";
  // The pair is set only where two parents can be compared. Without it the generations tell how
  // many are recorded: none when the list is empty, otherwise one.
  if (!listed.parents) {
    // Writes the same keys as the other branch with null, [] or 0, so that a reader finds them in
    // either case.
    text += std::string(person.analysis.generations.empty() ? "0" : "1") + ",\n" + indent + "\"father\": null,\n" +
            indent + "\"mother\": null,\n" + indent + "\"relationship\": null,\n" + indent +
            "\"common_ancestors\": [],\n" + indent + "\"common_ancestors_in_all\": 0,\n";
  } else {
    const SharedAncestry& parents = *listed.parents;
    text += "2,\n" + indent +
            "\"father\": " + JsonIndividual(person.labels, parents.first, AncestorName(person, parents.first)) + ",\n" +
            indent +
            "\"mother\": " + JsonIndividual(person.labels, parents.second, AncestorName(person, parents.second)) +
            ",\n" +
            JsonSharedMembers(parents, person.ancestorNames, person.labels, "generation_father", "generation_mother",
                              kParentsStep0, indent);
  }
  // Written in both branches, so the coefficient is there even without a pair of parents.
  return text + indent + "\"inbreeding\": " + JsonCoefficient(listed.inbreeding, exact) + "\n      }";
}

std::string JsonSideGeneration(int generation, const ancestry::SideGeneration& g, bool exact) {
  // The generation is passed in apart from the figures, and is in the start's numbering, not the
  // side's.
  return "{\"generation\": " + std::to_string(generation) + ", \"possible\": " + JsonCount(g.possible, exact) +
         ", \"slots\": " + JsonCount(g.slots, exact) + ", \"distinct\": " + std::to_string(g.distinct) +
         ", \"missing\": " + JsonCount(g.missing, exact) + "}";
}

std::string JsonSide(const CountedPerson& person, const ancestry::SideAncestry& side, std::size_t index, bool exact) {
  const std::string indent = "          ";
  // A head of 0 means that nobody is recorded at the top of this side. Its name and its measures
  // are then null, while the side's key, head generation and list of generations are still
  // written.
  const bool recorded = side.head != 0;
  const ancestry::AncestryAnalysis& a = side.analysis;
  std::string text = "        {\n" + indent + "\"side\": \"" + std::string(kSideKeys[index]) + "\",\n" + indent +
                     (recorded ? person.labels.JsonMembers(side.head, ",\n" + indent) : "\"rin\": null") + ",\n" +
                     indent + "\"name\": " + (recorded ? JsonString(AncestorName(person, side.head)) : "null") + ",\n" +
                     indent + "\"head_generation\": " + std::to_string(side.headGeneration) + ",\n" + indent +
                     "\"completeness\": " + (recorded ? Shortest(a.completenessAll) : "null") + ",\n" + indent +
                     "\"implex\": " + (recorded ? Shortest(a.implex) : "null") + ",\n" + indent +
                     "\"deepest_generation\": " + (recorded ? std::to_string(SideDeepest(side)) : "null") + ",\n" +
                     indent + "\"generations\": [";
  // Runs to the start's deepest generation and not the side's own, so that the sides end at the
  // same generation and can be compared row by row.
  const std::vector<ancestry::SideGeneration> generations = SideGenerations(side, person.analysis.deepestGeneration);
  for (std::size_t i = 0; i < generations.size(); ++i) {
    // SideGenerations starts at the head's generation and goes up by one, so the index gives the
    // generation back: index 2 of a side headed in generation 3 is generation 5.
    text += std::string(i == 0 ? "\n" : ",\n") + indent + "  " +
            JsonSideGeneration(side.headGeneration + static_cast<int>(i), generations[i], exact);
  }
  return text + (generations.empty() ? "" : "\n" + indent) + "]\n        }";
}

std::string JsonSides(const CountedPerson& person, bool exact) {
  std::string text = ",\n      \"sides\": [";
  const auto& sides = *person.listed.sides;
  // The position in the array selects the key in kSideKeys, so the sides have to be in FamilySide
  // order.
  for (std::size_t s = 0; s < sides.size(); ++s) text += std::string(s == 0 ? "\n" : ",\n") + JsonSide(person, sides[s], s, exact);
  return text + "\n      ]";
}

std::string JsonPersonSchema2(const CountedPerson& person, const CountLists& lists, bool exact) {
  // Schema 2 is the text of schema 1, with the shares switched on, and further members after it; a
  // change to schema 1's members therefore shows in both.
  std::string text = JsonPersonSchema1(person, lists, true, exact);
  if (lists.ends) text += ",\n      \"ends_in_all\": " + std::to_string(person.listed.endsInAll);
  if (lists.relation) text += JsonRelation(person, exact);
  // JsonSides dereferences the optional without a test and relies on this one.
  if (lists.sides && person.listed.sides) text += JsonSides(person, exact);
  return text;
}

std::string JsonPair(const ComparedPair& pair, bool exact) {
  const SharedAncestry& shared = pair.shared;
  const std::string indent = "    ";
  // Begins with a comma, as it follows the people array in the outermost object, and leaves that
  // object open for CountJson to close.
  return ",\n  \"common\": {\n" + indent +
         "\"first\": " + JsonIndividual(pair.labels, shared.first, NameIn(pair.names, shared.first)) + ",\n" + indent +
         "\"second\": " + JsonIndividual(pair.labels, shared.second, NameIn(pair.names, shared.second)) + ",\n" +
         JsonSharedMembers(shared, pair.names, pair.labels, "generation_first", "generation_second", kPairStep0,
                           indent) +
         indent + "\"kinship\": " + JsonCoefficient(shared.kinship, exact) + "\n  }";
}

// ---- csv -------------------------------------------------------------------

using Rows = std::vector<std::vector<std::string>>;

void GenerationRows(const CountedPerson& person, bool exact, Rows& rows) {
  const std::string rin = person.labels.Label(person.analysis.startRin);
  for (const ancestry::GenerationFigures& g : person.analysis.generations) {
    // The fields follow the first header in kCsvHeaders one for one; a new column has to go into
    // both at the same place.
    rows.push_back({rin, std::to_string(g.generation), DataFigure(g.possible, exact), DataFigure(g.slots, exact),
                    Shortest(g.percent), std::to_string(g.distinct), std::to_string(g.newcomers),
                    DataFigure(g.repeats, exact), DataFigure(g.missing, exact), DataFigure(g.emptyEarlier, exact),
                    DataFigure(g.offered, exact), Shortest(g.distinctShare), Shortest(g.repeatShare),
                    Shortest(g.missingShare)});
  }
}

// One row for each of the lowest numbers of each ancestor shown.
void RepeatedRows(const CountedPerson& person, bool exact, Rows& rows) {
  const std::string rin = person.labels.Label(person.analysis.startRin);
  const std::vector<ancestry::RepeatedAncestor>& repeated = person.analysis.repeated;
  // Bounded by both lists, which are read by the same index: the numbers cover the ancestors
  // chosen for listing, while the analysis may hold more.
  for (std::size_t i = 0; i < person.listed.repeatedNumbers.size() && i < repeated.size(); ++i) {
    const ancestry::RepeatedAncestor& r = repeated[i];
    std::string generations;
    // Joined by spaces into one field, so generations 4 and 5 give 4 5 and need no further
    // columns.
    for (const int g : r.generations.All()) generations += (generations.empty() ? "" : " ") + std::to_string(g);
    for (const ancestry::AhnentafelNumber& number : RepeatedNumbers(person.listed, i)) {
      // The ancestor's own fields repeat on each row, so one with three numbers listed gives three
      // rows that differ in the last two fields.
      rows.push_back({rin, person.labels.Label(r.rin), AncestorName(person, r.rin), DataFigure(r.slots, exact),
                      generations, DataFigure(number.Value(), exact), ancestry::LineWords(number)});
    }
  }
}

void EndRows(const CountedPerson& person, bool exact, Rows& rows) {
  const std::string rin = person.labels.Label(person.analysis.startRin);
  for (const ancestry::LineEnd& end : person.listed.ends) {
    // Eight fields in the order of the third header, the same facts as JsonEnd gives.
    rows.push_back({rin, person.labels.Label(end.individual), AncestorName(person, end.individual),
                    std::to_string(end.lowest.Generation()), DataFigure(end.lowest.Value(), exact),
                    ancestry::LineWords(end.lowest), std::string(ancestry::UnknownParentsWord(end.unknown)),
                    DataFigure(end.Fills(), exact)});
  }
}

// The fields of two individuals and what they share, then one row for
// each nearest common ancestor, or one with its fields empty when there
// is none.
void SharedRows(std::vector<std::string> pairFields, const SharedAncestry* shared,
                const ancestry::DyadicFraction& coefficient, const std::map<paf::Rin, std::string>& names,
                const RinLabels& labels, int generationOfStep0, bool exact, Rows& rows) {
  // Covers two cases at once: no pair to compare, given as a null pointer, and a pair with no
  // common ancestor. The count and the coefficient below are written for both.
  const bool any = shared != nullptr && !shared->common.nearest.empty();
  pairFields.push_back(any ? shared->words : "");
  pairFields.push_back(std::to_string(shared == nullptr ? 0 : shared->common.all));
  pairFields.push_back(FractionFigure(coefficient, FigureForm::Data, exact));
  pairFields.push_back(Shortest(coefficient.ToDouble()));
  if (!any) {
    // Four empty fields stand in for the ancestor, its name and the two generations, so the row
    // stays as wide as the header: 3 + 4 + 4 = 11 for parents and 2 + 4 + 4 = 10 for a compared
    // pair.
    pairFields.resize(pairFields.size() + 4);
    rows.push_back(pairFields);
    return;
  }
  for (const ancestry::CommonAncestor& ancestor : shared->common.nearest) {
    // A fresh copy for each ancestor, as the fields of the pair repeat on every row and must not
    // gather those of earlier ancestors.
    std::vector<std::string> row = pairFields;
    const auto [first, second] = CommonGenerations(ancestor, generationOfStep0);
    row.insert(row.end(), {labels.Label(ancestor.individual), NameIn(names, ancestor.individual),
                           std::to_string(first), std::to_string(second)});
    rows.push_back(row);
  }
}

void RelationRows(const CountedPerson& person, bool exact, Rows& rows) {
  const std::optional<SharedAncestry>& parents = person.listed.parents;
  const RinLabels& labels = person.labels;
  // Without a pair the father and mother fields are empty and a null pointer goes in, so the
  // individual still gets one row with its inbreeding.
  SharedRows({labels.Label(person.analysis.startRin), parents ? labels.Label(parents->first) : "",
              parents ? labels.Label(parents->second) : ""},
             parents ? &*parents : nullptr, person.listed.inbreeding, person.ancestorNames, labels, kParentsStep0,
             exact, rows);
}

// One row for each generation of each side.
void SideRows(const CountedPerson& person, bool exact, Rows& rows) {
  // An individual whose sides were not worked out adds no rows.
  if (!person.listed.sides) return;
  const auto& sides = *person.listed.sides;
  for (std::size_t s = 0; s < sides.size(); ++s) {
    const ancestry::SideAncestry& side = sides[s];
    const bool recorded = side.head != 0;
    // The seven fields that are the same for each generation of the side; the five added below
    // complete the twelve of the header. A side without a head keeps its key but leaves the rest
    // empty.
    const std::vector<std::string> sideFields = {
        person.labels.Label(person.analysis.startRin),
        std::string(kSideKeys[s]),
        recorded ? person.labels.Label(side.head) : "",
        recorded ? AncestorName(person, side.head) : "",
        recorded ? Shortest(side.analysis.completenessAll) : "",
        recorded ? Shortest(side.analysis.implex) : "",
        recorded ? std::to_string(SideDeepest(side)) : ""};
    const std::vector<ancestry::SideGeneration> generations = SideGenerations(side, person.analysis.deepestGeneration);
    for (std::size_t i = 0; i < generations.size(); ++i) {
      std::vector<std::string> row = sideFields;
      const ancestry::SideGeneration& g = generations[i];
      row.insert(row.end(), {std::to_string(side.headGeneration + static_cast<int>(i)), DataFigure(g.possible, exact),
                             DataFigure(g.slots, exact), std::to_string(g.distinct), DataFigure(g.missing, exact)});
      rows.push_back(row);
    }
  }
}

// The header row of each table, in CsvTable order.
const std::vector<std::string> kCsvHeaders[] = {
    {"rin", "generation", "possible", "slots", "percent", "distinct", "new", "repeats", "missing", "empty_earlier",
     "offered", "distinct_share", "repeat_share", "missing_share"},
    {"rin", "ancestor", "name", "slots", "generations", "number", "line"},
    {"rin", "ancestor", "name", "generation", "number", "line", "unknown", "lines"},
    {"rin", "father", "mother", "relationship", "common_ancestors_in_all", "inbreeding", "inbreeding_decimal",
     "ancestor", "name", "generation_father", "generation_mother"},
    {"rin", "side", "head", "name", "completeness", "implex", "deepest_generation", "generation", "possible", "slots",
     "distinct", "missing"},
    {"first", "second", "relationship", "common_ancestors_in_all", "kinship", "kinship_decimal", "ancestor", "name",
     "generation_first", "generation_second"},
};

}  // namespace

std::string CountCsv(const std::vector<CountedPerson>& people, CsvTable table, const std::optional<ComparedPair>& pair,
                     bool exact) {
  // The header is written first whatever follows, so a table without people or without a pair is a
  // header row alone.
  Rows rows = {kCsvHeaders[static_cast<std::size_t>(table)]};
  // Taken apart first because this table is about a pair, not a person, and kPersonRows has no
  // entry for it: indexing with its value would read past the end.
  if (table == CsvTable::Common) {
    if (pair) {
      SharedRows({pair->labels.Label(pair->shared.first), pair->labels.Label(pair->shared.second)}, &pair->shared,
                 pair->shared.kinship, pair->names, pair->labels, kPairStep0, exact, rows);
    }
  } else {
    using PersonRows = void (*)(const CountedPerson&, bool, Rows&);
    // In the same order as kCsvHeaders. The row writers share one signature so that the table's
    // value alone can select one.
    constexpr PersonRows kPersonRows[] = {GenerationRows, RepeatedRows, EndRows, RelationRows, SideRows};
    for (const CountedPerson& person : people) kPersonRows[static_cast<std::size_t>(table)](person, exact, rows);
  }
  std::string csv;
  for (const std::vector<std::string>& row : rows) csv += CsvRow(row);
  return csv;
}

std::string CountJson(const std::vector<CountedPerson>& people, const CountLists& lists,
                      const std::optional<ComparedPair>& pair, int schema, bool exact) {
  std::string json = "{\n  \"program\": \"kinreach-count\",\n  \"schema\": " + std::to_string(schema) + ",\n  \"people\": [";
  for (std::size_t i = 0; i < people.size(); ++i) {
    // A person's text comes without its closing brace, which is added here after any members of
    // schema 2.
    json += std::string(i == 0 ? "\n" : ",\n") +
            (schema == 1 ? JsonPersonSchema1(people[i], lists, false, exact) : JsonPersonSchema2(people[i], lists, exact)) +
            "\n    }";
  }
  json += std::string(people.empty() ? "" : "\n  ") + "]";
  // Schema 1 leaves the comparison out even when there is a pair. Any schema number other than 1
  // takes the form of schema 2.
  if (schema != 1 && pair) json += JsonPair(*pair, exact);
  return json + "\n}\n";
}

}  // namespace kinreach::programs
