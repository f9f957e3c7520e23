#pragma once

// The F distribution's upper-tail probability.
namespace ProbModule {

// The probability that a variable with an F distribution on `df1` and `df2` degrees of
// freedom exceeds `F`, at most 0.9999. The degrees of freedom are truncated toward zero.
// Outside the domain (F not a number or negative, a degree of freedom below 1 after
// truncation, `df1` above 100 or `df2` above 10,000) the result is not a number.
double fprob(double F, double df1, double df2);

}  // namespace ProbModule
