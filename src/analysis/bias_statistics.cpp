#include "analysis/bias_statistics.h"

#include <array>
#include <cmath>
#include <limits>

#include "analysis/fprob.h"
#include "mainwindow/module1.h"

namespace BiasAnalysis {
namespace {

using framework::Array;
using framework::Integer;

constexpr double kUndefined = std::numeric_limits<double>::quiet_NaN();

// The share of QYY, the sum of squares of Y about its grand mean, up to which a residual sum
// of squares is rounding only. A residual sum is a difference of sums over at most 9999
// cases, each sum at most QYY; adding n terms one by one errs by at most n * 2^-53 of their
// total, about 1.1e-12 for 9999 terms, so rounding leaves a few 1e-12 of QYY where the
// exact residual is zero (lines through 9999 cases with scores near 10^8 leave 3e-15 of
// it). A residual sum below 1e-10 of QYY, residuals about 1e-5 of the spread of Y, is
// taken for a perfect fit.
constexpr double kRoundingShareOfQYY = 1e-10;

double Square(double v) { return std::pow(v, 2); }

// Whether a run of values holds two different ones.
class Variation {
 public:
  void Add(double value) {
    if (!seen_) {
      first_ = value;
      seen_ = true;
    } else if (value != first_) {
      varies_ = true;
    }
  }
  bool Varies() const { return varies_; }

