#!/usr/bin/env python3
"""Writes f_tails.values: the exact upper tail of F at the points where the README's account
of the probabilities is checked, computed with mpmath to 50 significant digits. Run it from
anywhere, with mpmath installed (Debian: python3-mpmath):
    python3 tests/analysis/exact/make_f_tails.py

A line is: a name, F (a double, written so that it reads back exactly), the numerator and
denominator degrees of freedom, and the exact tail to 25 significant digits. The tail is the
regularised incomplete beta function I_x(df2/2, df1/2) at x = df2/(df2 + df1 F).
"""
import os

import mpmath

HERE = os.path.dirname(os.path.abspath(__file__))

# The working precision of the exact tails, in significant digits.
DIGITS = 50

# (name, F, df1, df2). The differences in the comments are fprob's minus the exact tail.
POINTS = [
    # The README's example of the largest difference on its broad grid: .4112 against .3917
    # (+.0195), and the same F with a few degrees of freedom less.
    ('LargestOnTheBroadGrid', 1.0, 3, 9995),
    ('ThreeDfAtOne', 1.0, 3, 9990),
    # Above F = 1 the series runs on the other tail, still far off (+.0194).
    ('ThreeDfJustAboveOne', 1.001, 3, 9996),
    # One numerator degree of freedom near F = 1, above the tail and below it.
    ('OneDfAtOne', 1.0, 1, 9995),             # +.0192
    ('OneDfAtOneWithMostDf', 1.0, 1, 9996),   # -.0133
    ('OneDfJustAboveOne', 1.075, 1, 9995),    # -.0119
    ('OneDfAtOnePointFive', 1.5, 1, 9996),    # -.0068
    ('OneDfAtTwo', 2.0, 1, 9996),             # -.0039
    # Outside the region where the difference passes .005.
    ('OneDfAtThree', 3.0, 1, 9996),           # -.0015
    ('OneDfNearPointZeroSevenFive', 3.16, 1, 9995),  # +.0011, exact p .0755
    ('FiveDfAtOne', 1.0, 5, 9994),            # -.0019
    ('ThreeDfWithAHundredDf', 1.0, 3, 100),   # -.0050; past .005 from 103 degrees on
    ('OneDenominatorDf', 0.98, 16, 1),        # +.0023
    # At the .05 and .01 thresholds, where one numerator degree of freedom is the worst. The
    # first is the README's example of the largest difference on its broad grid where the
    # exact tail is .05 or less.
    ('LargestAtFivePercentOrLess', 3.85, 1, 9996),    # +.0006, .0504 against .0498
    ('OneDfJustBelowFivePercent', 3.8424, 1, 9996),   # +.0006, .0506 against .0500
    ('OneDfJustAboveFivePercent', 3.84, 1, 9996),     # +.0006, .0507 against .0501
    ('ThreeDfAtFivePercent', 2.6058, 3, 9996),        # +.0001
    ('OneDfAtOnePercent', 6.6375, 1, 9992),           # -.0001
    # The help's worked example, where the series is as good as exact.
    ('WorkedExampleSimultaneous', 11.719256, 2, 5),
    ('WorkedExampleSlopes', 0.881992, 1, 5),
    ('WorkedExampleIntercepts', 23.00906, 1, 6),
]


def upper_tail(F, df1, df2):
    F = mpmath.mpf(F)  # the double exactly
    x = df2 / (df2 + df1 * F)
    return mpmath.betainc(mpmath.mpf(df2) / 2, mpmath.mpf(df1) / 2, 0, x, regularized=True)


def main():
    mpmath.mp.dps = DIGITS
    lines = ['# Written by make_f_tails.py; run it again to regenerate this file.',
             '# name F df1 df2 exact-upper-tail']
    for name, F, df1, df2 in POINTS:
        tail = mpmath.nstr(upper_tail(F, df1, df2), 25, min_fixed=-5, max_fixed=1)
        lines.append('%s %r %d %d %s' % (name, F, df1, df2, tail))
    with open(os.path.join(HERE, 'f_tails.values'), 'w', newline='\n') as f:
        f.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
