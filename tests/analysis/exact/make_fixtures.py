#!/usr/bin/env python3
"""Writes the data sets of this folder (NAME.txt) and the figures their report must show
(NAME.figures), computed exactly with Python's rational numbers from the scores as the
files write them. Run it from anywhere: python3 tests/analysis/exact/make_fixtures.py

A .figures line is: the block ("raw" or "centred"), the row (a group code, "Total", or a
test's label), the field, and the text the report must show there ("n/a" where the figure
has no value). An F line ends with the exact F to 17 significant digits ("inf" beyond the
largest double), from which the test takes the probability.
"""
import math
import os
from fractions import Fraction

HERE = os.path.dirname(os.path.abspath(__file__))


# The data sets: name -> lines of (group code, X text, Y text).

def groups_far_apart():
    # Two groups ten million apart in Y, with ordinary scatter.
    ys = ['10.3', '11.1', '12.9', '13.2', '15.1', '10000010.8', '10000012.0', '10000012.2', '10000014.3', '10000014.9']
    return [(1 + i // 5, str(i % 5 + 1), y) for i, y in enumerate(ys)]


def near_perfect_fit(k):
    # 9999 cases within k/2 of the line Y = 1.1 X + 0.25.
    rows = []
    for i in range(9999):
        x = (i * 37) % 101
        u = ((i * 7919) % 1000) / 1000 - 0.5
        rows.append((i % 3 + 1, '%d' % x, '%.9f' % (1.1 * x + 0.25 + k * u)))
    return rows


def perfect_fit_at_offset(x_offset, y_offset, places):
    # Every case on Y = X - (x_offset - y_offset), in two groups.
    rows = []
    for k in range(1, 15):
        fraction = '%0*d' % (places, k)
        rows.append((1 + k % 2, '%d.%s' % (x_offset, fraction), '%d.%s' % (y_offset, fraction)))
    return rows


def lines_far_from_origin(second_slope, second_shift):
    # Group 1 on Y = 2 X - 1e8 + 0.5, group 2 on a line of its own slope, near X = 1e8.
    rows = []
    for k in range(1, 6):
        x = Fraction(100000000) + Fraction(k * 3, 10)
        rows.append((1, x, 2 * x - 100000000 + Fraction(1, 2)))
        x2 = x + Fraction(1, 10)
        rows.append((2, x2, second_slope * (x2 - 100000000) + 100000000 + second_shift))
    return [(g, Decimal(x), Decimal(y)) for g, x, y in rows]


def Decimal(q):
    # A Fraction with a finite decimal expansion, written out in full.
    q = Fraction(q)
    sign = '-' if q < 0 else ''
    q = abs(q)
    places = 0
    while (q * 10 ** places).denominator != 1:
        places += 1
    digits = str(int(q * 10 ** places)).rjust(places + 1, '0')
    return sign + (digits[:-places] + '.' + digits[-places:] if places else digits)


def scaled(rows, x_exponent, y_exponent):
    # The same scores times powers of ten, written with an exponent.
    return [(g, '%se%d' % (x, x_exponent), '%se%d' % (y, y_exponent)) for g, x, y in rows]


ORDINARY = [(1, '1', '1'), (1, '2', '3'), (1, '3', '2'), (1, '4', '4.5'),
            (2, '1', '2'), (2, '2', '5'), (2, '4', '4'), (2, '5', '7.25')]

DATA_SETS = {
    'groups_far_apart': groups_far_apart(),
    'near_perfect_fit_9999_k002': near_perfect_fit(0.002),
    'near_perfect_fit_9999_k001': near_perfect_fit(0.001),
    'perfect_fit_offset_1e8': perfect_fit_at_offset(100000000, 5, 4),
    'perfect_fit_offset_1e12': perfect_fit_at_offset(1000000000000, 7, 2),
    'parallel_lines_far_from_origin': lines_far_from_origin(2, Fraction(3, 4)),
    'separate_lines_far_from_origin': lines_far_from_origin(Fraction(-1, 2), Fraction(3, 4)),
    'scores_near_1e300': [(1, '1e300', '1'), (1, '2e300', '2'), (1, '3e300', '3'),
                          (2, '1e300', '2'), (2, '2e300', '5'), (2, '4e300', '4')],
    'scores_near_1e-160': [(1, '1e-160', '1e-160'), (1, '2e-160', '3e-160'), (1, '3e-160', '2e-160'),
                           (2, '1e-160', '2e-160'), (2, '2e-160', '5e-160'), (2, '4e-160', '4e-160')],
    'ordinary': ORDINARY,
    'ordinary_times_1e300': scaled(ORDINARY, 300, 300),
    'ordinary_times_1e80': scaled(ORDINARY, 80, 80),
    'ordinary_x_times_1e-160': scaled(ORDINARY, -160, 0),
    'ordinary_times_1e-300': scaled(ORDINARY, -300, -300),
    'tie_of_halves': [(1, '6', '-11'), (1, '6', '-1.5'), (1, '10', '8.5'), (2, '1', '2'), (2, '2', '3'), (2, '3', '5')],
    'tie_of_whole_numbers': [(1, '0', '0'), (1, '16', '1'), (2, '0', '1'), (2, '16', '0'), (2, '8', '1')],
    'values_that_fill_their_columns': [(1, '1', '1999968.333'), (1, '2', '1999971.833'), (1, '3', '1999975.333'),
                                       (2, '-12345.67', '5'), (2, '123456789', '7'), (2, '5', '1'),
                                       (3, '1', '1'), (3, '2', '2.0000001'), (3, '3', '3'), (3, '4', '4')],
    # Means with more digits than a double holds.
    'more_digits_than_a_double': [(1, '999999999999999', '1'), (1, '1', '2'), (1, '1', '4'),
                                  (2, '1e20', '1'), (2, '1', '2')],
    # A slope, an intercept and F values beyond the largest double: X near 1e-200 against Y
    # near 1e200; X near 1e300 with a small spread; near-perfect lines with Y from 1e-300 to 1e300.
    'slope_beyond_a_double': [(1, '1e-200', '1e200'), (1, '2e-200', '3e200'), (1, '3e-200', '2e200'),
                              (2, '1', '1'), (2, '2', '2'), (2, '3', '4')],
    'intercept_beyond_a_double': [(1, '1.0000000001e300', '1e300'), (1, '1.0000000002e300', '3e300'),
                                  (1, '1.0000000003e300', '2e300'), (2, '1', '1'), (2, '2', '2'), (2, '3', '4')],
    'f_beyond_a_double': [(1, '1', '1e-300'), (1, '2', '2e-300'), (1, '3', '4e-300'),
                          (2, '1', '1e300'), (2, '2', '2e300'), (2, '3', '3e300')],
}


# Exact statistics.

def exact_cases(rows):
    return [(int(float(g)), Fraction(str(x)), Fraction(str(y))) for g, x, y in rows]


def line_of(points, x_origin):
    n = len(points)
    mx = sum(x for x, _ in points) / n
    my = sum(y for _, y in points) / n
    dxx = sum((x - mx) ** 2 for x, _ in points)
    dyy = sum((y - my) ** 2 for _, y in points)
    dxy = sum((x - mx) * (y - my) for x, y in points)
    line = {'n': n, 'meanX': mx - x_origin, 'meanY': my, 'dxx': dxx, 'dyy': dyy, 'dxy': dxy}
    if n >= 2 and dxx != 0:
        slope = dxy / dxx
        line.update(slope=slope, intercept=my - slope * (mx - x_origin), residual=dyy - dxy * dxy / dxx)
    if n >= 2 and dxx != 0 and dyy != 0:
        line['r'] = (1 if dxy >= 0 else -1, dxy * dxy / (dxx * dyy))
    return line


def rounded_text(value, places):
    """The report's text of `value` rounded half away from zero to `places` decimals."""
    units = math.floor(abs(value) * 10 ** places + Fraction(1, 2))
    return rounded_units_text(-1 if value < 0 else 1, units, places)


def rounded_root_text(sign, square, places):
    """The text of sign * sqrt(square), rounded half away from zero."""
    scaled_square = square * 10 ** (2 * places)
    units = math.isqrt(math.floor(scaled_square))
    if 4 * scaled_square >= (2 * units + 1) ** 2:
        units += 1
    return rounded_units_text(sign, units, places)


def rounded_units_text(sign, units, places):
    whole, fraction = divmod(units, 10 ** places)
    text = ('' if whole == 0 else str(whole)) + '.' + str(fraction).rjust(places, '0')
    return ('-' if sign < 0 and units != 0 else '') + text


def figures(rows, centred):
    cases = exact_cases(rows)
    N = len(cases)
    x_origin = sum(x for _, x, _ in cases) / N if centred else Fraction(0)
    groups = {}
    for g, x, y in cases:
        groups.setdefault(g, []).append((x, y))
    K = sum(1 for g in groups if 1 <= g <= 9)
    lines = [(str(g), line_of(groups[g], x_origin)) for g in sorted(groups) if 1 <= g <= 9]
    total = line_of([(x, y) for _, x, y in cases], x_origin)

    out = []
    for label, line in lines + [('Total', total)]:
        if label != 'Total' and line['n'] < 2:
            continue
        out.append((label, 'meanX', rounded_text(line['meanX'], 2)))
        out.append((label, 'meanY', rounded_text(line['meanY'], 2)))
        for field in ('slope', 'intercept'):
            out.append((label, field, rounded_text(line[field], 3) if field in line else 'n/a'))
        out.append((label, 'r', rounded_root_text(*line['r'], 3) if 'r' in line else 'n/a'))

    separate, pooled_xx, pooled_yy, pooled_xy = Fraction(0), Fraction(0), Fraction(0), Fraction(0)
    for _, line in lines:
        if line['n'] < 2:
            continue
        separate = separate + line['residual'] if separate is not None and 'residual' in line else None
        pooled_xx += line['dxx']
        pooled_yy += line['dyy']
        pooled_xy += line['dxy']
    common = pooled_yy - pooled_xy ** 2 / pooled_xx if pooled_xx != 0 else None
    one = total.get('residual')

    def test(label, simpler, fuller, df1, df2):
        if df1 < 1 or df2 < 1 or simpler is None or fuller is None or fuller == 0:
            return (label, 'F', 'n/a')
        F = abs(simpler - fuller) * df2 / (fuller * df1)
        return (label, 'F', rounded_text(F, 2) + ' ' + ('%.17g' % F if F < 2 ** 1024 else 'inf'))

    out.append(test('Simultaneous', one, separate, 2 * K - 2, N - 2 * K))
    out.append(test('Slopes', common, separate, K - 1, N - 2 * K))
    out.append(test('Intercepts', one, common, K - 1, N - K - 1))
    return out


def main():
    for name, rows in DATA_SETS.items():
        with open(os.path.join(HERE, name + '.txt'), 'w', newline='') as data:
            data.writelines('%s\t%s\t%s\n' % row for row in rows)
        with open(os.path.join(HERE, name + '.figures'), 'w', newline='') as expected:
            for block, centred in (('raw', False), ('centred', True)):
                for label, field, text in figures(rows, centred):
                    expected.write('%s %s %s %s\n' % (block, label, field, text))


if __name__ == '__main__':
    main()
