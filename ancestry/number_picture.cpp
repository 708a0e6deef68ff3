#include "ancestry/number_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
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

namespace {

__extension__ typedef unsigned __int128 Wide;  // a 53-bit by 64-bit product

// The decimal text of `whole` and of the `places` digits of `fraction`.
std::string DecimalText(std::uint64_t whole, std::uint64_t fraction, int places) {
  std::string text = std::to_string(whole);
  if (places == 0) return text;
  text.resize(text.size() + 1 + static_cast<std::size_t>(places), '0');
  for (std::size_t at = text.size(); fraction > 0; fraction /= 10) text[--at] = static_cast<char>('0' + fraction % 10);
  text[text.size() - static_cast<std::size_t>(places) - 1] = '.';
  return text;
}

// ExactDecimal's text cut after `places` decimals.
std::string CutDecimal(std::string text, int places) {
  const std::size_t point = text.find('.');
  if (point == std::string::npos) return places == 0 ? text : text + "." + std::string(places, '0');
  const std::size_t kept = point + (places == 0 ? 0 : 1 + static_cast<std::size_t>(places));
  text.resize(kept, '0');
  return text;
}

}  // namespace

std::string TruncatedDecimal(double value, int places) {
  // value = mantissa / 2^shift with a whole mantissa of 53 bits; below 2^53
  // (shift >= 0) and for places up to 19, floor(value x 10^places) is a
  // 53-bit by 64-bit product shifted right, exact in 128 bits.
  constexpr int kMostPlaces = std::numeric_limits<std::uint64_t>::digits10;
  if (!(value > 0) || !std::isfinite(value)) return DecimalText(0, 0, places);
  int exponent = 0;
  const double fraction = std::frexp(value, &exponent);
  const int shift = std::numeric_limits<double>::digits - exponent;
  if (shift < 0 || places > kMostPlaces) return CutDecimal(ExactDecimal(value), places);
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, std::numeric_limits<double>::digits));
  std::uint64_t scale = 1;
  for (int place = 0; place < places; ++place) scale *= 10;
  const Wide product = static_cast<Wide>(mantissa) * scale;
  const Wide scaled = shift >= 128 ? 0 : product >> shift;
  return DecimalText(static_cast<std::uint64_t>(scaled / scale), static_cast<std::uint64_t>(scaled % scale), places);
}

}  // namespace kinreach::ancestry
