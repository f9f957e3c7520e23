#pragma once

#include <cstdint>

// The series behind fprob, apart so that tests can see how many terms it sums.
namespace ProbModule {

struct SeriesSum {
  double value = 0;
  std::int64_t terms = 0;
};

// The upper tail of F on `dfn` and `dfd` degrees of freedom by the series of Algorithm
// AS 63, not capped, and the number of terms it summed. Expects F >= 0 and both degrees
// of freedom >= 1; fprob checks that domain. The value is not a number where the series
// has not ended after a million terms, about a hundred times the most that fprob's domain
// needs.
SeriesSum FprobSeries(double F, std::int64_t dfn, std::int64_t dfd);

}  // namespace ProbModule
