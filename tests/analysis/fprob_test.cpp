#include "analysis/fprob.h"

#include <cmath>
#include <cstdint>
#include <limits>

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
                    FprobCase{"LongestSeries", 1, 1, 9996, 0.304061, ".3041", 10451}),
    [](const testing::TestParamInfo<FprobCase>& info) { return info.param.name; });

TEST(Fprob, NeverExceedsTheCap) {
  for (const double F : {0.0, 1e-12, 1e-6, 0.01}) {
    for (const double df : {1.0, 2.0, 16.0, 9996.0}) {
      EXPECT_LE(ProbModule::fprob(F, df, df), 0.9999) << F << " " << df;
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
                    DomainCase{"DfNotANumber", 3, 2, std::numeric_limits<double>::quiet_NaN()}),
    [](const testing::TestParamInfo<DomainCase>& info) { return info.param.name; });

}  // namespace
