/*
 * Builds the lines of a count's report as strings and returns them, writing nothing out itself.
 * The heading's indent is worked out from the length of the finished heading, RIN included. A
 * generation line passes through up to three overloads: one makes a PowersOfTwo for a single call,
 * the next turns the count into digits and a percentage, and the last lays the figures into their
 * pictures.
 */
#include "ancestry/report_lines.h"

#include <cmath>

#include "platform/print_form.h"
#include "platform/text_blanks.h"

namespace kinreach::ancestry {
namespace {

constexpr std::string_view kGenerationPicture = "###";
constexpr std::string_view kCountPicture = "######";
// The point is at index 3 of 10 characters, so the constant below is 10 - 3 = 7: six decimals and
// one more.
constexpr std::string_view kPercentPicture = "###.######";
// The picture's decimals and the one that rounds them.
constexpr int kPercentDigitsRead = static_cast<int>(kPercentPicture.size() - kPercentPicture.find('.'));
constexpr std::string_view kPossiblePicture = "##############";
constexpr std::string_view kClosingIndent = "                   ";  // to column 20
constexpr std::size_t kLineMiddle = 40;

}  // namespace

std::string ReportNameText(std::string_view surname, std::string_view given1, std::string_view given2,
                           std::string_view given3) {
  std::string names = std::string(surname) + ", " + std::string(given1) + " " + std::string(given2) + " " +
                      std::string(given3);
  // An empty given name still brings its blank. Those at the end are cut here, but an empty second
  // name before a third leaves two blanks inside.
  return std::string(platform::TrimTrailingBlanks(names, platform::kSpaceOnly));
}

std::string ReportHeadingText(std::string_view surname, std::string_view given1, std::string_view given2,
                              std::string_view given3, paf::Rin startRin) {
  return ReportNameText(surname, given1, given2, given3) + " RIN: " + std::to_string(startRin);
}

std::size_t HeadingIndent(std::size_t headingLength) {
  // Compared before subtracting, since the unsigned difference would wrap for a long heading. 31
  // characters give 40 - 15 = 25 blanks.
  return headingLength / 2 < kLineMiddle ? kLineMiddle - headingLength / 2 : 0;
}

std::string HeadingEchoText(std::string_view heading) {
  return std::string(HeadingIndent(heading.size()), ' ') + std::string(heading);
}

std::string GenerationLineText(int generation, std::int64_t ancestorCount, int listNumber) {
  PowersOfTwo powers;
  return GenerationLineText(generation, ancestorCount, listNumber, powers);
}

std::string GenerationLineText(int generation, std::int64_t ancestorCount, int listNumber, PowersOfTwo& powers) {
  // 6 ancestors at list number 3 give 600 / 8 = 75. A double holds 2^n where a 64-bit shift no
  // longer could.
  const double percent = static_cast<double>(ancestorCount) * 100.0 / std::ldexp(1.0, listNumber);
  return GenerationLineText(generation, std::to_string(ancestorCount), percent, listNumber, powers);
}

std::string GenerationLineText(int generation, std::string_view countDigits, double percent, int listNumber,
                               PowersOfTwo& powers) {
  return "   Generation #" + PictureText(kGenerationPicture, std::to_string(generation)) + " has " +
         PictureText(kCountPicture, countDigits) + " for " +
         PictureText(kPercentPicture, TruncatedDecimal(percent, kPercentDigitsRead)) + " percent out of" +
         PictureText(kPossiblePicture, powers.Digits(listNumber));
}

std::vector<std::string> ClosingLinesText(int listNumber) {
  // PrintForm supplies the blanks around the number, so the words beside it carry none.
  return {
      "",
      std::string(kClosingIndent) + "Generation #" + platform::PrintForm(listNumber) + "is the last generation.",
      std::string(kClosingIndent) + "There are no entries in generation #" + platform::PrintForm(listNumber + 1),
  };
}

std::string NoParentsLineText(paf::Rin startRin) { return "There are no parents for RIN" + platform::PrintForm(startRin); }

}  // namespace kinreach::ancestry
