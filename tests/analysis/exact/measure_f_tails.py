#!/usr/bin/env python3
"""Prints every figure that the README's paragraph on the probabilities gives: how far the
probabilities that Verimond prints lie from the exact upper tail of F, on three grids of
points. The probabilities come from the program's own fprob and its own formatting, through
print_fprob, which the build makes (./scripts/build). It needs numpy, scipy and mpmath:
    apt-get install python3-mpmath python3-scipy python3-numpy
and runs from anywhere, in about seven minutes on 8 cores:
    python3 tests/analysis/exact/measure_f_tails.py [--build DIR]   (default DIR: build)

The exact tail is the regularised incomplete beta function I_x(df2/2, df1/2) at
x = df2/(df2 + df1 F), F the double exactly, as make_f_tails.py computes it with mpmath. That
is too slow for a billion points, so scipy's double-precision tail decides each figure, except
at points where a decision lies within MARGIN of changing (the tail within MARGIN of a rounding
boundary of the fourth decimal or of .05, the difference within MARGIN of .0001): there mpmath
decides. The largest differences are taken with mpmath's tails too. A random sample of points
checks that scipy's tail is far closer to mpmath's than MARGIN.
"""
import argparse
import math
import os
import subprocess
import sys
import time
from multiprocessing import Pool

import mpmath
import numpy as np
import scipy.special
import scipy.stats

from make_f_tails import DIGITS, upper_tail

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, '..', '..', '..'))
mpmath.mp.dps = DIGITS

# The degrees of freedom that the analyses use.
NUMERATOR_DFS = range(1, 17)
DENOMINATOR_DFS = range(1, 9997)

# The significance levels whose critical values the threshold grid surrounds, and the
# multiples of the critical value it takes: 90.0%, 90.1%, ..., 110.0%.
LEVELS = ('.05', '.01')
CRITICAL_VALUE_MULTIPLES = np.arange(900, 1101) / 1000

# The broad grid's F: every number of three significant digits from 0.0100 to 9990.
BROAD_FS = [float('%de%d' % (digits, exponent)) for exponent in range(-4, 2) for digits in range(100, 1000)]

# Draws of F under the null hypothesis for each pair of degrees of freedom.
DRAWS_PER_PAIR = 10

# The random draws and samples take their seeds from (SEED, the grid's number, df1, df2).
SEED = 1
MARGIN = 1e-9
# How many of its largest differences each block of points keeps.
KEPT_LARGEST = 10
FIVE_PERCENT = mpmath.mpf('0.05')
TEN_THOUSANDTH = mpmath.mpf('0.0001')

PRINT_FPROB = None  # the path of print_fprob, set in each process before any work


def fprob_and_printed(blocks):
    """fprob's values, and the probabilities as printed in ten-thousandths, for blocks of
    (F values, df1, df2), in order."""
    text = ''.join((' %d %d\n' % (df1, df2)).join(map(repr, np.asarray(Fs, dtype=float).tolist())) +
                   ' %d %d\n' % (df1, df2) for Fs, df1, df2 in blocks)
    out = subprocess.run([PRINT_FPROB], input=text, capture_output=True, text=True, check=True).stdout.split()
    values = np.array(out[0::2], dtype=float)
    printed = np.rint(np.array(out[1::2], dtype=float) * 10000).astype(np.int64)
    return values, printed


def four_places(tail):
    """An exact tail (mpmath) rounded half away from zero to four places, in ten-thousandths."""
    return int(mpmath.floor(tail * 10000 + mpmath.mpf('0.5')))


def four_place_text(ten_thousandths):
    return '1.0000' if ten_thousandths == 10000 else '.%04d' % ten_thousandths


def double_precision_tail(F, df1, df2):
    """scipy's upper tail of F, or 1 less its lower tail where that is the smaller: each
    computes the smaller tail best (the upper one loses digits at F near 0)."""
    upper = scipy.special.fdtrc(df1, df2, F)
    return np.where(upper <= 0.5, upper, 1 - scipy.special.fdtr(df1, df2, F))


