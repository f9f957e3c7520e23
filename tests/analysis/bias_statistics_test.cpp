#include "analysis/bias_statistics.h"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "loaded_data.h"
#include "mainwindow/module1.h"

namespace {

using analysistest::Case;
using analysistest::kWorkedExample;
using analysistest::LinesThroughEveryCase;
using analysistest::LoadCases;
using analysistest::WithCase;
using framework::Integer;

constexpr double kTolerance = 1e-6;

// One row of the group table; the line (slope, intercept, r) only for two or more cases.
struct ExpectedGroup {
  Integer code;  // 0 for the Total
  Integer n;
  double meanX;
  double meanY;
  std::optional<double> slope;
  std::optional<double> intercept;
  std::optional<double> r;
};

struct ExpectedTest {
  double F;
  Integer df1;
  Integer df2;
  double p;
};

struct StatisticsCase {
  const char* name;
  std::vector<Case> cases;
  bool centred;
  std::vector<ExpectedGroup> groups;  // the groups with a case, then the Total
  ExpectedTest simultaneous;
  ExpectedTest slopes;
  ExpectedTest intercepts;
};

void PrintTo(const StatisticsCase& c, std::ostream* os) { *os << c.name; }

std::vector<Case> WithGroupCode(std::vector<Case> cases, double from, double to) {
  for (Case& c : cases) {
    if (c.code == from) c.code = to;
  }
  return cases;
}

const std::vector<Case> kTwoEqualGroups = {{1, 1, 1}, {1, 2, 3}, {1, 3, 2}, {2, 1, 1}, {2, 2, 3}, {2, 3, 2}};

constexpr double kUndefined = std::numeric_limits<double>::quiet_NaN();

const ExpectedGroup kExampleGroup1 = {1, 4, 95.0, 97.75, 0.726415, 28.740566, 0.992784};
const ExpectedGroup kExampleGroup2 = {2, 5, 98.2, 105.8, 0.283784, 77.932432, 0.283784};
const ExpectedTest kExampleSimultaneous = {11.719256, 2, 5, 0.012962};
const ExpectedTest kExampleSlopes = {0.881992, 1, 5, 0.390773};
const ExpectedTest kExampleIntercepts = {23.009060, 1, 6, 0.003011};

const StatisticsCase kStatisticsCases[] = {
    {"WorkedExampleRaw",
     kWorkedExample,
     false,
     {kExampleGroup1, kExampleGroup2, {0, 9, 96.777778, 102.222222, 0.964396, 8.890093, 0.787020}},
     kExampleSimultaneous,
     kExampleSlopes,
     kExampleIntercepts},
    {"WorkedExampleCentred",
     kWorkedExample,
     true,
     {{1, 4, -1.777778, 97.75, 0.726415, 99.041405, 0.992784},
      {2, 5, 1.422222, 105.8, 0.283784, 105.396396, 0.283784},
      {0, 9, 0.0, 102.222222, 0.964396, 102.222222, 0.787020}},
     kExampleSimultaneous,
     kExampleSlopes,
     kExampleIntercepts},
    {"GroupCodesOneAndThree",
     WithGroupCode(kWorkedExample, 2, 3),
     false,
     {kExampleGroup1,
      {3, 5, 98.2, 105.8, 0.283784, 77.932432, 0.283784},
      {0, 9, 96.777778, 102.222222, 0.964396, 8.890093, 0.787020}},
     kExampleSimultaneous,
     kExampleSlopes,
     kExampleIntercepts},
    {"TenthCaseAloneInGroupThree",
     WithCase(kWorkedExample, {3, 97, 101}),
     false,
     {kExampleGroup1,
      kExampleGroup2,
      {3, 1, 97, 101, std::nullopt, std::nullopt, std::nullopt},
      {0, 10, 96.8, 102.1, 0.962396, 8.940111, 0.783071}},
     {4.816423, 4, 4, 0.078513},
     {0.352797, 2, 4, 0.722589},
     {11.832788, 2, 6, 0.008274}},
    {"TenthCaseOfCodeZero",
     WithCase(kWorkedExample, {0, 0, 0}),
     false,
     {kExampleGroup1, kExampleGroup2, {0, 10, 87.1, 92.0, 1.054719, 0.133980, 0.995665}},
     {14.310837, 2, 6, 0.005205},
     {1.058391, 1, 6, 0.343246},
     {27.335265, 1, 7, 0.001215}},
    {"TwoGroupsOnOneLine",
     kTwoEqualGroups,
     false,
     {{1, 3, 2, 2, 0.5, 1, 0.5}, {2, 3, 2, 2, 0.5, 1, 0.5}, {0, 6, 2, 2, 0.5, 1, 0.5}},
     {0, 2, 2, 0.9999},
     {0, 1, 2, 0.9999},
     {0, 1, 3, 0.9999}},
    {"OneLineThroughEveryCase",
     LinesThroughEveryCase(9.05, 5.09, 10.59),
     false,
     {{1, 3, 6.733333, 7.656667, 1.1, 0.25, 1}, {2, 3, 7.266667, 8.243333, 1.1, 0.25, 1}, {0, 6, 7, 7.95, 1.1, 0.25, 1}},
     {kUndefined, 2, 2, kUndefined},
     {kUndefined, 1, 2, kUndefined},
     {kUndefined, 1, 3, kUndefined}},
    {"ParallelLinesThroughEveryCase",
     LinesThroughEveryCase(11.05, 7.09, 12.59),
     false,
     {{1, 3, 6.733333, 7.656667, 1.1, 0.25, 1},
      {2, 3, 7.266667, 10.243333, 1.1, 2.25, 1},
      {0, 6, 7, 8.95, 1.157184, 0.849714, 0.929399}},
     {kUndefined, 2, 2, kUndefined},
     {kUndefined, 1, 2, kUndefined},
     {kUndefined, 1, 3, kUndefined}},
    {"SeparateLinesThroughEveryCase",
     LinesThroughEveryCase(6.1, 3.58, 7.08),
     false,
     {{1, 3, 6.733333, 7.656667, 1.1, 0.25, 1},
      {2, 3, 7.266667, 5.586667, 0.7, 0.5, 1},
      {0, 6, 7, 6.621667, 0.833810, 0.784998, 0.802763}},
     {kUndefined, 2, 2, kUndefined},
     {kUndefined, 1, 2, kUndefined},
     {26.250016, 1, 3, 0.014395}},
};

class BiasStatisticsOfDataSet : public testing::TestWithParam<StatisticsCase> {};

// An expected value that is not a number (a figure without a value) must be matched in kind.
void ExpectValue(double actual, double expected) {
  if (std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(actual)) << actual;
  } else {
    EXPECT_NEAR(actual, expected, kTolerance);
  }
}

