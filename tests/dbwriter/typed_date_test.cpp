/*
 * Puts typed dates through ParseTypedDate and checks the four packed bytes, or the wording of the
 * refusal. Accepted dates are compared as hexadecimal text against fixed bytes, and the month
 * names against what paf::PackDate makes of the same day, so parser and packer must agree.
 * Refusals are matched by fragments of the message, which leaves the rest of its wording free.
 */
#include "dbwriter/typed_date.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "paf/packed_date.h"
#include "platform/letter_case.h"
#include "tests/paf/date_bytes.h"

namespace kinreach::dbwriter {
namespace {

using paf::test::Hex;

TEST(TypedDateTest, DatesPackAsTheRecordHoldsThem) {
  // For dual years the last byte is the distance between the two years: 1750/51 and 1799/00 both
  // give 01, and 1750/2005 gives 2005 - 1750 = 255, or FF.
  const struct {
    const char* typed;
    const char* bytes;
  } cases[] = {
      {"ABT 12 MAR 1850", "73 A1 B1 00"},
      {"12 mar 1850", "73 A1 B2 00"},
      {"BEF 1 JAN 1700", "6A 40 84 00"},
      {"3 SEPTEMBER 1901", "76 D4 8E 00"},
      {"5 JAN 1750/51", "6D 60 96 01"},
      {"1850", "73 A0 02 00"},
      {"", "00 00 00 00"},
      {"   ", "00 00 00 00"},
      {"5 January 1750/1751", "6D 60 96 01"},
      {"1799/00", "70 70 02 01"},  // the short second year passes into the next century
      {"aft Dec 1850", "73 A6 03 00"},
      {"  abt\t1850  ", "73 A0 01 00"},
      {"12 1850", "73 A0 32 00"},  // a day without a month
      {"31 DEC 4095", "FF F6 7E 00"},
      {"1 JAN 1750/2005", "6D 60 86 FF"},     // the widest dual year
      {"000031 DEC 004095", "FF F6 7E 00"},  // leading zeros, up to six digits
      {"bytes 00 0c 02 00", "00 0C 02 00"},  // as stored, a status word no typed date gives
  };
  for (const auto& c : cases) {
    // Filled with a value no case expects, so a parser that returned true for an empty text
    // without writing the date would show 78 78 78 78 instead of zeros.
    paf::PackedDate date{'x', 'x', 'x', 'x'};
    std::string error;
    EXPECT_TRUE(ParseTypedDate(c.typed, date, error)) << c.typed << ": " << error;
    EXPECT_EQ(Hex(date), c.bytes) << c.typed;
  }
}

// Every month by its three letters and by its whole name, in any letter
// case, and none by three letters that begin no month's name.
TEST(TypedDateTest, EveryMonthIsNamedEitherWay) {
  const char* const names[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
  for (int month = 1; month <= 12; ++month) {
    const std::string name = names[month - 1];
    const paf::PackedDate expected = paf::PackDate(1900, month, 1, paf::kQualifierPlain, 0);
    // The whole name, its first three letters as written and the same three in capitals must all
    // give one date; for May the first two are the same word.
    for (const std::string& word : {name, name.substr(0, 3), platform::InAsciiCapitals(name.substr(0, 3))}) {
      paf::PackedDate date{};
      std::string error;
      EXPECT_TRUE(ParseTypedDate("1 " + word + " 1900", date, error)) << word << ": " << error;
      EXPECT_EQ(Hex(date), Hex(expected)) << word;
    }
  }
  // Most of these share two letters with a real month, as DEB does with both DEC and FEB, so
  // matching part of the letters is not enough. "Mays" shows that letters after a whole name are
  // refused as well.
  for (const char* word : {"JUA", "MAN", "DEB", "NOC", "SEQ", "AUL", "Mays"}) {
    paf::PackedDate date{};
    std::string error;
    EXPECT_FALSE(ParseTypedDate(std::string("1 ") + word + " 1900", date, error)) << word;
  }
}

// Several cases fix which word is blamed. The last word is taken as the year, so "12 MAR" fails on
// "MAR" as a year, and only one leading ABT is a qualifier, so a second one is read as a month.
// The limits of a dual year are met from outside: 1850/1850 is 0 years apart and 1750/2006 is 256.
TEST(TypedDateTest, WhatIsNotADateIsRefusedWithTheReason) {
  const struct {
    const char* typed;
    const char* reason;
  } cases[] = {
      {"12 FOO 1850", "\"FOO\" is not a month"},
      {"12 SEPT 1850", "\"SEPT\" is not a month"},
      {"12 MA 1850", "\"MA\" is not a month"},
      {"0 JAN 1850", "day \"0\""},
      {"32 JAN 1850", "day \"32\" is not from 1 to 31"},
      {"0000012 MAR 1850", "day \"0000012\""},  // seven digits are no number
      {"+12 MAR 1850", "day \"+12\""},
      {"JAN", "year \"JAN\""},
      {"ABT", "no year"},
      {"12 MAR", "year \"MAR\""},
      {"1 2 MAR 1850", "too many words"},
      {"12 MAR 1850 extra", "too many words"},
      {"1 2 3 4 5 6 7 8 9 10 MAR 1850", "too many words"},
      {"1e3", "year \"1E3\""},
      {"1,850", "year \"1,850\""},
      {"4096", "year \"4096\" is not from 1 to 4095"},
      {"0", "year \"0\""},
      {"1850 MAR", "year \"MAR\""},
      {"1850/1850", "1 to 255 years after"},
      {"1750/2006", "second year must come 1 to 255 years after the first"},
      {"1750/+51", "second year \"+51\""},
      {"1750/x", "second year \"X\""},
      {"ABT ABT 1850", "\"ABT\" is not a month"},
      {"bytes 00 0C 02", "four two-digit hexadecimal"},
      {"bytes 00 0C 02 G0", "four two-digit hexadecimal"},
      {"bytes 00 0C 02 00 01 02 03 04 05 06", "four two-digit hexadecimal"},
  };
  for (const auto& c : cases) {
    paf::PackedDate date{};
    std::string error;
    EXPECT_FALSE(ParseTypedDate(c.typed, date, error)) << c.typed;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.typed << " gave: " << error;
    // The message must hold the date exactly as typed even where the reason quotes a word in
    // capitals: "1e3" has to appear beside "1E3".
    EXPECT_NE(error.find(c.typed), std::string::npos) << "the message names the date: " << error;
  }
}

}  // namespace
}  // namespace kinreach::dbwriter