class Points:
    """Points of a grid with fprob's value and printed text, and the exact tail's decisions."""

    def __init__(self, blocks):
        self.F = np.concatenate([np.asarray(Fs, dtype=float) for Fs, _, _ in blocks])
        self.df1 = np.concatenate([np.full(len(Fs), df1) for Fs, df1, _ in blocks])
        self.df2 = np.concatenate([np.full(len(Fs), df2) for Fs, _, df2 in blocks])
        self.value, self.printed = fprob_and_printed(blocks)
        self.fast_tail = double_precision_tail(self.F, self.df1, self.df2)
        self.difference = self.value - self.fast_tail  # but for scipy's error
        self.exact_tails = {}  # mpmath's, by point index

    def decided(self, fast_decision, doubtful, exact_decision):
        """fast_decision, made on scipy's tail, with exact_decision(i, mpmath's tail) instead
        at each point where `doubtful` holds."""
        for i in np.nonzero(doubtful)[0]:
            if i not in self.exact_tails:
                self.exact_tails[i] = upper_tail(*self.point(i))
            fast_decision[i] = exact_decision(i, self.exact_tails[i])
        return fast_decision

    def exact_places(self):
        """The exact tail rounded half away from zero to four places, in ten-thousandths."""
        places = self.fast_tail * 10000
        return self.decided(np.floor(places + 0.5).astype(np.int64),
                            np.abs(places - np.floor(places) - 0.5) < MARGIN * 10000,
                            lambda i, tail: four_places(tail))

    def at_most_five_percent(self):
        """Whether the exact tail is .05 or less."""
        return self.decided(self.fast_tail <= 0.05, np.abs(self.fast_tail - 0.05) < MARGIN,
                            lambda i, tail: tail <= FIVE_PERCENT)

    def within_a_ten_thousandth(self):
        """Whether fprob's value lies within .0001 of the exact tail."""
        return self.decided(np.abs(self.difference) < 1e-4, np.abs(np.abs(self.difference) - 1e-4) < MARGIN,
                            lambda i, tail: abs(mpmath.mpf(self.value[i]) - tail) < TEN_THOUSANDTH)

    def point(self, i):
        return float(self.F[i]), int(self.df1[i]), int(self.df2[i])

    def largest_differences(self, where):
        """The KEPT_LARGEST points where `where` holds with the largest differences by scipy's
        tail, largest first, each as (difference by scipy's tail, point, fprob's value)."""
        size = np.where(where, np.abs(self.difference), -1.0)
        largest = np.argsort(size)[::-1][:KEPT_LARGEST]
        return [(float(size[i]), self.point(i), float(self.value[i])) for i in largest if size[i] >= 0]

    def sample(self, rng, count):
        """A random sample of points with scipy's tail at each, to check it against mpmath's."""
        return [(self.point(i), float(self.fast_tail[i])) for i in rng.choice(len(self.F), count, replace=False)]


def critical_value(df1, df2, level):
    """The F whose exact tail is `level`: scipy's inverse, then one Newton step on mpmath's
    tail, which leaves it within a double's rounding."""
    start = float(scipy.special.fdtri(df1, df2, 1 - float(level)))
    step = (upper_tail(start, df1, df2) - mpmath.mpf(level)) / scipy.stats.f.pdf(start, df1, df2)
    return float(mpmath.mpf(start) + step)


def threshold_task(df1, df2s):
    blocks, crits = [], []
    for df2 in df2s:
        for level in LEVELS:
            crit = critical_value(df1, df2, level)
            blocks.append((crit * CRITICAL_VALUE_MULTIPLES, df1, df2))
            crits.append((df1, df2, level, crit))
    points = Points(blocks)
    level_of_point = np.repeat([level for _, _, level, _ in crits], len(CRITICAL_VALUE_MULTIPLES))
    differs = points.printed != points.exact_places()
    at_most_five_percent = points.largest_differences(points.at_most_five_percent())
    rng = np.random.default_rng((SEED, 1, df1, df2s[0]))
    return {
        'grid': 'threshold', 'df1': df1,
        'differ': {level: int(np.count_nonzero(differs & (level_of_point == level))) for level in LEVELS},
        'count': {level: int(np.count_nonzero(level_of_point == level)) for level in LEVELS},
        'at_most_five_percent': at_most_five_percent,
        'sample': points.sample(rng, 10),
        'critical_sample': [crits[i] for i in rng.choice(len(crits), 2, replace=False)],
        'mpmath': len(points.exact_tails),
    }


