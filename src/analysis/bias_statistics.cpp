#include "analysis/bias_statistics.h"

#include <array>
#include <limits>
#include <optional>

#include "analysis/fprob.h"
#include "analysis/score_sums.h"
#include "mainwindow/module1.h"

namespace BiasAnalysis {
namespace {

using framework::Integer;

// n times the sums of squares and products of the deviations from the means, for sums of
// n cases: n·Σx² − (Σx)² and so on. Exact integers, zero exactly where X (or Y) does not vary.
struct Spread {
  mpz_class xx, yy, xy;
};

Spread SpreadOf(const ScoreSums& s) {
  const mpz_class n = s.n;
  return {n * s.xx - s.x * s.x, n * s.yy - s.y * s.y, n * s.xy - s.x * s.y};
}

// The residual sum of squares of the least-squares line of cases with the spread `spread`
// in `n` cases, DYY − DXY²/DXX; none where X does not vary.
std::optional<mpq_class> ResidualOfLine(const Spread& spread, Integer n) {
  if (spread.xx == 0) return std::nullopt;
  return Ratio(spread.yy * spread.xx - spread.xy * spread.xy, n * spread.xx);
}

// The test of the fuller lines, with the residual sum `fuller`, against the simpler lines,
// with `simpler`: F = ((simpler − fuller) / df1) / (fuller / df2), made absolute.
FTest MakeTest(const std::optional<mpq_class>& simpler, const std::optional<mpq_class>& fuller, Integer df1,
               Integer df2) {
  FTest test;
  test.df1 = df1;
  test.df2 = df2;
  if (df1 < 1 || df2 < 1 || !simpler || !fuller || *fuller == 0) {
    test.p = std::numeric_limits<double>::quiet_NaN();
    return test;
  }
  test.F = ExactFigure(abs(*simpler - *fuller) * df2 / (*fuller * df1));
  test.p = ProbModule::fprob(test.F.Value(), static_cast<double>(df1), static_cast<double>(df2));
  return test;
}

}  // namespace

// Every figure is computed exactly, in integers and rationals, from the scores as decimal
// numbers (see SumScores): a perfect fit leaves a residual sum of exactly zero, a tie
// rounds as the exact value does, and no scale or offset of the scores costs a digit. Sums
// are scaled back by the powers of ten of the scores' integers only in the figures that
// carry a unit (means, slopes, intercepts); r and the tests do not depend on them.
BiasStatistics ComputeBiasStatistics(const framework::Array2D<double>& data, XOrigin origin) {
  using Module1::gBeta;
  using Module1::gConstant;
  using Module1::gN;

  const Integer N = Module1::gNoCases;
  const Integer K = Module1::gNoCategories;
  const ScoreSumsByGroup sums = SumScores(data, N);
  const auto inXUnits = [&sums](const mpq_class& value) -> mpq_class { return value * PowerOfTen(sums.xExponent); };
  const auto inYUnits = [&sums](const mpq_class& value) -> mpq_class { return value * PowerOfTen(sums.yExponent); };

  ScoreSums all;
  for (const ScoreSums& group : sums.group) all += group;
  // Entry 0 for all cases, as in the results.
  std::array<Spread, 10> spreads;
  for (std::size_t g = 0; g < spreads.size(); ++g) spreads[g] = SpreadOf(g == 0 ? all : sums.group[g]);
  const mpq_class xOrigin = origin == XOrigin::GrandMean ? Ratio(all.x, N) : mpq_class(0);

  BiasStatistics stats;
  // Means of each group with a case and of all cases; the line and r of each group of two
  // or more cases and of all cases.
  for (Integer g = 0; g <= 9; ++g) {
    const ScoreSums& s = g == 0 ? all : sums.group[static_cast<std::size_t>(g)];
    if (g >= 1) gN(g) = s.n;
    if (s.n < 1) continue;
    const mpq_class meanX = Ratio(s.x, s.n) - xOrigin;
    const mpq_class meanY = Ratio(s.y, s.n);
    stats.meanX(g) = ExactFigure(inXUnits(meanX));
    stats.meanY(g) = ExactFigure(inYUnits(meanY));
    if (g >= 1 && s.n < 2) continue;

    const Spread& spread = spreads[static_cast<std::size_t>(g)];
    if (spread.xx != 0 && spread.yy != 0) {
      stats.rXY(g) = ExactFigure::SignedRoot(sgn(spread.xy) < 0 ? -1 : 1,
                                             Ratio(spread.xy * spread.xy, spread.xx * spread.yy));
    }
    if (spread.xx != 0) {
      const mpq_class slope = Ratio(spread.xy, spread.xx);
      stats.slope(g) = ExactFigure(inYUnits(slope) / PowerOfTen(sums.xExponent));
      stats.intercept(g) = ExactFigure(inYUnits(meanY - slope * meanX));
    }
    gBeta(g) = stats.slope(g).Value();
    gConstant(g) = stats.intercept(g).Value();
  }

  // Residual sums of squares (in units of the Y integers squared, which the F values do
  // not depend on): separate lines, lines with a common slope, one line for all cases.
  std::optional<mpq_class> separate = mpq_class(0);
  mpq_class pooledXX, pooledYY, pooledXY;
  for (Integer g = 1; g <= 9; ++g) {
    const ScoreSums& s = sums.group[static_cast<std::size_t>(g)];
    if (s.n < 2) continue;
    const Spread& spread = spreads[static_cast<std::size_t>(g)];
    const std::optional<mpq_class> residual = ResidualOfLine(spread, s.n);
    separate = separate && residual ? std::optional(*separate + *residual) : std::nullopt;
    pooledXX += Ratio(spread.xx, s.n);
    pooledYY += Ratio(spread.yy, s.n);
    pooledXY += Ratio(spread.xy, s.n);
  }
  std::optional<mpq_class> commonSlope;
  if (pooledXX != 0) commonSlope = pooledYY - pooledXY * pooledXY / pooledXX;
  const std::optional<mpq_class> oneLine = ResidualOfLine(spreads[0], N);

  stats.simultaneous = MakeTest(oneLine, separate, 2 * K - 2, N - 2 * K);
  stats.slopes = MakeTest(commonSlope, separate, K - 1, N - 2 * K);
  stats.intercepts = MakeTest(oneLine, commonSlope, K - 1, N - K - 1);
  return stats;
}

}  // namespace BiasAnalysis
