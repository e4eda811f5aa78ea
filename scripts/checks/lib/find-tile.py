"""Finds an icon tile of one colour in a band of a screenshot and prints the point to tap.

find-tile.py PNG BAND_WIDTH BAND_HEIGHT BAND_TOP COLOUR MIN_HITS TAP_Y
The band starts at the left edge; it is sampled at a quarter of its size. Prints "X TAP_Y" with X
the middle of the tile's samples once more than MIN_HITS show, else nothing.
"""
import subprocess
import sys

COLOURS = {
    "red": lambda r, g, b: r > 110 and g < 40 and b < 40,
    "teal": lambda r, g, b: r < 40 and 80 < g < 140 and g - 10 < b < 160,
}

png, width, height, top, colour, min_hits, tap_y = sys.argv[1:8]
matches = COLOURS[colour]
txt = subprocess.check_output(["convert", png, "-crop", f"{width}x{height}+0+{top}", "+repage",
                               "-sample", "25%", "txt:-"]).decode()
hits = []
for line in txt.splitlines()[1:]:
    pos, rest = line.split(":", 1)
    hexv = rest.split("#")[1][:6]
    if matches(int(hexv[0:2], 16), int(hexv[2:4], 16), int(hexv[4:6], 16)):
        hits.append(4 * int(pos.split(",")[0]))
if len(hits) > int(min_hits):
    print((min(hits) + max(hits)) // 2, tap_y)
