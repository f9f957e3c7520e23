#include "analysis/bias_report.h"

#include <cmath>

#include "framework/text.h"
#include "mainwindow/module1.h"

namespace BiasAnalysis {
namespace {

using framework::Integer;
using framework::String;
using Module1::kEOL;
using Module1::AppendRightAligned;
using Module1::RightAligned;

const String kEqualsRule(67, '=');
const String kPlusRule(67, '+');
const String kGroupHeading = "   Group    N      Mean X     Mean Y    Slope    Intercept      r";
const String kTestHeading = "     Test               F             df           Probability";
const String kNotice = " Verimond (c) 2026 Verimond developers";

// A statistic written by `pattern`: its exact value rounded to the pattern's decimals, every
// digit written, or "n/a" where it has none.
String StatisticText(const ExactFigure& value, const String& pattern) {
  if (!value.HasValue()) return "n/a";
  const auto decimals = static_cast<int>(pattern.size() - pattern.find('.') - 1);
  return framework::Format(value.Rounded(decimals), pattern);
}

// A probability written by `pattern`, or "n/a" where it is not a number.
String StatisticText(double value, const String& pattern) {
  return std::isfinite(value) ? framework::Format(value, pattern) : "n/a";
}

// A row of the group table for the entry `g` of `stats` (0 for the Total); `label` is the
// group code or "Total".
String GroupRow(const String& label, Integer cases, const BiasStatistics& stats, Integer g) {
  String row = RightAligned(label, 6);
  AppendRightAligned(row, framework::Str(cases), 7);
  AppendRightAligned(row, StatisticText(stats.meanX(g), "#########.00"), 12);
  AppendRightAligned(row, StatisticText(stats.meanY(g), "#########.00"), 11);
  AppendRightAligned(row, StatisticText(stats.slope(g), "#########.000"), 9);
  AppendRightAligned(row, StatisticText(stats.intercept(g), "-#########.000"), 11);
  AppendRightAligned(row, StatisticText(stats.rXY(g), "-.000"), 10);
  return row + kEOL;
}

// A row of the test table; the width of the F field makes every label and F end together.
String TestRow(const String& label, Integer widthOfF, const FTest& test) {
  String row = label;
  AppendRightAligned(row, StatisticText(test.F, "#########.00"), widthOfF);
  AppendRightAligned(row, framework::Str(test.df1) + "," + framework::Str(test.df2), 14);
  AppendRightAligned(row, StatisticText(test.p, ".0000"), 18);
  return row + kEOL;
}

}  // namespace

// Appended part by part: a failure on the way leaves the parts already appended.
void AppendBiasReport(framework::TextArea& report, const BiasStatistics& stats, const String& basisLine) {
  using Module1::AppendToReport;
  using Module1::gN;

  AppendToReport(report, kEOL + kEOL + "Number of cases:  " + framework::Str(Module1::gNoCases) + kEOL +
                             "Number of groups: " + framework::Str(Module1::gNoCategories) + kEOL + basisLine + kEOL +
                             kEqualsRule + kEOL + kGroupHeading + kEOL + kEqualsRule + kEOL);

  String groupTable;
  for (Integer g = 1; g <= 9; ++g) {
    if (gN(g) <= 1) continue;
    groupTable += GroupRow(framework::Str(g), gN(g), stats, g);
  }
  groupTable += GroupRow("Total", Module1::gNoCases, stats, 0);
  AppendToReport(report, groupTable + kPlusRule + kEOL + kEOL + kEOL);

  AppendToReport(report, kEqualsRule + kEOL + kTestHeading + kEOL + kEqualsRule + kEOL +
                             TestRow("Simultaneous", 15, stats.simultaneous) + TestRow("Slopes", 21, stats.slopes) +
                             TestRow("Intercepts", 17, stats.intercepts) + kPlusRule + kEOL);

  AppendToReport(report, kNotice + kEOL + kEOL + kEOL);
}

}  // namespace BiasAnalysis
