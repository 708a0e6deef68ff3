#include "programs/count/count_figures.h"

#include <cmath>

#include "programs/count/text_table.h"

namespace kinreach::programs {
namespace {

constexpr int kWholeDigits = 20;
constexpr int kSignificantDigits = 3;
constexpr int kPercentDecimals = 2;             // from 1% up
constexpr int kLeastFixedPercentExponent = -5;  // 0.0000100%: smaller ones in the short form

// 10^20, the least count of 21 digits.
ancestry::SlotCount LeastShortened() {
  ancestry::SlotCount power(1);
  for (int i = 0; i < kWholeDigits; ++i) power *= 10;
  return power;
}

// "1.61 × 10^60" or "1.61e60" for the number whose common logarithm is
// `logarithm`: the leading digits rounded, carried into the exponent when
// they round up to 10.
std::string ScientificText(double logarithm, FigureForm form) {
  int exponent = static_cast<int>(std::floor(logarithm));
  const double scale = std::pow(10.0, kSignificantDigits - 1);
  double leading = std::round(std::pow(10.0, logarithm - exponent) * scale) / scale;
  if (leading >= 10) {
    leading /= 10;
    ++exponent;
  }
  return Fixed(leading, kSignificantDigits - 1) + (form == FigureForm::Text ? " \u00d7 10^" : "e") +
         std::to_string(exponent);
}

// A percentage not zero, `value` itself or, where it is too small for a
// double, its common logarithm: two decimals from 1% up, below it as many
// as three significant digits take down to "0.0000100%", and past that the
// short form of counts.
std::string PercentText(double value, double logarithm) {
  const int exponent = static_cast<int>(std::floor(logarithm));
  if (exponent < kLeastFixedPercentExponent) return ScientificText(logarithm, FigureForm::Text) + "%";
  const int decimals = exponent >= 0 ? kPercentDecimals : kSignificantDigits - 1 - exponent;
  return Fixed(value, decimals) + "%";
}

}  // namespace

std::string CountFigure(const ancestry::SlotCount& count, FigureForm form, bool exact) {
  static const ancestry::SlotCount kLeastShortened = LeastShortened();
  if (exact || count < kLeastShortened) return count.Decimal();
  const int power = count.PowerOfTwoExponent();
  if (power >= 0) return "2^" + std::to_string(power);
  return ScientificText(count.Log10(), form);
}

std::string PercentFigure(const ancestry::SlotCount& part, const ancestry::SlotCount& whole) {
  if (part.IsZero()) return "0%";
  const double logarithm = part.Log10() - whole.Log10() + 2;
  return PercentText(logarithm < kLeastFixedPercentExponent ? 0 : 100 * part.Ratio(whole), logarithm);
}

std::string PercentFigure(double fraction) {
  return fraction <= 0 ? "0%" : PercentText(100 * fraction, std::log10(fraction) + 2);
}

std::string FractionFigure(const ancestry::DyadicFraction& fraction, FigureForm form, bool exact) {
  if (fraction.IsZero()) return "0";
  return CountFigure(fraction.Numerator(), form, exact) + "/" +
         CountFigure(ancestry::SlotCount::PowerOfTwo(fraction.DenominatorExponent()), form, exact);
}

}  // namespace kinreach::programs
