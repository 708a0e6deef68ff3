// The line reader: the parts of a line, the subtrees, continuation lines,
// the three kinds of line end, and what is not GEDCOM.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gedcom/gedcom_lines.h"

namespace kinreach::gedcom {
namespace {

// The texts are literals, which outlive the lines that view them.
GedcomFile Read(std::string_view text) {
  GedcomFile file;
  std::string error;
  EXPECT_TRUE(ReadGedcomLines(text, file, error)) << error;
  return file;
}

std::vector<std::string> ChildTags(const std::vector<GedcomLine>& lines, std::size_t parent) {
  std::vector<std::string> tags;
  ForEachChild(lines, parent, [&](std::size_t child) { tags.emplace_back(lines[child].tag); });
  return tags;
}

TEST(GedcomLinesTest, PartsOfLinesAndTheirSubtrees) {
  // Indented levels, an xref, a lower-case tag, a value with inner blanks,
  // and CR LF, LF and CR line ends in one file.
  const GedcomFile file = Read(
      "0 HEAD\r\n"
      "  1 CHAR UTF-8\n"
      "0 @I1@ INDI\r"
      "1 name John  /Smith/ \r\n"
      "1 BIRT\n"
      "2 DATE 1850\n"
      "2 PLAC Leeds\n"
      "1 SEX M\n"
      "0 TRLR");
  const std::vector<GedcomLine>& lines = file.lines;
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[2].level, 0);
  EXPECT_EQ(lines[2].xref, "I1");
  EXPECT_EQ(lines[2].tag, "INDI");
  EXPECT_EQ(lines[2].value, "");
  EXPECT_EQ(lines[3].tag, "NAME");
  EXPECT_EQ(lines[3].value, "John  /Smith/ ");
  EXPECT_EQ(lines[3].lineNumber, 4);
  EXPECT_EQ(lines[1].level, 1);
  EXPECT_EQ(lines[1].value, "UTF-8");
  EXPECT_EQ(ChildTags(lines, 0), std::vector<std::string>{"CHAR"});
  EXPECT_EQ(ChildTags(lines, 2), (std::vector<std::string>{"NAME", "BIRT", "SEX"}));
  EXPECT_EQ(ChildTags(lines, 4), (std::vector<std::string>{"DATE", "PLAC"}));
  EXPECT_EQ(lines[8].tag, "TRLR");
  EXPECT_EQ(lines[8].lineNumber, 9);
  EXPECT_EQ(lines[2].end, 8u);
}

TEST(GedcomLinesTest, ContinuationLinesJoinTheValueTheyContinue) {
  const GedcomFile file = Read(
      "0 HEAD\n"
      "0 @S1@ SUBM First part\n"
      "1 CONC  and more\n"
      "1 CONT second line\n"
      "1 CONT\n"
      "1 SOUR x\n"
      "2 CONC y\n"
      "1 CONC tail\n");
  const std::vector<GedcomLine>& lines = file.lines;
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].value, "First part and more\nsecond line\ntail");
  EXPECT_EQ(lines[2].value, "xy");
  EXPECT_EQ(ChildTags(lines, 1), std::vector<std::string>{"SOUR"});
}

// Nothing reads a note, so its continuations are checked but not joined.
TEST(GedcomLinesTest, ANoteKeepsOnlyTheValueOfItsOwnLine) {
  const GedcomFile file = Read(
      "0 HEAD\n"
      "0 @I1@ INDI\n"
      "1 NOTE first\n"
      "2 CONT second\n"
      "2 CONC third\n"
      "1 NAME A /B/\n"
      "2 CONC C\n"
      "0 @N1@ NOTE shared\n"
      "1 CONT more\n");
  const std::vector<GedcomLine>& lines = file.lines;
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[2].value, "first");
  EXPECT_EQ(lines[3].value, "A /B/C");
  EXPECT_EQ(lines[4].value, "shared");
  EXPECT_EQ(ChildTags(lines, 1), (std::vector<std::string>{"NOTE", "NAME"}));
  GedcomFile misplaced;
  std::string error;
  EXPECT_FALSE(ReadGedcomLines("0 HEAD\n1 NOTE a\n3 CONT b\n", misplaced, error));
  EXPECT_EQ(error, "line 3: level 3 CONT does not stand below a line one level up");
}

