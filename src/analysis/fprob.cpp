#include "analysis/fprob.h"

#include <cstdint>
#include <limits>

#include "analysis/fprob_series.h"

namespace ProbModule {
namespace {

// A degree of freedom truncated toward zero; none when it is below 1 or beyond a 64-bit integer.
bool TruncatedDegrees(double df, std::int64_t& truncated) {
  if (!(df >= 1 && df < 9.2e18)) return false;
  truncated = static_cast<std::int64_t>(df);
  return true;
}

}  // namespace

double fprob(double F, double df1, double df2) {
  std::int64_t dfn = 0;
  std::int64_t dfd = 0;
  // Outside this domain the series need not end.
  if (!(F >= 0) || !TruncatedDegrees(df1, dfn) || !TruncatedDegrees(df2, dfd)) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  const double result = FprobSeries(F, dfn, dfd).value;
  return result > 0.9999 ? 0.9999 : result;
}

}  // namespace ProbModule
