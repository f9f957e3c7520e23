/*
 * Holds the help window's text as a fixed array of paragraph strings and joins them once into a
 * single CR-separated string. Each array element is one paragraph, one heading or one empty
 * separator line. Adjacent literals inside an element are joined by the compiler, so no CR falls
 * inside a paragraph. HelpText() builds the joined string on its first call and returns the same
 * object after that. The help window places that string in its inner text area and bolds field 1,
 * the title.
 */
#include "help/help_text.h"

#include <array>

namespace {

// The help text line by line; an empty string is an empty line between paragraphs. A
// heading stands directly above its paragraph. The worked example (lines 11 to 19) and
// its results (lines 24 to 26) are the data and output of a real analysis, so they keep
// their spacing exactly.
constexpr std::array<const char*, 56> kLines = {
    // 1
    "Verimond Regression Bias Analysis",
    "",
    // 3
    "Many ways of assessing bias in tests have been proposed. Some rest on the statistics of single items, "
    "such as item difficulties and their interaction with group membership; others examine whether a test "
    "measures the same construct in different groups, whether its content is equally appropriate for them, "
    "or whether it predicts a criterion equally well for them. An early and influential definition of a fair "
    "test belongs to the last kind: Cleary, Humphreys, Kendrick and Wesman (1975, p. 25) defined a test as "
    "fair for a particular use when \"the inference drawn from the test score is made with the smallest "
    "feasible random error\" and there is no constant error in the inference \"as a function of membership "
    "in a particular group.\" In terms of regression, a test is fair in this sense when the errors made in "
    "predicting the criterion from its scores are as small as they can be and do not systematically favour "
    "or penalise the members of any one group. This definition, often called the Cleary model, underlies the "
    "regression approach to bias in prediction that the program follows.",
    "",
    // 5
    "The procedure that this program carries out compares the regression lines of the criterion on the "
    "predictor in several groups (Gulliksen & Wilks, 1950). It gives a simultaneous test of the equality of "
    "the regression slopes and intercepts, and separate tests of the slopes and of the intercepts. The "
    "simultaneous test compares the fit of a separate regression line in each group with the fit of one "
    "regression line for all the cases taken together. A "
    "significant simultaneous F shows that the test is biased in prediction: one regression equation does "
    "not predict the criterion equally well in all the groups. The separate tests then tell what kind of "
    "bias it is. When the intercepts differ, the bias is constant: the same amount of over-prediction or "
    "under-prediction applies at every score level. When the slopes differ, the bias changes with the "
    "distance of the scores from the mean. No bias exists when one common regression line describes all "
    "the groups, that is, when neither the slopes nor the intercepts differ. For a published application of "
    "the procedure, see Lautenschlager and Mendoza (1986).",
    "",
    // 7
    "Data Input",
    "The data must be in a text file with each case on a single line. Each case holds three data points: "
    "first the case's group membership, then its predictor (X) score, then its criterion (Y) score. Group "
    "membership is written with the numerals 1-9, so there can be from 2 to 9 groups, and each group can "
    "have up to 9,999 cases. There can be no missing cases and no non-numeric data. The three entries of a "
    "case are separated by tabs, and a return ends each line. In other words, the program reads "
    "tab-delimited text files, and it works out the number of cases and the size of each group from the "
    "file itself.",
    "",
    // 10
    "For example, if 9 cases represent data from two groups (N1=4, N2=5):",
    "     case #1---> 1  099  100",
    "     case #2---> 1  100  102",
    "     case #3---> 1  087  092",
    "     case #4---> 1  094  097",
    "     case #5---> 2  095  106",
    "     case #6---> 2  099  107",
    "     case #7---> 2  100  108",
    "     case #8---> 2  098  103",
    "     case #9---> 2  099  105",
    "",
    // 21
    "That is, case #1 is a member of group 1 with a predictor score of 99 and a criterion score of 100, and "
    "case #5 is a member of group 2 with a predictor score of 95 and a criterion score of 106. In the data "
    "file the three entries of each case are separated by tabs, not by the spaces shown here. Group 1 thus "
    "holds cases #1 to #4, and group 2 holds cases #5 to #9.",
    "",
    // 23
    "Results from an analysis of the above data indicate:",
    "    Simultaneous  F = 11.72 (2,5),  p = .013",
    "    Slopes             F =    .88  (1,5),  p = .391",
    "    Intercepts        F = 23.01 (1,6),  p = .003",
    "",
    // 28
    "Interpretation",
    "The interpretation given here follows Reynolds (1982) closely. Bias in prediction has three aspects: "
    "(a) the intercepts of the regression lines differ, (b) the slopes differ, or (c) both the slopes and "
    "the intercepts differ. When only the intercepts differ, the regression lines are parallel and the "
    "relative accuracy of prediction is the same in the groups, but a regression equation computed from the "
    "groups taken together over-predicts the criterion for the group that scores lower on the criterion and "
    "under-predicts it for the group that scores higher. When only the slopes differ, the regression lines "
    "are not parallel and the bias depends on the distance of the scores from the mean; a common regression "
    "equation typically under-predicts for the group with the highest mean criterion score. When both the "
    "slopes and the intercepts differ, the case is the most complex: both the amount and the direction of "
    "the bias depend on the distance of the scores from the origin, so that one common equation may "
    "over-predict for a group at some score levels and under-predict for it at others.",
    "",
    "",
    // 32
    "References",
    "Cleary, T. A. (1968). Test bias: Prediction of grades of Negro and white students in integrated "
    "colleges. Journal of Educational Measurement, 5, 115-124.",
    "",
    "Cleary, T. A., Humphreys, L. G., Kendrick, S. A., & Wesman, A. (1975). Educational uses of tests with "
    "disadvantaged students. American Psychologist, 30, 15-41.",
    "",
    "Gulliksen, H., & Wilks, S. S. (1950). Regression tests for several samples. Psychometrika, 15, 91-114.",
    "",
    "Jensen, A. R. (1980). Bias in mental testing. New York: Free Press.",
    "",
    "Lautenschlager, G. J., & Mendoza, J. L. (1986). A step-down hierarchical multiple regression analysis "
    "for examining hypotheses about test bias in prediction. Applied Psychological Measurement, 10, 133-139.",
    "",
    "Reynolds, C. R. (1982). Methods for detecting construct and predictive bias. In R. A. Berk (Ed.), "
    "Handbook of methods for detecting test bias. Baltimore: Johns Hopkins University Press.",
    "",
    "",
    // 46
    "If statistics computed by this program are presented in a professional publication, please cite the "
    "program as follows:",
    "Verimond developers (2026). Verimond: Regression bias analysis (Version 4.0) [Computer software].",
    "",
    // 49
    "The same questions of fairness can also be tested by moderated multiple regression, as described in:",
    "Bartlett, C. J., Bobko, P., Mosier, S. B., & Hannan, R. (1978). Testing for fairness with a moderated "
    "multiple regression strategy: An alternative to differential analysis. Personnel Psychology, 31, 233-241.",
    "",
    // 52
    "*************************************************************************",
    "",
    // 54
    "Copyright (c) 2026 the Verimond developers. This program may be copied and distributed freely for "
    "non-commercial use.",
    "",
    // 56
    "This program is provided without warranty of any kind, expressed or implied. It is to be used with "
    "professional care and judgement by qualified users, who bear the responsibility for any decisions "
    "made and any reports written on the basis of its results. The Verimond developers accept no liability "
    "for miscalculation or for misuse of the program.",
};

// Joins the 56 elements with 55 CRs. An empty element adds nothing of its own, but it leaves two
// CRs side by side: {"A", "", "B"} becomes "A\r\rB". Element N, counted from 1, is therefore field
// N when the text is split on CR.
framework::String JoinedWithCR() {
  framework::String text;
  // Puts the separator before every element but the first, so the text has no trailing CR, as the
  // header promises.
  for (std::size_t i = 0; i < kLines.size(); ++i) {
    if (i > 0) text += '\r';
    // Each element is appended whole; the 56 initialisers fill the array exactly, so no element is
    // left empty of a string.
    text += kLines[i];
  }
  return text;
}

}  // namespace

// The text is built on the first call. Later calls return a reference to the same object, which
// lives until the program ends.
const framework::String& HelpText() {
  // A function-local static is initialised once, even when first called from several threads, by
  // the rules of C++.
  static const framework::String text = JoinedWithCR();
  return text;
}