void ExpectTest(const char* label, const BiasAnalysis::FTest& actual, const ExpectedTest& expected) {
  SCOPED_TRACE(label);
  ExpectValue(actual.F.Value(), expected.F);
  EXPECT_EQ(actual.df1, expected.df1);
  EXPECT_EQ(actual.df2, expected.df2);
  ExpectValue(actual.p, expected.p);
}

TEST_P(BiasStatisticsOfDataSet, MatchesTheWorkedFigures) {
  const StatisticsCase& c = GetParam();
  LoadCases(c.cases);
  const BiasAnalysis::BiasStatistics stats =
      BiasAnalysis::ComputeBiasStatistics(
          Module1::gArray, c.centred ? BiasAnalysis::XOrigin::GrandMean : BiasAnalysis::XOrigin::AsLoaded);

  for (const ExpectedGroup& group : c.groups) {
    SCOPED_TRACE(group.code);
    const Integer g = group.code;
    EXPECT_EQ(g == 0 ? Module1::gNoCases : Module1::gN(g), group.n);
    EXPECT_NEAR(stats.meanX(g).Value(), group.meanX, kTolerance);
    EXPECT_NEAR(stats.meanY(g).Value(), group.meanY, kTolerance);
    if (group.slope) {
      EXPECT_NEAR(Module1::gBeta(g), *group.slope, kTolerance);
      EXPECT_NEAR(Module1::gConstant(g), *group.intercept, kTolerance);
      EXPECT_NEAR(stats.rXY(g).Value(), *group.r, kTolerance);
    } else {
      EXPECT_FALSE(stats.rXY(g).HasValue());
    }
  }
  ExpectTest("Simultaneous", stats.simultaneous, c.simultaneous);
  ExpectTest("Slopes", stats.slopes, c.slopes);
  ExpectTest("Intercepts", stats.intercepts, c.intercepts);
}

