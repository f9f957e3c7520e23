#!/usr/bin/env python3
"""Draws the application's five pictures into resources/ (Python standard library only).

Halvern21.png  309x229  splash picture of the About window: groups of cases with their
                        regression lines
Ques.png        42x23   the main window's help button, a question mark
One.png         32x32   icon "1" of the first bevel button
Two.png         32x32   icon "2" of the second bevel button
Verimtitle.png 555x59   title banner of the main window with the program's name

The output is the same on every machine: run it again after changing a picture and
commit the pictures with it.
"""

import math
import pathlib
import struct
import zlib

RESOURCES = pathlib.Path(__file__).resolve().parent.parent / "resources"


class Canvas:
    """An RGBA picture of floats; shapes are drawn with anti-aliased edges."""

    def __init__(self, width, height, colour=(0, 0, 0, 0)):
        self.width, self.height = width, height
        self.pixels = [list(colour) for _ in range(width * height)]

    def blend(self, x, y, colour, coverage):
        """Paints `colour` (r, g, b, a in 0..1) over the pixel with the given coverage."""
        if coverage <= 0 or not (0 <= x < self.width and 0 <= y < self.height):
            return
        src_a = colour[3] * min(coverage, 1.0)
        dst = self.pixels[y * self.width + x]
        out_a = src_a + dst[3] * (1 - src_a)
        for i in range(3):
            dst[i] = (colour[i] * src_a + dst[i] * dst[3] * (1 - src_a)) / out_a if out_a else 0
        dst[3] = out_a

    def fill(self, coverage_at, box, colour):
        """Paints every pixel of the box (x0, y0, x1, y1) with coverage_at(px, py) taken at its centre."""
        x0, y0, x1, y1 = box
        for y in range(max(0, int(y0) - 1), min(self.height, int(y1) + 2)):
            for x in range(max(0, int(x0) - 1), min(self.width, int(x1) + 2)):
                self.blend(x, y, colour, coverage_at(x + 0.5, y + 0.5))

    def vertical_gradient(self, top, bottom):
        for y in range(self.height):
            t = y / max(1, self.height - 1)
            colour = tuple(a + (b - a) * t for a, b in zip(top, bottom))
            for x in range(self.width):
                self.blend(x, y, colour, 1)

    def rounded_rect(self, x0, y0, x1, y1, radius, colour):
        def coverage(px, py):
            qx = max(abs(px - (x0 + x1) / 2) - ((x1 - x0) / 2 - radius), 0)
            qy = max(abs(py - (y0 + y1) / 2) - ((y1 - y0) / 2 - radius), 0)
            return radius + 0.5 - math.hypot(qx, qy)
        self.fill(coverage, (x0, y0, x1, y1), colour)

    def disc(self, cx, cy, radius, colour):
        self.fill(lambda px, py: radius + 0.5 - math.hypot(px - cx, py - cy),
                  (cx - radius, cy - radius, cx + radius, cy + radius), colour)

    def strokes(self, polylines, width, colour):
        """Strokes polylines of (x, y) points with round ends, as one shape."""
        segments = [(a, b) for line in polylines for a, b in zip(line, line[1:])]
        if not segments:
            return
        xs = [p[0] for s in segments for p in s]
        ys = [p[1] for s in segments for p in s]
        half = width / 2

        def coverage(px, py):
            return half + 0.5 - min(distance_to_segment(px, py, a, b) for a, b in segments)
        self.fill(coverage, (min(xs) - half, min(ys) - half, max(xs) + half, max(ys) + half), colour)

    def png(self):
        rows = bytearray()
        for y in range(self.height):
            rows.append(0)  # no filter
            for x in range(self.width):
                r, g, b, a = self.pixels[y * self.width + x]
                rows += bytes(round(max(0.0, min(1.0, v)) * 255) for v in (r, g, b, a))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def distance_to_segment(px, py, a, b):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0 if length2 == 0 else max(0, min(1, ((px - ax) * dx + (py - ay) * dy) / length2))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def rgb(hex_colour, alpha=1.0):
    return tuple(int(hex_colour[i:i + 2], 16) / 255 for i in (0, 2, 4)) + (alpha,)


# A stroke font: each glyph is an advance width and polylines in units of the font size,
# x to the right, y up from the baseline (x-height 0.5, cap and digit height 0.72).

def arc(cx, cy, r, start, end, steps=24):
    """Points of an arc from angle `start` to `end` (degrees, counter-clockwise positive)."""
    return [(cx + r * math.cos(math.radians(start + (end - start) * i / steps)),
             cy + r * math.sin(math.radians(start + (end - start) * i / steps))) for i in range(steps + 1)]


GLYPHS = {
    "V": (0.66, [[(0, 0.72), (0.3, 0), (0.6, 0.72)]]),
    "e": (0.55, [[(0.02, 0.25), (0.48, 0.25)] + arc(0.25, 0.25, 0.23, 0, 320)[1:]]),
    "r": (0.36, [[(0, 0), (0, 0.5)], arc(0.26, 0.24, 0.26, 180, 80)]),
    "i": (0.2, [[(0, 0), (0, 0.5)], [(0, 0.68), (0, 0.68)]]),
    "m": (0.8, [[(0, 0), (0, 0.5)],
                arc(0.17, 0.33, 0.17, 180, 0) + [(0.34, 0)],
                arc(0.51, 0.33, 0.17, 180, 0) + [(0.68, 0)]]),
    "o": (0.6, [arc(0.25, 0.25, 0.25, 0, 360, 40)]),
    "n": (0.52, [[(0, 0), (0, 0.5)], arc(0.2, 0.3, 0.2, 180, 0) + [(0.4, 0)]]),
    "d": (0.58, [arc(0.25, 0.25, 0.25, 0, 360, 40), [(0.5, 0), (0.5, 0.76)]]),
    "1": (0.5, [[(0.08, 0.58), (0.26, 0.72), (0.26, 0)], [(0.06, 0), (0.46, 0)]]),
    "2": (0.52, [arc(0.23, 0.5, 0.21, 155, -20) + [(0.02, 0), (0.46, 0)]]),
    "?": (0.5, [arc(0.22, 0.53, 0.19, 160, -70) + [(0.22, 0.22)], [(0.22, 0.02), (0.22, 0.02)]]),
}


