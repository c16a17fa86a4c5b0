#!/usr/bin/env python3
"""Draws Kolvareno's icons and logo with ImageMagick and writes them beside
this script.

The four state pictures, designed on a 16 x 16 grid and drawn at each size
Windows asks for (ICON_SIZES: the small icon and the notification area at
100 % to 200 %, the large icon at 100 % and 150 %), share one drawing of two grey mountains with
white snow caps; they differ in what surrounds it, so that they are told
apart at a glance even in the notification area:

  state0.ico  ready:    the mountains and a small yellow sun, transparent ground
  state1.ico  in step:  the mountains on turquoise ground
  state2.ico  no editor: the mountains crossed out by a large red X
  state3.ico  changed:  the mountains on red ground

kolvareno.ico is the application icon: the ready picture at the same sizes.
Their few colours and hard edges make them 16-colour images with an AND
mask (magick.write_paletted_ico).

logo.rle is the maker's logo for a 97 x 41 box, drawn at twice that size
(194 x 82) so that it stays sharp at 200 % display scaling; the program
scales it down into its box. The same two mountains with their snow caps,
smoothed at the edges, and beside them the name "Kolvareno" in a pixel font
whose every dot is one pixel of the 97 x 41 box. 32 bits with alpha, packed
as a palette and runs (pack_picture.py).

Needs ImageMagick's `convert` (magick.py).

Run: python3 res/make_icons.py
"""

import os

import magick
from pack_picture import pack_picture

GREY = (128, 128, 128)
DARK = (64, 64, 64)
WHITE = (255, 255, 255)
YELLOW = (255, 214, 0)
TURQUOISE = (0, 190, 190)
RED = (220, 0, 0)
BRIGHT_RED = (255, 0, 0)

# Each icon holds its picture at these sizes, so that Windows never stretches
# one: 16, 20, 24 and 32 are the small icon at 100, 125, 150 and 200 %,
# 32 and 48 the large one at 100 and 150 %.
ICON_SIZES = (48, 32, 24, 20, 16)

# The state pictures are designed on a 16 x 16 grid. Peaks as (x, y) of the
# grid cell at each top; the slopes fall one cell per cell.
PEAKS = [(10, 3), (4, 7)]
SNOW_DEPTH = 4.4  # how far below its peak's top a pixel's centre may be snow
SUN = [(3, 1), (2, 2), (3, 2), (4, 2), (3, 3)]
CROSS_WIDTH = 1.7  # the red X's bars, which run from corner to corner
FAR = 20  # how far the slopes run: beyond the picture's edges


def slope_triangle(cx, cy):
    """A peak whose top is at (cx, cy) and whose slopes fall one unit per unit."""
    return [(cx, cy), (cx + FAR, cy + FAR), (cx - FAR, cy + FAR)]


def snow_caps(pixel):
    """The snow on each peak: the part of the slopes it owns that lies above
    its snow line. A peak owns the columns where its slope is the higher
    one; where a pixel's centre lies on the valley between two peaks, the
    taller one keeps it. `pixel` is one pixel in grid units; the snow line
    is raised by one, so that the caps may be drawn one pixel lower."""
    tops = sorted((x + 0.5, y) for x, y in PEAKS)
    caps = []
    for i, (cx, cy) in enumerate(tops):
        lo, hi = -FAR, 16 + FAR
        for j, side in ((i - 1, -1), (i + 1, 1)):
            if 0 <= j < len(tops):
                nx, ny = tops[j]
                valley = (cx + nx + side * (ny - cy)) / 2
                # a quarter pixel away from the valley, to the lower peak's side
                nudge = 0.25 * pixel * side * (1 if ny > cy else -1)
                if side < 0:
                    lo = valley + nudge
                else:
                    hi = valley + nudge
        snow = cy + SNOW_DEPTH - pixel
        left, right = max(lo, cx - (snow - cy)), min(hi, cx + (snow - cy))
        outline = [(left, cy + abs(left - cx))]
        if left < cx < right:
            outline.append((cx, cy))
        outline += [(right, cy + abs(right - cx)), (right, snow), (left, snow)]
        caps.append(outline)
    return caps


def state_picture(state, size):
    """convert's arguments for one state picture, in hard edges."""
    scale = size / 16
    ground = {1: magick.colour(TURQUOISE), 3: magick.colour(RED)}.get(state, "none")
    on_grid = magick.grid(scale)
    layers = []
    if state == 0:
        layers.append("%s fill %s %s" % (on_grid, magick.colour(YELLOW),
                                         " ".join("rectangle %d,%d %d,%d" % (x, y, x + 1, y + 1) for x, y in SUN)))
    mountains = " ".join(magick.polygon(slope_triangle(x + 0.5, y)) for x, y in PEAKS)
    # The dark outline is the mountains' top edge, one pixel deep: the
    # mountains drawn dark, then again one pixel lower in their own colours.
    layers.append("%s fill %s %s" % (on_grid, magick.colour(DARK), mountains))
    lower = magick.grid(scale, down=1)
    layers.append("%s fill %s %s" % (lower, magick.colour(GREY), mountains))
    caps = " ".join(magick.polygon(cap) for cap in snow_caps(1 / scale))
    layers.append("%s fill %s %s" % (lower, magick.colour(WHITE), caps))
    if state == 2:
        layers.append("%s fill none stroke %s stroke-width %g line 0,0 16,16 line 16,0 0,16"
                      % (on_grid, magick.colour(BRIGHT_RED), CROSS_WIDTH))
    return magick.picture(size, size, ground, layers)


