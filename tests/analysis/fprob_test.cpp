#include "analysis/fprob.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/fprob_series.h"
#include "framework/text.h"

namespace {

struct FprobCase {
  const char* name;
  double F;
  double df1;
  double df2;
  double expected;      // six decimals
  const char* printed;  // as the report writes it
  std::int64_t terms;   // of the series
};

void PrintTo(const FprobCase& c, std::ostream* os) { *os << c.name; }

class FprobValues : public testing::TestWithParam<FprobCase> {};

TEST_P(FprobValues, MatchTheSeriesInValueAndTermCount) {
  const FprobCase& c = GetParam();
  const double p = ProbModule::fprob(c.F, c.df1, c.df2);
  EXPECT_NEAR(p, c.expected, 1e-6);
  EXPECT_EQ(framework::Format(p, ".0000"), c.printed);
  const auto dfn = static_cast<std::int64_t>(c.df1);
  const auto dfd = static_cast<std::int64_t>(c.df2);
  EXPECT_EQ(ProbModule::FprobSeries(c.F, dfn, dfd).terms, c.terms);
}

// Where the series' coarse tolerance leaves the exact tail, the series' value is expected.
// F = 1 with 1 and 9996 degrees of freedom is the longest series the analyses can ask for;
// its coarse tolerance leaves it about 0.013 below the exact tail P(|t| > 1) = 0.317331.
INSTANTIATE_TEST_SUITE_P(
    Table, FprobValues,
    testing::Values(FprobCase{"OneTerm", 11.7193, 2, 5, 0.012961, ".0130", 1},
                    FprobCase{"ParametersExchanged", 0.881992, 1, 5, 0.390773, ".3908", 4},
                    FprobCase{"FiveTerms", 23.0091, 1, 6, 0.003011, ".0030", 5},
                    FprobCase{"SixteenTerms", 4, 1, 10, 0.073389, ".0734", 16},
                    FprobCase{"TwoAndTwenty", 3, 2, 20, 0.072538, ".0725", 1},
                    FprobCase{"FourAndFour", 0.5, 4, 4, 0.740741, ".7407", 2},
                    FprobCase{"CoarseToleranceForThreeDf", 1.5, 3, 20, 0.245362, ".2454", 7},
                    FprobCase{"LargeDenominatorDf", 3.84, 1, 9996, 0.050720, ".0507", 2625},
                    FprobCase{"OneAndOne", 2, 1, 1, 0.391826, ".3918", 7},
                    FprobCase{"SmallF", 0.001, 2, 10, 0.999001, ".9990", 1},
                    FprobCase{"CappedNearOne", 0.0001, 2, 10, 0.9999, ".9999", 1},
                    FprobCase{"ZeroFIsCapped", 0, 2, 5, 0.9999, ".9999", 1},
                    FprobCase{"InfiniteF", std::numeric_limits<double>::infinity(), 2, 5, 0, ".0000", 1},
                    FprobCase{"DegreesOfFreedomTruncated", 11.7193, 2.9, 5.99, 0.012961, ".0130", 1},
                    FprobCase{"ExampleSimultaneous", 11.719256, 2, 5, 0.012962, ".0130", 1},
                    FprobCase{"ExampleSlopes", 0.881992, 1, 5, 0.390773, ".3908", 4},
                    FprobCase{"ExampleIntercepts", 23.009060, 1, 6, 0.003011, ".0030", 5},
                    FprobCase{"LongestSeries", 1, 1, 9996, 0.304061, ".3041", 10451},
                    FprobCase{"AtTheNumeratorBound", 1, 100, 1, 0.680239, ".6802", 4},
                    FprobCase{"AtTheDenominatorBound", 1, 1, 10000, 0.304057, ".3041", 10454},
                    FprobCase{"JustBelowTheBoundsAfterTruncation", 1, 100.9, 10000.9, 0.481439, ".4814", 24}),
    [](const testing::TestParamInfo<FprobCase>& info) { return info.param.name; });

TEST(Fprob, NeverExceedsTheCap) {
  for (const double F : {0.0, 1e-12, 1e-6, 0.01}) {
    for (const double df : {1.0, 2.0, 16.0, 100.0}) {
      EXPECT_LE(ProbModule::fprob(F, df, df), 0.9999) << F << " " << df;
      EXPECT_LE(ProbModule::fprob(F, df, 9996), 0.9999) << F << " " << df;
    }
  }
}

struct DomainCase {
  const char* name;
  double F;
  double df1;
  double df2;
};

void PrintTo(const DomainCase& c, std::ostream* os) { *os << c.name; }

class FprobOutsideDomain : public testing::TestWithParam<DomainCase> {};

TEST_P(FprobOutsideDomain, ReturnsNotANumber) {
  const DomainCase& c = GetParam();
  EXPECT_TRUE(std::isnan(ProbModule::fprob(c.F, c.df1, c.df2)));
}

INSTANTIATE_TEST_SUITE_P(
    Table, FprobOutsideDomain,
    testing::Values(DomainCase{"FNotANumber", std::numeric_limits<double>::quiet_NaN(), 2, 5},
                    DomainCase{"NegativeF", -1, 2, 5},
                    DomainCase{"NumeratorDfTruncatesToZero", 3, 0.9, 5},
                    DomainCase{"DenominatorDfZero", 3, 1, 0},
                    DomainCase{"DenominatorDfNegative", 3, 2, -1},
                    DomainCase{"DfNotANumber", 3, 2, std::numeric_limits<double>::quiet_NaN()},
                    DomainCase{"NumeratorDfAboveTheBound", 1, 101, 5},
                    DomainCase{"DenominatorDfAboveTheBound", 1, 1, 10001},
                    DomainCase{"DenominatorDfWhereTheSeriesWouldNotEnd", 1, 100, 1e17},
                    DomainCase{"InfiniteDf", 1, std::numeric_limits<double>::infinity(), 5}),
    [](const testing::TestParamInfo<DomainCase>& info) { return info.param.name; });

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Every input gives a probability or not a number, and in bounded time: CTest stops this
// test if it runs away (TIMEOUT in this directory's fprob_timeouts.cmake).
TEST(FprobExtremes, EveryInputGivesAProbabilityOrNotANumber) {
  const double dfs[] = {-kInfinity, -1,   0,    0.5,   1,     2,      16,   99,     100,      101,
                        100.5,      9996, 9999, 10000, 10001, 1e5,    1e15, 1e17,   1e300,    DBL_MAX,
                        kInfinity,  kNaN};
  const double Fs[] = {0, 5e-324, 1e-300, 0.001, 1, 4, 1e300, DBL_MAX, kInfinity, kNaN, -1};
  for (const double df1 : dfs) {
    for (const double df2 : dfs) {
      for (const double F : Fs) {
        const double p = ProbModule::fprob(F, df1, df2);
        EXPECT_TRUE(std::isnan(p) || (p >= 0 && p <= 1)) << F << " " << df1 << " " << df2 << ": " << p;
      }
    }
  }
}

// Outside fprob's domain the series alone gives up after its cap of a million terms
// instead of running for ever: with 10^17 degrees of freedom each, adding 1 to the
// running parameter no longer changes it.
TEST(FprobExtremes, TheSeriesStopsAtItsTermCap) {
  const ProbModule::SeriesSum series = ProbModule::FprobSeries(1, 100000000000000000, 100000000000000000);
  EXPECT_TRUE(std::isnan(series.value));
  EXPECT_EQ(series.terms, 1000000);
}

// I_x(a, b), the regularised incomplete beta function, by its continued fraction evaluated
// with Lentz's method; `cx` is 1 - x, given apart so that it keeps its digits. The fraction
// converges fast for x < (a + 1)/(a + b + 2); beyond, the symmetry I_x(a, b) = 1 - I_1-x(b, a).
double IncompleteBeta(double a, double b, double x, double cx) {
  if (x == 0 || cx == 0) return x == 0 ? 0 : 1;
  if (x > (a + 1) / (a + b + 2)) return 1 - IncompleteBeta(b, a, cx, x);
  const double tiny = 1e-300;
  const auto nonzero = [tiny](double v) { return std::fabs(v) < tiny ? tiny : v; };
  double c = 1;
  double d = 1 / nonzero(1 - (a + b) * x / (a + 1));
  double fraction = d;
  for (int m = 1; m < 100000; ++m) {
    const double numerators[] = {m * (b - m) * x / ((a + 2 * m - 1) * (a + 2 * m)),
                                 -(a + m) * (a + b + m) * x / ((a + 2 * m) * (a + 2 * m + 1))};
    double change = 1;
    for (const double numerator : numerators) {
      d = 1 / nonzero(1 + numerator * d);
      c = nonzero(1 + numerator / c);
      change = c * d;
      fraction *= change;
    }
    if (std::fabs(change - 1) < 1e-15) break;
  }
  const double logFront = std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) + a * std::log(x) + b * std::log(cx);
  return std::exp(logFront) * fraction / a;
}

