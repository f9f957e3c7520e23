#include "analysis/fprob_series.h"

#include <cmath>
#include <limits>

namespace ProbModule {
namespace {

// A guard against a series that would not end: fprob's domain needs at most 10,454 terms
// (dfn 1, dfd 10,000, F = 1).
constexpr std::int64_t kMostTerms = 1000000;

// Natural logarithm of the gamma function: Lanczos' six-term series with its
// classic single-precision constants. The printed probabilities depend on these
// exact constants, so a library log-gamma must not replace them.
double LogGamma(double z) {
  const double t = z - 1;
  double u = t + 5.5;
  u = (t + 0.5) * std::log(u) - u;
  double ser = 1;
  ser = ser + 76.18009173 / (t + 1);
  ser = ser + -86.50532033 / (t + 2);
  ser = ser + 24.01409822 / (t + 3);
  ser = ser + -1.231739516 / (t + 4);
  ser = ser + 0.00120858 / (t + 5);
  ser = ser + -0.000005364 / (t + 6);
  return u + std::log(2.506628275 * ser);
}

}  // namespace

// The regularised incomplete beta function I_x(dfd/2, dfn/2) at x = dfd/(dfd + dfn*F),
// which is the upper tail of F, by the series of Algorithm AS 63 (Majumder and
// Bhattacharjee, 1973). Its stopping tolerance is coarse and shows in the fourth decimal.
SeriesSum FprobSeries(double F, std::int64_t dfn, std::int64_t dfd) {
  const double acu = dfn == 1 ? 0.00001 : 0.001;
  const double b = static_cast<double>(dfd) / 2;
  const double a = static_cast<double>(dfn) / 2;
  const double s = a + b;
  const double lnBeta = (LogGamma(a) + LogGamma(b)) - LogGamma(s);
  const double x = static_cast<double>(dfd) / (static_cast<double>(dfd) + static_cast<double>(dfn) * F);

  // Exchange the parameters where the series converges faster on the other tail.
  const bool exchanged = !(b >= s * x);
  const double xx = exchanged ? 1 - x : x;
  const double cx = exchanged ? x : 1 - x;
  const double p = exchanged ? a : b;
  const double q = exchanged ? b : a;

  double term = 1;
  double ai = 1;
  double sum = 1;
  auto ns = static_cast<std::int64_t>(cx * s + q);
  double rx = xx / cx;
  double psq = s;
  double temp = q - ai;
  if (ns == 0) rx = xx;
  std::int64_t terms = 0;
  while (true) {
    term = ((term * temp) * rx) / (p + ai);
    sum = term + sum;
    ++terms;
    if (std::fabs(term) <= acu && std::fabs(term) <= acu * sum) break;
    if (terms == kMostTerms) return {std::numeric_limits<double>::quiet_NaN(), terms};
    ai = ai + 1;
    ns = ns - 1;
    if (ns >= 0) {
      temp = q - ai;
      if (ns == 0) rx = xx;
    } else {
      temp = psq;
      psq = psq + 1;
    }
  }

  const double e = std::exp(p * std::log(xx) + (q - 1) * std::log(cx) - lnBeta);
  double value = (e * sum) / p;
  if (!exchanged) value = 1 - value;
  return {1 - value, terms};
}

}  // namespace ProbModule