INSTANTIATE_TEST_SUITE_P(Table, BiasStatisticsOfDataSet, testing::ValuesIn(kStatisticsCases),
                         [](const testing::TestParamInfo<StatisticsCase>& info) { return info.param.name; });

// Scores that share a large offset: the worked example with X, Y or both moved up by about
// a hundred million. The offsets are whole numbers, as are the scores, so every score is exact.
struct OffsetCase {
  const char* name;
  double xOffset;
  double yOffset;
};

void PrintTo(const OffsetCase& c, std::ostream* os) { *os << c.name; }

struct Line {
  double r;
  double slope;
  double intercept;
};

// The line of the cases of group `code` (0: all cases) by the textbook formulas on raw sums,
// computed on the scores less the offsets: subtracting them is exact and leaves small sums
// that cancel nothing away.
Line LineWithoutOffsets(const std::vector<Case>& cases, double code, const OffsetCase& offsets) {
  double n = 0, sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
  for (const Case& c : cases) {
    if (code != 0 && c.code != code) continue;
    const double x = c.x - offsets.xOffset;
    const double y = c.y - offsets.yOffset;
    n += 1;
    sx += x;
    sy += y;
    sxx += x * x;
    syy += y * y;
    sxy += x * y;
  }
  const double covariation = n * sxy - sx * sy;
  const double xVariation = n * sxx - sx * sx;
  const double slope = covariation / xVariation;
  return {covariation / std::sqrt(xVariation * (n * syy - sy * sy)), slope,
          (sy / n + offsets.yOffset) - slope * (sx / n + offsets.xOffset)};
}

std::vector<Case> WithOffsets(std::vector<Case> cases, const OffsetCase& offsets) {
  for (Case& c : cases) {
    c.x += offsets.xOffset;
    c.y += offsets.yOffset;
  }
  return cases;
}

class BiasStatisticsWithOffset : public testing::TestWithParam<OffsetCase> {};

// The offset must not cancel the digits of r, the slopes and the intercepts, and it does
// not move the tests.
TEST_P(BiasStatisticsWithOffset, MatchTheLinesOfTheScoresWithoutIt) {
  const OffsetCase& c = GetParam();
  const std::vector<Case> cases = WithOffsets(kWorkedExample, c);
  LoadCases(cases);
  const BiasAnalysis::BiasStatistics stats = BiasAnalysis::ComputeBiasStatistics(Module1::gArray, BiasAnalysis::XOrigin::AsLoaded);

  for (const Integer g : {1, 2, 0}) {
    SCOPED_TRACE(g);
    const Line expected = LineWithoutOffsets(cases, static_cast<double>(g), c);
    EXPECT_NEAR(stats.rXY(g).Value(), expected.r, 1e-9);
    EXPECT_NEAR(Module1::gBeta(g), expected.slope, 1e-9);
    EXPECT_NEAR(Module1::gConstant(g), expected.intercept, 1e-9 * std::fabs(expected.intercept));
  }
  ExpectTest("Simultaneous", stats.simultaneous, kExampleSimultaneous);
  ExpectTest("Slopes", stats.slopes, kExampleSlopes);
  ExpectTest("Intercepts", stats.intercepts, kExampleIntercepts);
}

INSTANTIATE_TEST_SUITE_P(Table, BiasStatisticsWithOffset,
                         testing::Values(OffsetCase{"CriterionAroundAHundredMillion", 0, 123456689},
                                         OffsetCase{"PredictorAroundAHundredMillion", 99999905, 0},
                                         OffsetCase{"BothAroundAHundredMillion", 99999905, 123456689}),
                         [](const testing::TestParamInfo<OffsetCase>& info) { return info.param.name; });

TEST(BiasStatistics, GroupCountsAreRecountedOnEveryRun) {
  LoadCases(kWorkedExample);
  for (Integer g = 1; g <= 9; ++g) Module1::gN(g) = 7;
  BiasAnalysis::ComputeBiasStatistics(Module1::gArray, BiasAnalysis::XOrigin::AsLoaded);
  const Integer expected[] = {0, 4, 5, 0, 0, 0, 0, 0, 0, 0};
  for (Integer g = 1; g <= 9; ++g) EXPECT_EQ(Module1::gN(g), expected[g]) << g;
}