// The exact upper tail of F, capped as fprob caps it.
double ExactTail(double F, double dfn, double dfd) {
  const double tail = IncompleteBeta(dfd / 2, dfn / 2, dfd / (dfd + dfn * F), dfn * F / (dfd + dfn * F));
  return std::min(tail, 0.9999);
}

constexpr double kSeriesError = 0.02;

// The series' coarse tolerance keeps it within 0.02 of the exact tail across the domain;
// the worst is about 0.0195, at 3 numerator degrees of freedom and F near 1.
TEST(FprobAgainstTheExactTail, StaysWithinTheSeriesErrorAcrossTheDomain) {
  for (const double dfn : {1, 2, 3, 5, 16, 100}) {
    for (const double dfd : {1, 2, 3, 10, 100, 1000, 9996, 10000}) {
      for (int k = 0; k <= 60; ++k) {
        const double F = std::pow(10.0, -3 + k / 10.0);
        EXPECT_NEAR(ProbModule::fprob(F, dfn, dfd), ExactTail(F, dfn, dfd), kSeriesError)
            << F << " " << dfn << " " << dfd;
      }
    }
  }
}

// Why the domain ends where it does: beyond its bounds the series drifts far from the tail.
TEST(FprobAgainstTheExactTail, TheSeriesDriftsBeyondTheBounds) {
  struct Beyond {
    double F;
    std::int64_t dfn;
    std::int64_t dfd;
  };
  for (const Beyond b : {Beyond{1, 1, 100000}, Beyond{0.98, 1000, 1}}) {
    const double series = ProbModule::FprobSeries(b.F, b.dfn, b.dfd).value;
    const auto dfn = static_cast<double>(b.dfn);
    const auto dfd = static_cast<double>(b.dfd);
    EXPECT_GT(std::fabs(series - ExactTail(b.F, dfn, dfd)), 3 * kSeriesError) << b.dfn << " " << b.dfd;
  }
}