def broad_task(df1, df2s):
    points = Points([(BROAD_FS, df1, df2) for df2 in df2s])
    largest = points.largest_differences(np.ones(len(points.F), dtype=bool))
    at_most_five_percent = points.largest_differences(points.at_most_five_percent())
    rng = np.random.default_rng((SEED, 2, df1, df2s[0]))
    return {
        'grid': 'broad', 'df1': df1,
        'largest': largest,
        'at_most_five_percent': at_most_five_percent,
        'sample': points.sample(rng, 2),
        'mpmath': len(points.exact_tails),
    }


def null_task(df1, df2s):
    blocks = []
    for df2 in df2s:
        rng = np.random.default_rng((SEED, 3, df1, df2))
        Fs = (rng.chisquare(df1, DRAWS_PER_PAIR) / df1) / (rng.chisquare(df2, DRAWS_PER_PAIR) / df2)
        blocks.append((Fs, df1, df2))
    points = Points(blocks)
    within = int(np.count_nonzero(points.within_a_ten_thousandth()))
    rng = np.random.default_rng((SEED, 4, df1, df2s[0]))
    return {
        'grid': 'null', 'df1': df1,
        'within': within,
        'count': len(points.F),
        'sample': points.sample(rng, 100),
        'mpmath': len(points.exact_tails),
    }


def run_task(task):
    function, df1, df2s = task
    return function(df1, df2s)


def exact_difference(candidate):
    (F, df1, df2), value = candidate
    tail = upper_tail(F, df1, df2)
    return (F, df1, df2), value, tail, float(mpmath.mpf(value) - tail)


def sample_error(sampled):
    point, fast_tail = sampled
    return abs(float(mpmath.mpf(fast_tail) - upper_tail(*point)))


def critical_value_error(sampled):
    """The relative distance of a critical value from the exact one."""
    df1, df2, level, crit = sampled
    return abs(float((upper_tail(crit, df1, df2) - mpmath.mpf(level)) / (scipy.stats.f.pdf(crit, df1, df2) * crit)))


def start_process(print_fprob):
    global PRINT_FPROB
    PRINT_FPROB = print_fprob


def blocks_of(values, size):
    values = list(values)
    return [values[i:i + size] for i in range(0, len(values), size)]


def percent(part, whole):
    """A share in per cent, to one decimal, or to two significant figures below 1%."""
    value = 100 * part / whole
    decimals = 1 if value >= 1 or value == 0 else 1 - math.floor(math.log10(value))
    return '%.*f%% (%d of %d)' % (decimals, value, part, whole)


def print_grids():
    print('Degrees of freedom: df1 %d to %d, df2 %d to %d, every pair' %
          (NUMERATOR_DFS[0], NUMERATOR_DFS[-1], DENOMINATOR_DFS[0], DENOMINATOR_DFS[-1]))
    print('Threshold grid: F = 90.0%%, 90.1%%, ..., 110.0%% of the %s and of the %s critical value' % LEVELS)
    print('Broad grid: every F of three significant digits from %.4f to %g (%d values)' %
          (BROAD_FS[0], BROAD_FS[-1], len(BROAD_FS)))
    print('Null grid: %d F values for each pair, each (chi-square(df1)/df1)/(chi-square(df2)/df2), seed %d' %
          (DRAWS_PER_PAIR, SEED))
    print()


def print_printed_differences(threshold):
    def share(rows, levels=LEVELS):
        return percent(sum(r['differ'][level] for r in rows for level in levels),
                       sum(r['count'][level] for r in rows for level in levels))

    print('Threshold grid: printed p differs in the fourth decimal from the exact tail rounded to four places:')
    print('  overall: %s' % share(threshold))
    for level in LEVELS:
        print('  at %s: %s' % (level, share(threshold, [level])))
    for df1 in NUMERATOR_DFS:
        print('  df1 = %2d: %s' % (df1, share([r for r in threshold if r['df1'] == df1])))
    print('  even df1: %s' % share([r for r in threshold if r['df1'] % 2 == 0]))
    print()


def print_null_differences(null):
    def share(rows):
        return percent(sum(r['within'] for r in rows), sum(r['count'] for r in rows))

    print('Null grid: fprob within .0001 of the exact tail:')
    print('  overall: %s' % share(null))
    for df1 in NUMERATOR_DFS:
        print('  df1 = %2d: %s' % (df1, share([r for r in null if r['df1'] == df1])))
    print()


