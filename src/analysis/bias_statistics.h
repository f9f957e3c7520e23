#pragma once

#include "analysis/exact_figure.h"
#include "framework/array.h"
#include "framework/types.h"

namespace BiasAnalysis {

// One F test: its F value, its degrees of freedom and its upper-tail probability. F has
// no value where the data leave the test undefined (a degree of freedom below 1, a line
// that X does not define, 0/0) or make it infinite (the fuller lines fit every case and
// the simpler do not); p is then not a number.
struct FTest {
  ExactFigure F;
  framework::Integer df1 = 0;
  framework::Integer df2 = 0;
  double p = 0;
};

// The results of one analysis. Entries 1..9 belong to the group codes, entry 0 to all
// cases together. A statistic that the data leave undefined, or that a group is too small
// for, has no value.
struct BiasStatistics {
  framework::Array<ExactFigure> meanX = framework::Array<ExactFigure>(9);
  framework::Array<ExactFigure> meanY = framework::Array<ExactFigure>(9);
  framework::Array<ExactFigure> rXY = framework::Array<ExactFigure>(9);
  framework::Array<ExactFigure> slope = framework::Array<ExactFigure>(9);
  framework::Array<ExactFigure> intercept = framework::Array<ExactFigure>(9);
  // Separate lines for the groups against one line for all cases.
  FTest simultaneous;
  // Separate lines against lines with a common slope.
  FTest slopes;
  // Lines with a common slope against one line for all cases.
  FTest intercepts;
};

// Where X is measured from: as loaded, or from the grand mean of X over all cases, which
// moves the means of X and makes each intercept the predicted Y at the grand mean.
enum class XOrigin { AsLoaded, GrandMean };

// Regression of Y on X in each group and over all cases of the data set `data` (rows
// 1..gNoCases: group code, X, Y), and the three tests of whether one line serves all
// groups, every figure exact for the scores as the data file writes them. Recounts
// Module1::gN and writes the slope and intercept of the Total and of each group of two or
// more cases into Module1::gBeta and Module1::gConstant, as doubles.
BiasStatistics ComputeBiasStatistics(const framework::Array2D<double>& data, XOrigin origin);

}  // namespace BiasAnalysis
