#pragma once

#include "analysis/bias_statistics.h"
#include "framework/controls.h"
#include "framework/types.h"

namespace BiasAnalysis {

// Appends the fixed-width report of one analysis to `report`: the counts, `basisLine`
// ("Based on raw data" or "Based on grand mean centering of X"), the table of the groups
// of two or more cases and the Total, and the table of the three tests. Reads the counts
// from the shared data and every statistic from `stats`.
void AppendBiasReport(framework::TextArea& report, const BiasStatistics& stats, const framework::String& basisLine);

}  // namespace BiasAnalysis
