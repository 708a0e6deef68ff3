#include "programs/count/count_figures.h"

#include <cmath>
#include <cstdio>

namespace kinreach::programs {
namespace {

constexpr int kWholeDigits = 20;
constexpr int kSignificantDigits = 3;

// 10^20, the least count of 21 digits.
ancestry::SlotCount LeastShortened() {
  ancestry::SlotCount power(1);
  for (int i = 0; i < kWholeDigits; ++i) power *= 10;
  return power;
}

// "1.61 × 10^60" or "1.61e60": the leading digits rounded, carried into the
// exponent when they round up to 10.
std::string ScientificText(const ancestry::SlotCount& count, FigureForm form) {
  const double logarithm = count.Log10();
  int exponent = static_cast<int>(std::floor(logarithm));
  const double scale = std::pow(10.0, kSignificantDigits - 1);
  double leading = std::round(std::pow(10.0, logarithm - exponent) * scale) / scale;
  if (leading >= 10) {
    leading /= 10;
    ++exponent;
  }
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, form == FigureForm::Text ? "%.*f \u00d7 10^%d" : "%.*fe%d",
                kSignificantDigits - 1, leading, exponent);
  return buffer;
}

}  // namespace

std::string CountFigure(const ancestry::SlotCount& count, FigureForm form, bool exact) {
  static const ancestry::SlotCount kLeastShortened = LeastShortened();
  if (exact || count < kLeastShortened) return count.Decimal();
  const int power = count.PowerOfTwoExponent();
  if (power >= 0) return "2^" + std::to_string(power);
  return ScientificText(count, form);
}

std::string FractionFigure(const ancestry::DyadicFraction& fraction, FigureForm form, bool exact) {
  if (fraction.IsZero()) return "0";
  return CountFigure(fraction.Numerator(), form, exact) + "/" +
         CountFigure(ancestry::SlotCount::PowerOfTwo(fraction.DenominatorExponent()), form, exact);
}

}  // namespace kinreach::programs
