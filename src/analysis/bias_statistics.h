#pragma once

#include "framework/array.h"
#include "framework/types.h"

namespace BiasAnalysis {

// One F test: its F value (never negative), its degrees of freedom and its upper-tail
// probability. F is infinite where the fuller lines fit every case and the simpler do not,
// and not a number where the data leave the test undefined; p is then not a number.
struct FTest {
  double F = 0;
  framework::Integer df1 = 0;
  framework::Integer df2 = 0;
  double p = 0;
};

// The results of one analysis that are not kept in the shared data. Entries 1..9 belong to
// the group codes, entry 0 to all cases together; a statistic the data leave undefined is
// not a number, one a group is too small for stays 0.
struct BiasStatistics {
  framework::Array<double> meanX = framework::Array<double>(9);
  framework::Array<double> meanY = framework::Array<double>(9);
  framework::Array<double> rXY = framework::Array<double>(9);
  // Separate lines for the groups against one line for all cases.
  FTest simultaneous;
  // Separate lines against lines with a common slope.
  FTest slopes;
  // Lines with a common slope against one line for all cases.
  FTest intercepts;
};

// Regression of Y on X in each group and over all cases of the data set `data` (rows
// 1..gNoCases: group code, X, Y), and the three tests of whether one line serves all
// groups. Recounts Module1::gN and writes the slope and intercept of the Total and of each
// group of two or more cases into Module1::gBeta and Module1::gConstant.
BiasStatistics ComputeBiasStatistics(const framework::Array2D<double>& data);

}  // namespace BiasAnalysis