 private:
  double first_ = 0;
  bool seen_ = false;
  bool varies_ = false;
};

// A residual sum of squares `sse`, exactly zero where its exact value is: where Y does not
// vary at all, or where it is within rounding of zero. Not a number stays not a number.
double Residual(double sse, double QYY, bool yVaries) {
  if (std::isnan(sse)) return sse;
  return !yVaries || std::fabs(sse) <= kRoundingShareOfQYY * QYY ? 0 : sse;
}

// The test of the ratio `F`, made absolute (rounding can leave a numerator that should be
// zero slightly negative); F and p are not a number when a degree of freedom is below 1,
// and p is not a number either where F is not a finite number.
FTest MakeTest(double F, Integer df1, Integer df2) {
  FTest test;
  test.F = df1 >= 1 && df2 >= 1 ? std::fabs(F) : kUndefined;
  test.df1 = df1;
  test.df2 = df2;
  test.p = std::isfinite(test.F) ? ProbModule::fprob(test.F, static_cast<double>(df1), static_cast<double>(df2))
                                 : kUndefined;
  return test;
}

}  // namespace

// Sums run in row order, group loops in ascending code order, and each formula is evaluated
// in the order written: the printed figures depend on the rounding of every step.
// Every statistic but the means comes from sums of deviations from the means, so that scores
// sharing a large offset keep their digits: sums of raw squares and products would cancel.
// A statistic whose denominator is zero in exact arithmetic (X or Y values that do not
// vary) is made not a number, whatever rounding would have left in its place.
BiasStatistics ComputeBiasStatistics(const framework::Array2D<double>& data) {
  using Module1::gBeta;
  using Module1::gConstant;
  using Module1::gN;

  const Integer N = Module1::gNoCases;
  const Integer K = Module1::gNoCategories;
  const auto n = [](Integer g) { return static_cast<double>(gN(g)); };
  const auto code = [&data](Integer i) { return static_cast<Integer>(data(i, 1)); };

  BiasStatistics stats;
  Array<double> SX(9), SY(9);
  Array<double> DXX(9), DYY(9), DXY(9);
  double TX = 0, TY = 0;
  double QXX = 0, QYY = 0, QXY = 0;
  // Entry 0 for all cases, as in the results.
  std::array<Variation, 10> xVariation, yVariation;

  for (Integer g = 1; g <= 9; ++g) gN(g) = 0;

  for (Integer i = 1; i <= N; ++i) {
    const Integer c = code(i);
    const double x = data(i, 2);
    const double y = data(i, 3);
    if (c >= 1) {
      SX(c) += x;
      SY(c) += y;
      gN(c) += 1;
      xVariation[c].Add(x);
      yVariation[c].Add(y);
    }
    TX += x;
    TY += y;
    xVariation[0].Add(x);
    yVariation[0].Add(y);
  }

  const double dN = static_cast<double>(N);
  const double MX = TX / dN;
  const double MY = TY / dN;
  stats.meanX(0) = MX;
  stats.meanY(0) = MY;
  for (Integer g = 1; g <= 9; ++g) {
    if (gN(g) < 1) continue;
    stats.meanX(g) = SX(g) / n(g);
    stats.meanY(g) = SY(g) / n(g);
  }

  // Deviations from the group means and from the grand means.
  for (Integer i = 1; i <= N; ++i) {
    const Integer c = code(i);
    const double x = data(i, 2);
    const double y = data(i, 3);
    if (c >= 1) {
      const double dx = x - stats.meanX(c);
      const double dy = y - stats.meanY(c);
      DXX(c) += Square(dx);
      DYY(c) += Square(dy);
      DXY(c) += dx * dy;
    }
    const double ex = x - MX;
    const double ey = y - MY;
    QXX += Square(ex);
    QYY += Square(ey);
    QXY += ex * ey;
  }

  // Residual sums of squares: separate lines, a common slope, one line for all cases. Where
  // one is zero, an F test that divides by it is infinite or 0/0.
  double SSEsep = 0, PXX = 0, PYY = 0, PXY = 0;
  bool pooledXVaries = false;
  for (Integer g = 1; g <= 9; ++g) {
    if (gN(g) < 2) continue;
    SSEsep += xVariation[g].Varies() ? DYY(g) - Square(DXY(g)) / DXX(g) : kUndefined;
    PXY += DXY(g);
    PXX += DXX(g);
    PYY += DYY(g);
    pooledXVaries = pooledXVaries || xVariation[g].Varies();
  }
  const bool yVaries = yVariation[0].Varies();
  SSEsep = Residual(SSEsep, QYY, yVaries);
  const double SSEcom = Residual(pooledXVaries ? PYY - Square(PXY) / PXX : kUndefined, QYY, yVaries);
  const double SSEone = Residual(xVariation[0].Varies() ? QYY - Square(QXY) / QXX : kUndefined, QYY, yVaries);

  const double Fsim = ((SSEone - SSEsep) / static_cast<double>(2 * K - 2)) / (SSEsep / static_cast<double>(N - 2 * K));
  const double Fslo = ((SSEcom - SSEsep) / static_cast<double>(K - 1)) / (SSEsep / static_cast<double>(N - 2 * K));
  const double Fint = ((SSEone - SSEcom) / static_cast<double>(K - 1)) / (SSEcom / static_cast<double>(N - K - 1));

  // The lines: correlation, slope and intercept of each group and of all cases.
  for (Integer g = 1; g <= 9; ++g) {
    if (gN(g) < 2) continue;
    stats.rXY(g) =
        xVariation[g].Varies() && yVariation[g].Varies() ? DXY(g) / std::sqrt(DXX(g) * DYY(g)) : kUndefined;
    if (!xVariation[g].Varies()) {
      gBeta(g) = kUndefined;
      gConstant(g) = kUndefined;
      continue;
    }
    gBeta(g) = DXY(g) / DXX(g);
    gConstant(g) = stats.meanY(g) - stats.meanX(g) * gBeta(g);
  }
  stats.rXY(0) = xVariation[0].Varies() && yVariation[0].Varies() ? QXY / std::sqrt(QXX * QYY) : kUndefined;
  if (xVariation[0].Varies()) {
    gBeta(0) = QXY / QXX;
    gConstant(0) = MY - gBeta(0) * MX;
  } else {
    gBeta(0) = kUndefined;
    gConstant(0) = kUndefined;
  }

  stats.simultaneous = MakeTest(Fsim, 2 * K - 2, N - 2 * K);
  stats.slopes = MakeTest(Fslo, K - 1, N - 2 * K);
  stats.intercepts = MakeTest(Fint, K - 1, N - K - 1);
  return stats;
}

}  // namespace BiasAnalysis