// Only the Total and the groups of two or more cases get a new slope and intercept.
TEST(BiasStatistics, AGroupOfOneCaseKeepsTheSlopeAndInterceptItHeld) {
  LoadCases(WithCase(kWorkedExample, {3, 97, 101}));
  Module1::gBeta(3) = 42;
  Module1::gConstant(3) = -42;
  BiasAnalysis::ComputeBiasStatistics(Module1::gArray, BiasAnalysis::XOrigin::AsLoaded);
  EXPECT_EQ(Module1::gBeta(3), 42);
  EXPECT_EQ(Module1::gConstant(3), -42);
}

// Statistics whose denominator is zero have no value, even where rounding of X values that
// are not exact binary fractions would leave a tiny denominator in place of zero.
TEST(BiasStatistics, AGroupWithoutVariationInXHasNoLineAndNoSeparateLinesTest) {
  for (const double x : {5.0, 0.1}) {
    SCOPED_TRACE(x);
    LoadCases({{1, x, 1}, {1, x, 2}, {1, x, 4}, {2, 1, 1}, {2, 2, 3}, {2, 3, 2}, {2, 4, 5}});
    const BiasAnalysis::BiasStatistics stats = BiasAnalysis::ComputeBiasStatistics(Module1::gArray, BiasAnalysis::XOrigin::AsLoaded);
    EXPECT_TRUE(std::isnan(Module1::gBeta(1)));
    EXPECT_TRUE(std::isnan(Module1::gConstant(1)));
    EXPECT_TRUE(std::isnan(stats.rXY(1).Value()));
    EXPECT_TRUE(std::isnan(stats.simultaneous.F.Value()) && std::isnan(stats.simultaneous.p));
    EXPECT_TRUE(std::isnan(stats.slopes.F.Value()) && std::isnan(stats.slopes.p));
    EXPECT_TRUE(std::isfinite(stats.intercepts.F.Value()) && std::isfinite(stats.intercepts.p));
    EXPECT_NEAR(Module1::gBeta(2), 1.1, kTolerance);
  }
}

// Every line fits every case, so every residual sum is zero and each test is 0/0, even
// where the mean of 0.1 taken over 3 or 7 cases is not 0.1 and leaves deviations of about
// 1e-17, a residual sum as large as the sum of squares of Y itself.
TEST(BiasStatistics, YValuesWithoutVariationHaveNoCorrelationAndNoTests) {
  for (const double y : {0.3, 0.1}) {
    SCOPED_TRACE(y);
    LoadCases({{1, 1, y}, {1, 2, y}, {1, 3, y}, {2, 1, y}, {2, 2, y}, {2, 3, y}, {2, 4, y}});
    const BiasAnalysis::BiasStatistics stats = BiasAnalysis::ComputeBiasStatistics(Module1::gArray, BiasAnalysis::XOrigin::AsLoaded);
    for (const Integer g : {1, 2, 0}) {
      EXPECT_TRUE(std::isnan(stats.rXY(g).Value())) << g;
      EXPECT_NEAR(Module1::gBeta(g), 0, kTolerance) << g;
    }
    for (const BiasAnalysis::FTest& test : {stats.simultaneous, stats.slopes, stats.intercepts}) {
      EXPECT_TRUE(!test.F.HasValue() && std::isnan(test.p)) << test.p;
    }
  }
}

TEST(BiasStatistics, DegreesOfFreedomBelowOneLeaveTheTestUndefined) {
  LoadCases({{1, 1, 1}, {1, 2, 3}, {2, 1, 2}, {2, 3, 5}});
  const BiasAnalysis::BiasStatistics stats = BiasAnalysis::ComputeBiasStatistics(Module1::gArray, BiasAnalysis::XOrigin::AsLoaded);
  EXPECT_EQ(stats.simultaneous.df2, 0);
  EXPECT_TRUE(std::isnan(stats.simultaneous.F.Value()) && std::isnan(stats.simultaneous.p));
  EXPECT_TRUE(std::isnan(stats.slopes.F.Value()) && std::isnan(stats.slopes.p));
  EXPECT_NEAR(stats.intercepts.F.Value(), 4.454545, kTolerance);
}

}  // namespace
