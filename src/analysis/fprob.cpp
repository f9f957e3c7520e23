#include "analysis/fprob.h"

#include <cstdint>
#include <limits>

#include "analysis/fprob_series.h"

namespace ProbModule {
namespace {

// The degrees of freedom the series handles. Its coarse stopping tolerance leaves it up to
// 0.0195 off the exact tail on the degrees of freedom the analyses use (dfn <= 16,
// dfd <= 9996; the worst at dfn 3 and F near 1), and further off as one degree of freedom
// grows while the other stays small: past 0.02 from dfd 10,600 with dfn 1 and from dfn 170
// with dfd 1, 0.17 at dfd 100,000 and up to 0.3 beyond. Far beyond, rounding makes the
// probabilities negative (dfd 10^15) and the series endless (dfn = dfd = 10^17). Measured
// against a continued-fraction incomplete beta for F from 0.001 to 1000. The bounds are
// the round numbers below the first of these points.
constexpr double kMostNumeratorDegrees = 100;
constexpr double kMostDenominatorDegrees = 10000;

// A degree of freedom truncated toward zero; none when it is below 1 or beyond `most`.
bool TruncatedDegrees(double df, double most, std::int64_t& truncated) {
  if (!(df >= 1 && df < most + 1)) return false;
  truncated = static_cast<std::int64_t>(df);
  return true;
}

}  // namespace

// The domain first, then the series of Algorithm AS 63, capped.
double fprob(double F, double df1, double df2) {
  std::int64_t dfn = 0;
  std::int64_t dfd = 0;
  if (!(F >= 0) || !TruncatedDegrees(df1, kMostNumeratorDegrees, dfn) ||
      !TruncatedDegrees(df2, kMostDenominatorDegrees, dfd)) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  const double result = FprobSeries(F, dfn, dfd).value;
  return result > 0.9999 ? 0.9999 : result;
}

}  // namespace ProbModule