// The exact upper tail of F at one point, from exact/f_tails.values, which
// exact/make_f_tails.py computed with mpmath.
struct TailPoint {
  std::string name;
  double F = 0;
  double df1 = 0;
  double df2 = 0;
  double tail = 0;
};

void PrintTo(const TailPoint& t, std::ostream* os) { *os << t.name; }

std::vector<TailPoint> TailPoints() {
  std::ifstream file(std::string(VERIMOND_TEST_DATA_DIR) + "/exact/f_tails.values");
  std::vector<TailPoint> tails;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    TailPoint t;
    words >> t.name >> t.F >> t.df1 >> t.df2 >> t.tail;
    tails.push_back(t);
  }
  return tails;
}

// How far the README puts fprob from the exact tail: at most .00065 where the exact tail is
// .05 or less, and elsewhere at most .0195, the largest difference it gives.
double ReadmeBound(const TailPoint& t) { return t.tail <= 0.05 ? 0.00065 : 0.0195; }

class FprobAgainstTailPoints : public testing::TestWithParam<TailPoint> {};

TEST_P(FprobAgainstTailPoints, StaysWithinTheReadmeBounds) {
  const TailPoint& t = GetParam();
  EXPECT_NEAR(ProbModule::fprob(t.F, t.df1, t.df2), t.tail, ReadmeBound(t));
}

// The points include the largest differences found on the analyses' degrees of freedom
// and the worst near .05 and .01.
INSTANTIATE_TEST_SUITE_P(Fixture, FprobAgainstTailPoints, testing::ValuesIn(TailPoints()),
                         [](const testing::TestParamInfo<TailPoint>& info) { return info.param.name; });

// The README's examples print as it says, fprob's value and the exact tail's.
TEST(FprobAgainstTailPoints, TheReadmeExamplesPrintAsStated) {
  const std::vector<TailPoint> tails = TailPoints();
  const struct {
    std::string name;
    double F, df1, df2;
    std::string printed, exact;
  } examples[] = {
      {"LargestOnTheBroadGrid", 1, 3, 9995, ".4112", ".3917"},
      {"LargestAtFivePercentOrLess", 3.85, 1, 9996, ".0504", ".0498"},
  };
  for (const auto& e : examples) {
    SCOPED_TRACE(e.name);
    const auto point = std::find_if(tails.begin(), tails.end(), [&](const TailPoint& t) { return t.name == e.name; });
    ASSERT_NE(point, tails.end());
    EXPECT_EQ(point->F, e.F);
    EXPECT_EQ(point->df1, e.df1);
    EXPECT_EQ(point->df2, e.df2);
    EXPECT_EQ(framework::Format(ProbModule::fprob(e.F, e.df1, e.df2), ".0000"), e.printed);
    EXPECT_EQ(framework::Format(point->tail, ".0000"), e.exact);
  }
}

}  // namespace
