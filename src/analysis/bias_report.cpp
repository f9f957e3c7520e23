#include "analysis/bias_report.h"

#include <cmath>

#include "framework/text.h"
#include "mainwindow/module1.h"

namespace BiasAnalysis {
namespace {

using framework::Integer;
using framework::String;
using Module1::kEOL;
using Module1::RightAligned;

const String kEqualsRule(67, '=');
const String kPlusRule(67, '+');
const String kGroupHeading = "   Group    N      Mean X     Mean Y    Slope    Intercept      r";
const String kTestHeading = "     Test               F             df           Probability";
const String kNotice = " Verimond (c) 2026 Verimond developers";

// A statistic written by `pattern`, or "n/a" when it has no value, so that neither
// "NaN" nor "Infinity" reaches the report.
String StatisticText(double value, const String& pattern) {
  return std::isfinite(value) ? framework::Format(value, pattern) : "n/a";
}

// A row of the group table; `label` is the group code or "Total".
String GroupRow(const String& label, Integer cases, double meanX, double meanY, double slope, double intercept,
                double r) {
  return RightAligned(label, 6) + RightAligned(framework::Str(cases), 7) +
         RightAligned(StatisticText(meanX, "#########.00"), 12) +
         RightAligned(StatisticText(meanY, "#########.00"), 11) +
         RightAligned(StatisticText(slope, "#########.000"), 9) +
         RightAligned(StatisticText(intercept, "-#########.000"), 11) +
         RightAligned(StatisticText(r, "-.000"), 10) + kEOL;
}

// A row of the test table; the width of the F field makes every label and F end together.
String TestRow(const String& label, Integer widthOfF, const FTest& test) {
  return label + RightAligned(StatisticText(test.F, "#########.00"), widthOfF) +
         RightAligned(framework::Str(test.df1) + "," + framework::Str(test.df2), 14) +
         RightAligned(StatisticText(test.p, ".0000"), 18) + kEOL;
}

}  // namespace

// Appended part by part: a failure on the way leaves the parts already appended.
void AppendBiasReport(framework::TextArea& report, const BiasStatistics& stats, const String& basisLine) {
  using Module1::AppendToReport;
  using Module1::gBeta;
  using Module1::gConstant;
  using Module1::gN;

  AppendToReport(report, kEOL + kEOL + "Number of cases:  " + framework::Str(Module1::gNoCases) + kEOL +
                             "Number of groups: " + framework::Str(Module1::gNoCategories) + kEOL + basisLine + kEOL +
                             kEqualsRule + kEOL + kGroupHeading + kEOL + kEqualsRule + kEOL);

  String groupTable;
  for (Integer g = 1; g <= 9; ++g) {
    if (gN(g) <= 1) continue;
    groupTable += GroupRow(framework::Str(g), gN(g), stats.meanX(g), stats.meanY(g), gBeta(g), gConstant(g),
                           stats.rXY(g));
  }
  groupTable += GroupRow("Total", Module1::gNoCases, stats.meanX(0), stats.meanY(0), gBeta(0), gConstant(0),
                         stats.rXY(0));
  AppendToReport(report, groupTable + kPlusRule + kEOL + kEOL + kEOL);

  AppendToReport(report, kEqualsRule + kEOL + kTestHeading + kEOL + kEqualsRule + kEOL +
                             TestRow("Simultaneous", 15, stats.simultaneous) + TestRow("Slopes", 21, stats.slopes) +
                             TestRow("Intercepts", 17, stats.intercepts) + kPlusRule + kEOL);

  AppendToReport(report, kNotice + kEOL + kEOL + kEOL);
}

}  // namespace BiasAnalysis
