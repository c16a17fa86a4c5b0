#!/usr/bin/env python3
"""Draws the small pictures beside the captions of Kolvareno's buttons with
ImageMagick and writes them as .ico files beside this script, each at 16,
20, 24 and 32 pixels, so that every display scale from 100 % to 200 % gets a
picture drawn for its size instead of a stretched one.

  bt_abort.ico   Verwerfen:     a red X
  bt_yes.ico     Öffnen, OK:    a green tick
  bt_retry.ico   Aktualisieren: two green arrows in a circle
  bt_ignore.ico  Fertig:        a green walking figure
  bt_all.ico     Parameter:     a double green tick

Shapes are given on a 16 x 16 grid and sampled 4 x 4 times per pixel, so
their edges come out smooth (32-bit colour with opacity, and an AND mask).

Needs ImageMagick's `convert` (magick.py).

Run: python3 res/make_button_pictures.py
"""

import math
import os

import magick

RED = (200, 16, 16)
GREEN = (0, 140, 40)
SIZES = (16, 20, 24, 32)
SAMPLES = 4
# The strokes' edges pass within a hundredth of a grid unit of some sample
# points; drawn this much finer, those fall on the right side.
FINE = 25


# Each shape is a drawing command in grid units; the picture's colour is
# given to all of them.

def stroke(points, width):
    """A polyline drawn `width` wide with round ends and joints."""
    return ("fill none stroke {colour} stroke-width %g stroke-linecap round stroke-linejoin round path 'M %s'"
            % (width, " L ".join("%g,%g" % point for point in points)))


def disc(cx, cy, r):
    return "stroke none fill {colour} circle %g,%g %g,%g" % (cx, cy, cx + r, cy)


def triangle(a, b, c):
    return "stroke none fill {colour} " + magick.polygon([a, b, c])


def arc(cx, cy, r, width, start, end):
    """A ring segment from angle `start` to `end` (degrees, clockwise on
    screen, 0 = right), its ends cut along the radius: filled between its
    outer and inner edges, as ImageMagick fills the chord too when it
    strokes an open arc in hard edges."""
    outer, inner = r + width / 2, r - width / 2

    def at(radius, angle):
        return "%g,%g" % (cx + radius * math.cos(math.radians(angle)), cy + radius * math.sin(math.radians(angle)))

    large = 1 if (end - start) % 360 > 180 else 0
    path = "M %s A %g,%g 0 %d,1 %s L %s A %g,%g 0 %d,0 %s Z" % (
        at(outer, start), outer, outer, large, at(outer, end), at(inner, end), inner, inner, large, at(inner, start))
    return "stroke none fill {colour} path '%s'" % path


def arrow_head(cx, cy, r, angle, size):
    """A head at `angle` on the circle, pointing on clockwise."""
    a = math.radians(angle)
    px, py = cx + r * math.cos(a), cy + r * math.sin(a)
    tx, ty = -math.sin(a), math.cos(a)  # the clockwise direction
    nx, ny = math.cos(a), math.sin(a)  # outwards
    tip = (px + tx * size, py + ty * size)
    return triangle(tip, (px + nx * size, py + ny * size), (px - nx * size, py - ny * size))


PICTURES = {
    "abort": (RED, [stroke([(3.5, 3.5), (12.5, 12.5)], 3.0), stroke([(12.5, 3.5), (3.5, 12.5)], 3.0)]),
    "yes": (GREEN, [stroke([(2.5, 8.5), (6.0, 12.0), (13.5, 3.5)], 2.8)]),
    "all": (GREEN, [stroke([(0.8, 7.5), (3.5, 10.2), (8.5, 3.5)], 2.2),
                    stroke([(6.5, 10.0), (9.2, 12.7), (15.2, 5.0)], 2.2)]),
    "retry": (GREEN, [arc(8, 8, 5.2, 2.0, 200, 320), arrow_head(8, 8, 5.2, 320, 2.6),
                      arc(8, 8, 5.2, 2.0, 20, 140), arrow_head(8, 8, 5.2, 140, 2.6)]),
    "ignore": (GREEN, [disc(9.3, 2.6, 1.8),
                       stroke([(8.8, 5.2), (7.6, 10.0)], 2.0),
                       stroke([(7.6, 10.0), (5.0, 14.8)], 1.8),
                       stroke([(7.6, 10.0), (10.2, 12.0), (10.8, 14.8)], 1.8),
                       stroke([(8.6, 6.0), (5.6, 8.6)], 1.6),
                       stroke([(8.6, 6.0), (11.6, 8.2)], 1.6)]),
}


def button_picture(name, size):
    """convert's arguments for one button picture at `size` pixels."""
    colour, shapes = PICTURES[name]
    layer = magick.grid(size / 16) + " " + " ".join(shapes).format(colour=magick.colour(colour))
    return magick.picture(size, size, "none", [layer], samples=SAMPLES, fine=FINE)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name in PICTURES:
        magick.write_ico(os.path.join(here, "bt_%s.ico" % name), [button_picture(name, size) for size in SIZES])


if __name__ == "__main__":
    main()
