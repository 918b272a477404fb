#!/usr/bin/python3
"""What a title bar shows, read from its pixels: the runs of columns that hold anything but
the bar's background, each row's background being its commonest colour (a bar may shade
from top to bottom); marks fewer than GAP columns apart are one, as the letters of a caption
are. Part of the end-to-end harness (x11_session.sh).

    title_marks.py WIDTH HEIGHT [GAP] < PIXELS
        PIXELS the bar's raw 8-bit RGB, row by row (ImageMagick's rgb: format); prints
        "LEFT RIGHT" of each mark, one a line, left to right (GAP 5)
"""
import collections
import sys

# Colours closer than this (the sum of the three channels' differences) count as the same:
# smoothed edges of the background are background.
TOLERANCE = 48


def main(argv):
    width, height = int(argv[1]), int(argv[2])
    gap = int(argv[3]) if len(argv) > 3 else 5
    data = sys.stdin.buffer.read()
    if len(data) != width * height * 3:
        print("expected %d bytes, got %d" % (width * height * 3, len(data)), file=sys.stderr)
        return 2
    inked = [False] * width
    for y in range(height):
        row = [tuple(data[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)]
        background = collections.Counter(row).most_common(1)[0][0]
        for x, pixel in enumerate(row):
            if sum(abs(a - b) for a, b in zip(pixel, background)) > TOLERANCE:
                inked[x] = True
    marks = []
    for x, ink in enumerate(inked):
        if not ink:
            continue
        if marks and x - marks[-1][1] <= gap:
            marks[-1][1] = x
        else:
            marks.append([x, x])
    for left, right in marks:
        print("%d %d" % (left, right))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