# --- the logo ----------------------------------------------------------------

LOGO_WIDTH, LOGO_HEIGHT = 97, 41  # the box it is made for
LOGO_SCALE = 2                    # drawn at twice the box's size
LOGO_SAMPLES = 4                  # sample points per drawn pixel and axis

# Peaks as (x, y) in box pixels; the slopes fall two pixels per pixel down
# to the bottom edge. The front (left) peak is drawn over the back one.
LOGO_PEAKS = [(21.0, 2.0), (11.0, 14.0)]
LOGO_SLOPE = 2.0
LOGO_SNOW = 11.0    # depth of the snow cap below each peak
LOGO_RIDGE = 1.25   # depth of the dark line along the slopes
LOGO_GREYS = [(128, 128, 128), (100, 100, 100)]
TEXT_COLOUR = (40, 40, 40)
TEXT_LEFT, TEXT_TOP = 42, 17

# 5 x 7 glyphs: one string per row, "#" for a dot.
GLYPHS = {
    "K": ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    "o": [".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###."],
    "l": [".##..", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "v": [".....", ".....", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "a": [".....", ".....", ".###.", "....#", ".####", "#...#", ".####"],
    "r": [".....", ".....", "#.##.", "##..#", "#....", "#....", "#...."],
    "e": [".....", ".....", ".###.", "#...#", "#####", "#....", ".###."],
    "n": [".....", ".....", "#.##.", "##..#", "#...#", "#...#", "#...#"],
}


def text_dots(text, left, top):
    """The box pixels that the name covers, as (x, y) of their top left corners."""
    return [(left + 6 * i + gx, top + gy)
            for i, letter in enumerate(text)
            for gy, line in enumerate(GLYPHS[letter])
            for gx, mark in enumerate(line) if mark == "#"]


def logo_peak(px, py, depth):
    """A logo peak lowered by `depth`, down to the bottom edge and beyond."""
    run = (LOGO_HEIGHT - py) / LOGO_SLOPE
    return [(px, py + depth), (px + run, LOGO_HEIGHT + depth), (px - run, LOGO_HEIGHT + depth)]


def logo_picture():
    """convert's arguments for the logo at twice the box's size, smoothed."""
    on_grid = magick.grid(LOGO_SCALE)
    layers = []
    for (px, py), grey in zip(LOGO_PEAKS, LOGO_GREYS):
        # Each peak: a dark ridge, below it the grey body, and the snow cap
        # on top of the body down to its snow line.
        snow_half = (LOGO_SNOW - LOGO_RIDGE) / LOGO_SLOPE
        cap = [(px, py + LOGO_RIDGE), (px + snow_half, py + LOGO_SNOW), (px - snow_half, py + LOGO_SNOW)]
        layers.append("%s fill %s %s fill %s %s fill %s %s" % (
            on_grid, magick.colour(DARK), magick.polygon(logo_peak(px, py, 0)),
            magick.colour(grey), magick.polygon(logo_peak(px, py, LOGO_RIDGE)),
            magick.colour(WHITE), magick.polygon(cap)))
    dots = " ".join("rectangle %d,%d %d,%d" % (x, y, x + 1, y + 1) for x, y in text_dots("Kolvareno", TEXT_LEFT, TEXT_TOP))
    layers.append("%s fill %s %s" % (on_grid, magick.colour(TEXT_COLOUR), dots))
    return magick.picture(LOGO_WIDTH * LOGO_SCALE, LOGO_HEIGHT * LOGO_SCALE, "none", layers, samples=LOGO_SAMPLES)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for state in range(4):
        magick.write_paletted_ico(os.path.join(here, "state%d.ico" % state),
                                  [(n, state_picture(state, n)) for n in ICON_SIZES])
    magick.write_paletted_ico(os.path.join(here, "kolvareno.ico"), [(n, state_picture(0, n)) for n in ICON_SIZES])
    rows = magick.rgba_rows(LOGO_WIDTH * LOGO_SCALE, LOGO_HEIGHT * LOGO_SCALE, logo_picture())
    with open(os.path.join(here, "logo.rle"), "wb") as f:
        f.write(pack_picture(rows))


if __name__ == "__main__":
    main()
