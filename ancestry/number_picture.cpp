#include "ancestry/number_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace kinreach::ancestry {
namespace {

struct PictureShape {
  std::size_t width;
  std::size_t wholePositions;
  std::size_t decimals;
};

PictureShape ShapeOf(std::string_view picture) {
  const std::size_t point = picture.find('.');
  if (point == std::string_view::npos) return {picture.size(), picture.size(), 0};
  return {picture.size(), point, picture.size() - point - 1};
}

// Adds one to the last digit of `digits`, carrying leftwards; gives true when
// the carry runs out of the left end.
bool Increment(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  return true;
}

}  // namespace

std::string PictureText(std::string_view picture, std::string_view decimal) {
  const PictureShape shape = ShapeOf(picture);
  const std::size_t point = decimal.find('.');
  std::string whole(decimal.substr(0, point));
  std::string fraction = point == std::string_view::npos ? "" : std::string(decimal.substr(point + 1));
  fraction.resize(std::max(fraction.size(), shape.decimals + 1), '0');

  const bool roundUp = fraction[shape.decimals] >= '5';
  fraction.resize(shape.decimals);
  if (roundUp && Increment(fraction) && Increment(whole)) whole.insert(whole.begin(), '1');

  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
  if (whole.empty()) whole.assign(1, '0');

  std::string text = whole;
  if (shape.decimals > 0) text.append(1, '.').append(fraction);
  const bool overflows = whole.size() > shape.wholePositions;
  return text.insert(0, overflows ? 1 : shape.width - text.size(), overflows ? '%' : ' ');
}

const std::string& PowersOfTwo::Digits(int n) {
  if (n < power_) *this = PowersOfTwo();
  if (n == power_) return text_;
  for (; power_ < n; ++power_) {
    int carry = 0;
    for (std::uint8_t& digit : digits_) {
      const int doubled = digit * 2 + carry;
      digit = static_cast<std::uint8_t>(doubled % 10);
      carry = doubled / 10;
    }
    if (carry > 0) digits_.push_back(static_cast<std::uint8_t>(carry));
  }
  text_.clear();
  for (auto it = digits_.rbegin(); it != digits_.rend(); ++it) text_.push_back(static_cast<char>('0' + *it));
  return text_;
}

std::string PowerOfTwoDigits(int n) { return PowersOfTwo().Digits(n); }

std::string ExactDecimal(double value) {
  if (!(value > 0) || !std::isfinite(value)) return "0";
  // A double is a binary fraction: it takes as many decimal places as it
  // has binary ones (at most 1074), the last a 5, and glibc prints them
  // exactly. Doubling it until it is whole counts them.
  int places = 0;
  for (double whole = value; whole != std::floor(whole); whole *= 2) ++places;
  char text[309 + 1 + 1074 + 1];  // the digits of the largest double, the point, its places
  std::snprintf(text, sizeof text, "%.*f", places, value);
  return text;
}

}  // namespace kinreach::ancestry