def largest(pool, kept_lists, label):
    """Prints the largest difference among the blocks' kept points, by mpmath's tails, with its
    point, the probability as printed and the exact tail rounded to four places. With scipy's
    tail within MARGIN / 2 of mpmath's, the largest is among the points within MARGIN of the
    largest by scipy's tail; each block must have kept all of those."""
    bound = max(kept[0][0] for kept in kept_lists if kept) - MARGIN
    if any(len(kept) == KEPT_LARGEST and kept[-1][0] >= bound for kept in kept_lists):
        sys.exit('%s: a block has more than %d points near the largest difference' % (label, KEPT_LARGEST))
    candidates = [(point, value) for kept in kept_lists for size, point, value in kept if size >= bound]
    (F, df1, df2), value, tail, difference = max(pool.map(exact_difference, candidates), key=lambda e: abs(e[3]))
    _, printed = fprob_and_printed([([F], df1, df2)])
    print('%s: %+.6f at F = %r with %d and %d df: prints %s, exact tail %s (%s)' %
          (label, difference, F, df1, df2, four_place_text(int(printed[0])), four_place_text(four_places(tail)),
           mpmath.nstr(tail, 8)))


def check_the_double_precision_tails(pool, results):
    """Prints how close scipy's tails and the critical values came to mpmath's on the random
    samples, and stops if scipy's tails were not close enough for MARGIN."""
    samples = [s for r in results for s in r['sample']]
    largest_error = max(pool.map(sample_error, samples))
    print("Check: largest difference between scipy's and mpmath's tail on %d random points: %.2g (MARGIN %g)" %
          (len(samples), largest_error, MARGIN))
    critical_samples = [s for r in results if r['grid'] == 'threshold' for s in r['critical_sample']]
    print('Check: largest relative error of %d random critical values: %.2g' %
          (len(critical_samples), max(pool.map(critical_value_error, critical_samples))))
    print('Check: points decided by mpmath near a boundary: %d' % sum(r['mpmath'] for r in results))
    if largest_error > MARGIN / 10:
        sys.exit("scipy's tail is too far from mpmath's for MARGIN")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--build', default=os.path.join(REPO, 'build'), help='the build folder (default: build)')
    args = parser.parse_args()
    print_fprob = os.path.join(os.path.abspath(args.build), 'tests', 'analysis', 'print_fprob')
    if not os.access(print_fprob, os.X_OK):
        sys.exit('%s not found: build first (./scripts/build) or name the build folder with --build' % print_fprob)
    start_process(print_fprob)

    tasks = ([(threshold_task, df1, df2s) for df1 in NUMERATOR_DFS for df2s in blocks_of(DENOMINATOR_DFS, 100)] +
             [(broad_task, df1, df2s) for df1 in NUMERATOR_DFS for df2s in blocks_of(DENOMINATOR_DFS, 20)] +
             [(null_task, df1, df2s) for df1 in NUMERATOR_DFS for df2s in blocks_of(DENOMINATOR_DFS, 1000)])
    started = time.time()
    results = []
    with Pool(os.cpu_count(), initializer=start_process, initargs=(print_fprob,)) as pool:
        for done, result in enumerate(pool.imap_unordered(run_task, tasks, chunksize=1), 1):
            results.append(result)
            if done % 100 == 0 or done == len(tasks):
                print('%d of %d blocks of points, %.0f s' % (done, len(tasks), time.time() - started), file=sys.stderr)
        threshold, broad, null = ([r for r in results if r['grid'] == grid] for grid in ('threshold', 'broad', 'null'))

        print_grids()
        print_printed_differences(threshold)
        print_null_differences(null)
        largest(pool, [r['at_most_five_percent'] for r in threshold],
                'Threshold grid, exact tail .05 or less, largest difference')
        largest(pool, [r['at_most_five_percent'] for r in broad],
                'Broad grid, exact tail .05 or less, largest difference')
        largest(pool, [r['largest'] for r in broad], 'Broad grid, largest difference')
        print()
        check_the_double_precision_tails(pool, results)
    print('Run time: %.0f s' % (time.time() - started), file=sys.stderr)


if __name__ == '__main__':
    main()
