#!/usr/bin/env python3
"""Draws Kolvareno's icons and writes them as .ico files beside this script.

The four 16 x 16 state pictures share one drawing of two grey mountains with
white snow caps; they differ in what surrounds it, so that they are told
apart at a glance even in the notification area:

  state0.ico  ready:    the mountains and a small yellow sun, transparent ground
  state1.ico  in step:  the mountains on turquoise ground
  state2.ico  no editor: the mountains crossed out by a large red X
  state3.ico  changed:  the mountains on red ground

kolvareno.ico is the application icon: the ready picture at 32 x 32 and 16 x 16.
Every image is 32-bit colour with an AND mask.

logo.rle is the maker's logo for a 97 x 41 box, drawn at twice that size
(194 x 82) so that it stays sharp at 200 % display scaling; the program
scales it down into its box. The same two mountains with their snow caps,
smoothed at the edges, and beside them the name "Kolvareno" in a pixel font
whose every dot is one pixel of the 97 x 41 box. 32 bits with alpha, packed
as a palette and runs (pack_picture.py).

Only the standard library is used.

Run: python3 res/make_icons.py
"""

import os
import struct

from pack_picture import pack_picture

TRANSPARENT = None
GREY = (128, 128, 128)
DARK = (64, 64, 64)
WHITE = (255, 255, 255)
YELLOW = (255, 214, 0)
TURQUOISE = (0, 190, 190)
RED = (220, 0, 0)
BRIGHT_RED = (255, 0, 0)

# Peaks as (x, y) on the 16 x 16 grid; the slopes fall one pixel per pixel.
PEAKS = [(10, 3), (4, 7)]
SNOW_ROWS = 4.5
SUN = [(3, 1), (2, 2), (3, 2), (4, 2), (3, 3)]


def mountain_pixel(x, y, scale):
    """The mountains' colour at (x, y) of a size-16*scale image, or None."""
    fx, fy = (x + 0.5) / scale, (y + 0.5) / scale

    def surface(peak, at):
        px, py = peak
        return py + abs(at - (px + 0.5))

    # The peak whose slope is highest here owns the pixel.
    owner = min(PEAKS, key=lambda peak: surface(peak, fx))
    if fy < surface(owner, fx):
        return None
    # The outline: a pixel whose upper neighbour is sky.
    if (y - 1 + 0.5) / scale < surface(owner, fx):
        return DARK
    if fy < owner[1] + SNOW_ROWS:
        return WHITE
    return GREY


def draw(state, size):
    scale = size // 16
    pixels = []
    for y in range(size):
        row = []
        for x in range(size):
            colour = {1: TURQUOISE, 3: RED}.get(state, TRANSPARENT)
            if state == 0 and (x // scale, y // scale) in SUN:
                colour = YELLOW
            mountain = mountain_pixel(x, y, scale)
            if mountain is not None:
                colour = mountain
            if state == 2:
                gx, gy = x / scale, y / scale
                if abs(gx - gy) <= 1.2 or abs(gx + gy - 15.0) <= 1.2:
                    colour = BRIGHT_RED
            row.append(colour)
        pixels.append(row)
    return pixels


def image_bytes(pixels):
    """One icon image: BITMAPINFOHEADER, 32-bit BGRA rows and the AND mask,
    both bottom-up."""
    size = len(pixels)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = bytearray()
    for row in reversed(pixels):
        for c in row:
            # A fourth value is the pixel's opacity (edges drawn smooth).
            alpha = 255 if c is None or len(c) < 4 else c[3]
            colour += bytes((0, 0, 0, 0)) if c is None else bytes((c[2], c[1], c[0], alpha))
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(pixels):
        line = bytearray(mask_stride)
        for x, c in enumerate(row):
            if c is None or (len(c) > 3 and c[3] == 0):
                line[x // 8] |= 0x80 >> (x % 8)
        mask += line
    return header + bytes(colour) + bytes(mask)


def write_ico(path, images):
    count = len(images)
    out = bytearray(struct.pack("<HHH", 0, 1, count))
    offset = 6 + 16 * count
    blobs = []
    for pixels in images:
        blob = image_bytes(pixels)
        size = len(pixels)
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
        blobs.append(blob)
    for blob in blobs:
        out += blob
    with open(path, "wb") as f:
        f.write(out)


# --- the logo ----------------------------------------------------------------

LOGO_WIDTH, LOGO_HEIGHT = 97, 41  # the box it is made for
LOGO_SCALE = 2                    # drawn at twice the box's size
LOGO_SAMPLES = 4                  # subsamples per drawn pixel and axis

# Peaks as (x, y) in box pixels; the slopes fall two pixels per pixel down
# to the bottom edge. The front (left) peak is drawn over the back one.
LOGO_PEAKS = [(21.0, 2.0), (11.0, 14.0)]
LOGO_SLOPE = 2.0
LOGO_SNOW = 11.0    # depth of the snow cap below each peak
LOGO_RIDGE = 1.2    # depth of the dark line along the slopes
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
    """The set of box pixels that the name covers."""
    dots = set()
    for i, letter in enumerate(text):
        for gy, line in enumerate(GLYPHS[letter]):
            for gx, mark in enumerate(line):
                if mark == "#":
                    dots.add((left + 6 * i + gx, top + gy))
    return dots


def logo_sample(fx, fy):
    """The logo's colour at a point given in box pixels, or None."""
    colour = None
    for index, (px, py) in enumerate(LOGO_PEAKS):
        surface = py + LOGO_SLOPE * abs(fx - px)
        if fy < surface or fy > LOGO_HEIGHT:
            continue
        if fy < surface + LOGO_RIDGE:
            colour = DARK
        elif fy < py + LOGO_SNOW:
            colour = WHITE
        else:
            colour = LOGO_GREYS[index]
    return colour


def draw_logo():
    """Rows of (r, g, b, a) at twice the box's size."""
    width, height = LOGO_WIDTH * LOGO_SCALE, LOGO_HEIGHT * LOGO_SCALE
    dots = text_dots("Kolvareno", TEXT_LEFT, TEXT_TOP)
    n = LOGO_SAMPLES
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            box = (x // LOGO_SCALE, y // LOGO_SCALE)
            if box in dots:
                row.append(TEXT_COLOUR + (255,))
                continue
            total = [0, 0, 0]
            covered = 0
            for sy in range(n):
                for sx in range(n):
                    fx = (x + (sx + 0.5) / n) / LOGO_SCALE
                    fy = (y + (sy + 0.5) / n) / LOGO_SCALE
                    c = logo_sample(fx, fy)
                    if c is not None:
                        covered += 1
                        for k in range(3):
                            total[k] += c[k]
            if covered == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(round(t / covered) for t in total) + (round(255 * covered / (n * n)),))
        rows.append(row)
    return rows


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for state in range(4):
        write_ico(os.path.join(here, "state%d.ico" % state), [draw(state, 16)])
    write_ico(os.path.join(here, "kolvareno.ico"), [draw(0, 32), draw(0, 16)])
    with open(os.path.join(here, "logo.rle"), "wb") as f:
        f.write(pack_picture(draw_logo()))


if __name__ == "__main__":
    main()
