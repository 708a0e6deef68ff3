// Numbers laid out in pictures such as "###.######": rounded half up to the
// picture's decimals and right-aligned in its width. A number whose whole
// part needs more positions than the picture has is written whole after a
// "%" sign, and the text is longer than the picture.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kinreach::ancestry {

// `decimal` is a non-negative number in decimal digits, with or without a
// fractional part: "68.75", "1000000".
std::string PictureText(std::string_view picture, std::string_view decimal);

// The exact decimal digits of 2 to the power n, for n = 1, 2, 3, ... in
// turn: each power is made from the one before, so a count of many
// generations pays one doubling per generation, not n.
class PowersOfTwo {
 public:
  const std::string& Digits(int n);

 private:
  std::vector<std::uint8_t> digits_{1};  // least significant first
  int power_ = 0;
  std::string text_ = "1";
};

// The same for one power alone.
std::string PowerOfTwoDigits(int n);

// The exact decimal digits of a non-negative double (every double is a
// binary fraction with a finite decimal expansion).
std::string ExactDecimal(double value);

// The same digits to exactly `places` decimals, cut there (never rounded)
// or filled out with zeros: all that PictureText reads of a number for a
// picture of places - 1 decimals, made without printing the rest.
std::string TruncatedDecimal(double value, int places);

}  // namespace kinreach::ancestry
