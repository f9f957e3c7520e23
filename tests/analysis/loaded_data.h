#pragma once

#include <string>
#include <vector>

#include "framework/text.h"
#include "mainwindow/module1.h"

namespace analysistest {

struct Case {
  double code;
  double x;
  double y;
};

// The worked example of the help text: nine cases in two groups.
inline const std::vector<Case> kWorkedExample = {
    {1, 99, 100}, {1, 100, 102}, {1, 87, 92},  {1, 94, 97},  {2, 95, 106},
    {2, 99, 107}, {2, 100, 108}, {2, 98, 103}, {2, 99, 105},
};

// Two groups of three cases, each on a line: the first on y = 1.1x + 0.25, the second at
// X = 8, 4.4 and 9.4 with the given Y. The scores are not binary fractions, so rounding
// leaves residual sums of about 1e-14 where the exact ones are 0.
inline std::vector<Case> LinesThroughEveryCase(double y1, double y2, double y3) {
  return {{1, 7.1, 8.06}, {1, 9.2, 10.37}, {1, 3.9, 4.54}, {2, 8, y1}, {2, 4.4, y2}, {2, 9.4, y3}};
}

// `cases` followed by `extra`.
inline std::vector<Case> WithCase(std::vector<Case> cases, Case extra) {
  cases.push_back(extra);
  return cases;
}

// Puts the shared data into the state a successful load of `cases` leaves: the data set,
// N and K, "yes" for the loaded data, no analysis yet, CR line ends.
inline void LoadCases(const std::vector<Case>& cases) {
  Module1::InitializeData();
  const auto N = static_cast<framework::Integer>(cases.size());
  Module1::gArray.Redim(N, 3);
  bool hasGroup[10] = {};
  for (framework::Integer i = 1; i <= N; ++i) {
    const Case& c = cases[static_cast<std::size_t>(i - 1)];
    Module1::gArray(i, 1) = c.code;
    Module1::gArray(i, 2) = c.x;
    Module1::gArray(i, 3) = c.y;
    hasGroup[static_cast<int>(c.code)] = true;
  }
  Module1::gNoCases = N;
  Module1::gNoCategories = 0;
  for (int g = 1; g <= 9; ++g) Module1::gNoCategories += hasGroup[g] ? 1 : 0;
  Module1::dirtyData = "yes";
  Module1::dirtyc = "no";
  Module1::kEOL = framework::Chr(13);
}

}  // namespace analysistest
