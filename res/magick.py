"""Has ImageMagick draw and write the pictures of res/.

Each picture is given to ImageMagick's `convert` as a ground colour and
layers of drawing commands (its MVG language), each in units of its design's
own grid. Its .ico encoder writes every image of these sizes as 32-bit
colour with an AND mask, the form the program loads.
"""

import struct
import subprocess

CONVERT = "convert"


def colour(rgb):
    """An (r, g, b) triple as ImageMagick's colour text."""
    return "rgb(%d,%d,%d)" % rgb


def grid(pixels_per_unit, down=0):
    """The transform from a design's grid units to the picture's pixels,
    both measured from the picture's top left corner. `down` moves the
    drawing down by that many pixels."""
    return "translate 0,%g scale %g,%g" % (down, pixels_per_unit, pixels_per_unit)


def polygon(points):
    return "polygon " + " ".join("%g,%g" % point for point in points)


# ImageMagick's hard edges take in a pixel whose centre lies up to about
# 0.4 pixel outside a shape. Each picture is therefore drawn `fine` times
# larger and sampled at the centre of each block (an odd number has a pixel
# there), which shrinks that slack to 0.4 / `fine` of a sample: a sample
# takes a shape's colour when it lies inside the shape or on its edge, or
# closer to it than that.
FINE = 5


def picture(width, height, ground, layers, samples=1, fine=FINE):
    """convert's arguments for one picture, drawn in hard edges. With
    `samples`, each pixel is made of that many sample points on each axis,
    so that an edge pixel's opacity is the share of them inside."""
    fine *= samples
    args = ["(", "-size", "%dx%d" % (width * fine, height * fine), "xc:" + ground, "+antialias"]
    for layer in layers:
        args += ["-draw", "translate -0.5,-0.5 scale %d,%d %s" % (fine, fine, layer)]
    args += ["-sample", "%dx%d" % (width * samples, height * samples)]
    if samples > 1:
        args += ["-scale", "%dx%d" % (width, height)]
    return args + [")"]


def write_ico(path, pictures):
    """Writes the pictures, each made by picture(), as the images of one .ico file."""
    subprocess.run([CONVERT, *[arg for args in pictures for arg in args], path], check=True)


def rgba_rows(width, height, args):
    """The pixels of a picture made by picture(), as rows of (r, g, b, a).
    They are read at 16 bits and rounded to 8 here, as the .ico encoder
    rounds them: convert's own -depth 8 rounds 191.25 up to 192."""
    data = subprocess.run([CONVERT, *args, "-depth", "16", "-endian", "LSB", "rgba:-"],
                          check=True, capture_output=True).stdout
    assert len(data) == width * height * 8
    values = [round(value / 257) for value in struct.unpack("<%dH" % (width * height * 4), data)]
    pixels = [tuple(values[i:i + 4]) for i in range(0, len(values), 4)]
    return [pixels[y * width:(y + 1) * width] for y in range(height)]