// Lines of every length up to more than two blocks of the line-end
// search, with each kind of line end, a text of each length in a block's
// bytes, and a last line with no end: each line's value and number.
TEST(GedcomLinesTest, LinesOfEveryLengthEndWhereTheirEndStands) {
  const std::string filler = "ab c\t@Z";
  for (const std::string end : {"\n", "\r", "\r\n"}) {
    for (std::size_t lead = 0; lead < 64; ++lead) {
      std::string text = "0 HEAD " + std::string(lead, 'h') + end;
      std::vector<std::string> values;
      for (std::size_t size = 0; size <= 140; size += size < 20 ? 1 : 7) {
        std::string value;
        for (std::size_t i = 0; i < size; ++i) value += filler[i % filler.size()];
        values.push_back(value);
        text += "1 NOTE " + value + (size % 3 == 0 ? end + end : end);
      }
      text += "1 SOUR last";
      std::string error;
      GedcomFile file;
      ASSERT_TRUE(ReadGedcomLines(text, file, error)) << error;
      ASSERT_EQ(file.lines.size(), values.size() + 2);
      int lineNumber = 2;
      for (std::size_t i = 0; i < values.size(); ++i) {
        const GedcomLine& line = file.lines[i + 1];
        EXPECT_EQ(line.value, values[i]) << "lead " << lead << " line " << i;
        EXPECT_EQ(line.lineNumber, lineNumber) << "lead " << lead << " line " << i;
        lineNumber += values[i].size() % 3 == 0 ? 2 : 1;
      }
      EXPECT_EQ(file.lines[0].value, std::string(lead, 'h'));
      EXPECT_EQ(file.lines.back().value, "last");
      EXPECT_EQ(file.lines.back().lineNumber, lineNumber);
    }
  }
}

TEST(GedcomLinesTest, BlankLinesAndATrailingEndOfFileBytePassOver) {
  const GedcomFile file = Read("\n0 HEAD\r\n\r\n   \n1 CHAR ANSEL\r\n\x1A");
  ASSERT_EQ(file.lines.size(), 2u);
  EXPECT_EQ(file.lines[1].lineNumber, 5);
}

TEST(GedcomLinesTest, WhatIsNotGedcomIsRefused) {
  struct Case {
    std::string text;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"", "not a GEDCOM file"},
      {"Name,Born,Died\nJohn,1850,1901\n", "not a GEDCOM file"},
      {"1 HEAD\n", "not a GEDCOM file"},
      {"0 INDI\n", "not a GEDCOM file"},
      {"0 @H@ HEAD\n", "not a GEDCOM file"},
      {std::string("0\0 \0H\0E\0A\0D\0", 12), "not a GEDCOM file"},
      {"0 HEAD\n1 CHAR UTF-8\nJohn Smith\n", "line 3 is not a GEDCOM line"},
      {"0 HEAD\n1\n", "line 2 is not a GEDCOM line"},
      {"0 HEAD\n1 @X CHAR UTF-8\n", "line 2 is not a GEDCOM line"},
      {"0 HEAD\n1 CH?R UTF-8\n", "line 2 is not a GEDCOM line"},
      // The bytes on either side of the capitals, and one above 0x80.
      {"0 HEAD\n1 CH@R UTF-8\n", "line 2 is not a GEDCOM line"},
      {"0 HEAD\n1 CH[R UTF-8\n", "line 2 is not a GEDCOM line"},
      {"0 HEAD\n1 CHAR\x01UTF-8\n", "line 2 is not a GEDCOM line"},
      {"0 HEAD\n1 \xC1HAR UTF-8\n", "line 2 is not a GEDCOM line"},
      {"0 HEAD\n100 CHAR UTF-8\n", "line 2 is not a GEDCOM line: level 100 is above 99"},
      {"0 HEAD\n  007000 CHAR UTF-8\n", "line 2 is not a GEDCOM line: level 007000 is above 99"},
      {"0 HEAD\n99999999999999999999999 CHAR\n", "line 2 is not a GEDCOM line: level 99999999999999999999999 is above 99"},
      {"0 HEAD\n+1 CHAR UTF-8\n", "line 2 is not a GEDCOM line"},
      {"0 HEAD\n1CHAR UTF-8\n", "line 2 is not a GEDCOM line"},
      {"0 HEAD\r\n1 GEDC\r\n3 VERS 5.5\r\n", "line 3: level 3 VERS"},
      {"0 HEAD\n0 CONC more\n", "line 2: level 0 CONC"},
  };
  for (const Case& c : cases) {
    GedcomFile file;
    std::string error;
    EXPECT_FALSE(ReadGedcomLines(c.text, file, error)) << c.text;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave: " << error;
  }
}

// What one line holds, to set the lines of two readings side by side.
std::string Shown(const GedcomLine& line) {
  return std::to_string(line.lineNumber) + " " + std::to_string(line.level) + " @" + std::string(line.xref) + "@ " +
         std::string(line.tag) + " [" + std::string(line.value) + "] end " + std::to_string(line.end);
}

std::vector<std::string> Shown(const GedcomFile& file) {
  std::vector<std::string> shown;
  for (const GedcomLine& line : file.lines) shown.push_back(Shown(line));
  return shown;
}

