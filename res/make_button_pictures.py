#!/usr/bin/env python3
"""Draws the small pictures beside the captions of Kolvareno's buttons and
writes them as .ico files beside this script, each at 16, 20, 24 and 32
pixels, so that every display scale from 100 % to 200 % gets a picture drawn
for its size instead of a stretched one.

  bt_abort.ico   Verwerfen:     a red X
  bt_yes.ico     Öffnen, OK:    a green tick
  bt_retry.ico   Aktualisieren: two green arrows in a circle
  bt_ignore.ico  Fertig:        a green walking figure
  bt_all.ico     Parameter:     a double green tick

Shapes are given on a 16 x 16 grid and sampled 4 x 4 times per pixel, so
their edges come out smooth (32-bit colour with opacity).

Run: python3 res/make_button_pictures.py
"""

import math
import os

from make_icons import write_ico

RED = (200, 16, 16)
GREEN = (0, 140, 40)
SIZES = (16, 20, 24, 32)
SAMPLES = 4


def segment_distance(px, py, a, b):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def stroke(points, width):
    """Inside test for a polyline drawn `width` wide with round joints."""
    pairs = list(zip(points, points[1:]))
    return lambda x, y: any(segment_distance(x, y, a, b) <= width / 2 for a, b in pairs)


def disc(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) <= r


def triangle(a, b, c):
    def side(p, q, x, y):
        return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])

    def inside(x, y):
        s1, s2, s3 = side(a, b, x, y), side(b, c, x, y), side(c, a, x, y)
        return (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0)

    return inside


def arc(cx, cy, r, width, start, end):
    """A ring segment from angle `start` to `end` (degrees, clockwise on
    screen, 0 = right)."""

    def inside(x, y):
        if abs(math.hypot(x - cx, y - cy) - r) > width / 2:
            return False
        angle = math.degrees(math.atan2(y - cy, x - cx)) % 360
        return (angle - start) % 360 <= (end - start) % 360

    return inside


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


def draw(name, size):
    colour, shapes = PICTURES[name]
    unit = 16.0 / size
    pixels = []
    for y in range(size):
        row = []
        for x in range(size):
            hits = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    gx = (x + (sx + 0.5) / SAMPLES) * unit
                    gy = (y + (sy + 0.5) / SAMPLES) * unit
                    if any(shape(gx, gy) for shape in shapes):
                        hits += 1
            alpha = round(255 * hits / (SAMPLES * SAMPLES))
            row.append(None if alpha == 0 else colour + (alpha,))
        pixels.append(row)
    return pixels


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name in PICTURES:
        write_ico(os.path.join(here, "bt_%s.ico" % name), [draw(name, size) for size in SIZES])


if __name__ == "__main__":
    main()
