// Reads lines "F df1 df2" from standard input and writes, for each, fprob's value to 17
// significant digits and the probability as the report prints it ("0.050719... .0507").
// measure_f_tails.py runs it, so that its figures come from the program's own code.
#include <cstdio>
#include <iostream>
#include <string>

#include "analysis/fprob.h"
#include "framework/text.h"

int main() {
  std::ios::sync_with_stdio(false);  // reading through C++ streams alone is faster
  double F = 0;
  double df1 = 0;
  double df2 = 0;
  while (std::cin >> F >> df1 >> df2) {
    const double p = ProbModule::fprob(F, df1, df2);
    std::printf("%.17g %s\n", p, framework::Format(p, ".0000").c_str());
  }
  return std::cin.eof() ? 0 : 1;
}