// The records one at a time: each as it is read and each read again holds
// the lines the whole file's reading holds for it, numbered as in the file,
// the header's CONC joined before a version 7 is known and the others' kept.
TEST(GedcomLinesTest, RecordsReadOneAtATimeHoldTheLinesOfTheWholeFile) {
  const std::string text =
      "0 HEAD\r\n1 NOTE a\r\n2 CONC b\r\n1 GEDC\r\n2 VERS 7.0\r\n\r\n"
      "0 @I1@ indi\r\n1 NAME Ann /Lee/\r\n2 CONT more\r\n1 BIRT\r\n2 DATE 1850\r\n"
      "0 @S1@ SOUR\r\n1 CONC kept\r\n"
      "0 TRLR\r\n\x1A";
  GedcomFile whole;
  std::string error;
  ASSERT_TRUE(ReadGedcomLines(text, whole, error)) << error;
  std::vector<std::vector<std::string>> visited;
  GedcomRecords records;
  const RecordVisit visit = [&](const GedcomFile& record, std::size_t index) {
    EXPECT_EQ(index, visited.size());
    EXPECT_EQ(record.version, GedcomVersion::Seven);
    visited.push_back(Shown(record));
  };
  ASSERT_TRUE(ReadGedcomRecords(text, records, visit, error)) << error;
  EXPECT_EQ(records.version, GedcomVersion::Seven);
  ASSERT_EQ(records.places.size(), 4u);
  ASSERT_EQ(visited.size(), 4u);
  GedcomFile again;
  std::size_t first = 0;
  for (std::size_t record = 0; record < records.places.size(); ++record) {
    // The whole file's lines of the record, their subtrees counted from it.
    std::vector<std::string> expected;
    const std::size_t end = whole.lines[first].end;
    for (std::size_t line = first; line < end; ++line) {
      GedcomLine inRecord = whole.lines[line];
      inRecord.end -= first;
      expected.push_back(Shown(inRecord));
    }
    EXPECT_EQ(records.places[record].lineNumber, whole.lines[first].lineNumber);
    EXPECT_EQ(visited[record], expected) << "record " << record;
    ReadRecordLines(records, record, again);
    EXPECT_EQ(Shown(again), expected) << "record " << record << " read again";
    first = end;
  }
  EXPECT_EQ(visited[0][1], "2 1 @@ NOTE [a] end 2");
  EXPECT_EQ(visited[1][1], "8 1 @@ NAME [Ann /Lee/\nmore] end 2");
  EXPECT_EQ(visited[2][1], "13 1 @@ CONC [kept] end 2");
  // A file refused is refused alike, whatever records were given before.
  for (const std::string bad : {"0 HEAD\n0 @I1@ INDI\n1 NAME x\nJohn\n", "0 HEAD\n0 @I1@ INDI\n2 NAME x\n", "1 HEAD\n"}) {
    std::string wholeError, recordsError;
    EXPECT_FALSE(ReadGedcomLines(bad, whole, wholeError));
    EXPECT_FALSE(ReadGedcomRecords(bad, records, [](const GedcomFile&, std::size_t) {}, recordsError));
    EXPECT_EQ(recordsError, wholeError) << bad;
  }
}

TEST(GedcomLinesTest, PointersNameTheirXref) {
  EXPECT_EQ(PointerIn("@F12@"), "F12");
  EXPECT_EQ(PointerIn(" @I1@ "), "I1");
  EXPECT_EQ(PointerIn("F12"), "");
  EXPECT_EQ(PointerIn("@@"), "");
  EXPECT_EQ(PointerIn(""), "");
}

// Continuations that switch between two open lines at every line: each
// joined value grows by appending, never by a fresh copy of what it holds,
// so a file of megabytes needs memory in proportion to it.
TEST(GedcomLinesTest, ContinuationsAlternatingBetweenLevelsAppendInPlace) {
  constexpr int kPairs = 200000;
  const std::string note = "note-text-piece|", source = "source-piece:";
  std::string text = "0 HEAD\n0 @S1@ SUBM start\n1 SOUR from\n";
  std::string noteValue = "start", sourceValue = "from";
  for (int i = 0; i < kPairs; ++i) {
    text += "1 CONC " + note + "\n2 CONC " + source + "\n";
    noteValue += note;
    sourceValue += source;
  }
  text += "1 CONT last\n0 TRLR\n";
  noteValue += "\nlast";
  ASSERT_GT(text.size(), 8'000'000u);
  GedcomFile file;
  std::string error;
  ASSERT_TRUE(ReadGedcomLines(text, file, error)) << error;
  ASSERT_EQ(file.lines.size(), 4u);
  EXPECT_EQ(file.lines[1].value.size(), noteValue.size());
  EXPECT_TRUE(file.lines[1].value == noteValue);
  EXPECT_TRUE(file.lines[2].value == sourceValue);
  EXPECT_EQ(file.lines[3].tag, "TRLR");
  // One text of its own for each continued line.
  EXPECT_EQ(file.ownTexts.size(), 2u);
}

}  // namespace
}  // namespace kinreach::gedcom