def text_width(text, size, spacing=0.1):
    return sum((GLYPHS[c][0] + spacing) * size for c in text) - spacing * size


def draw_text(canvas, text, x, baseline, size, weight, colour, spacing=0.1):
    """Draws `text` with its left end at x and its baseline at `baseline` (pixels)."""
    for c in text:
        advance, lines = GLYPHS[c]
        canvas.strokes([[(x + px * size, baseline - py * size) for px, py in line] for line in lines],
                       weight * size, colour)
        x += (advance + spacing) * size


def splash():
    """Three groups of cases, each with its own regression line, over a soft grid."""
    c = Canvas(309, 229)
    c.vertical_gradient(rgb("f4f7fb"), rgb("dde6f2"))
    left, top, right, bottom = 34, 18, 292, 200
    grid = rgb("b9c6d8", 0.6)
    for i in range(1, 5):
        y = bottom - (bottom - top) * i / 5
        c.strokes([[(left, y), (right, y)]], 1, grid)
        x = left + (right - left) * i / 5
        c.strokes([[(x, top), (x, bottom)]], 1, grid)
    axis = rgb("34465e")
    c.strokes([[(left, top - 6), (left, bottom), (right + 6, bottom)]], 2.2, axis)
    c.strokes([[(left - 5, top + 1), (left, top - 7), (left + 5, top + 1)]], 2.2, axis)
    c.strokes([[(right - 1, bottom - 5), (right + 7, bottom), (right - 1, bottom + 5)]], 2.2, axis)

    groups = [  # colour, slope, intercept (in the plot's 0..1 units), phase of the scatter
        (rgb("c0392b"), 0.62, 0.30, 0.0),
        (rgb("2471a3"), 0.62, 0.14, 2.1),
        (rgb("1e8449"), 0.38, 0.22, 4.2),
    ]
    for colour, slope, intercept, phase in groups:
        def to_pixel(u, v):
            return left + u * (right - left), bottom - v * (bottom - top)
        for k in range(11):
            u = 0.06 + 0.088 * k
            noise = 0.07 * math.sin(3.7 * k + phase) + 0.04 * math.cos(5.3 * k + 2 * phase)
            c.disc(*to_pixel(u, intercept + slope * u + noise), 3.1, colour[:3] + (0.85,))
        c.strokes([[to_pixel(0.02, intercept + slope * 0.02), to_pixel(0.98, intercept + slope * 0.98)]],
                  2.6, colour)
    return c


def question_button():
    c = Canvas(42, 23)
    c.rounded_rect(0.5, 0.5, 41.5, 22.5, 6, rgb("7d8ea6"))
    c.rounded_rect(1.5, 1.5, 40.5, 21.5, 5, rgb("f3f6fa"))
    c.rounded_rect(1.5, 11.5, 40.5, 21.5, 5, rgb("dfe6ef"))
    size = 22
    draw_text(c, "?", 21 - text_width("?", size) / 2, 19.2, size, 0.13, rgb("1f4e8c"))
    return c


def digit_icon(digit, colour):
    c = Canvas(32, 32)
    c.disc(16, 16, 14.5, rgb("ffffff", 0.9))
    c.disc(16, 16, 13, colour)
    size = 24
    draw_text(c, digit, 16.5 - text_width(digit, size) / 2, 24.6, size, 0.12, rgb("ffffff"))
    return c


def title_banner():
    c = Canvas(555, 59)
    c.vertical_gradient(rgb("1f4e8c"), rgb("123461"))
    size = 52
    x, baseline = 22, 46
    draw_text(c, "Verimond", x + 1.5, baseline + 1.5, size, 0.1, rgb("000000", 0.35))
    draw_text(c, "Verimond", x, baseline, size, 0.1, rgb("ffffff"))
    # Two regression lines that do not coincide: the question the program answers.
    for colour, y0, y1 in ((rgb("f5b041"), 46, 14), (rgb("85c1e9"), 50, 24)):
        c.strokes([[(420, y0), (530, y1)]], 3, colour)
    for k, (u, v) in enumerate([(430, 40), (447, 30), (462, 34), (478, 24), (494, 27), (510, 18), (522, 22)]):
        c.disc(u, v + (2 if k % 2 else -1), 2.4, rgb("ffffff", 0.85))
    return c


PICTURES = {
    "Halvern21.png": splash,
    "Ques.png": question_button,
    "One.png": lambda: digit_icon("1", rgb("2471a3")),
    "Two.png": lambda: digit_icon("2", rgb("1e8449")),
    "Verimtitle.png": title_banner,
}


def main():
    RESOURCES.mkdir(exist_ok=True)
    for name, draw in PICTURES.items():
        (RESOURCES / name).write_bytes(draw().png())
        print(RESOURCES / name)


if __name__ == "__main__":
    main()
