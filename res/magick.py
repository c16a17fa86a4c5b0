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


def write_paletted_ico(path, sized_pictures):
    """Writes pictures of few colours and hard edges, each a (size, args of
    picture()) pair, as the 16-colour images of one .ico file with an AND
    mask for the transparent pixels: a quarter of the bytes of 32-bit
    images, which matters with five sizes of each state picture in the
    program."""
    images = []
    for size, args in sized_pictures:
        rows = rgba_rows(size, size, args)
        palette = []
        for row in rows:
            for r, g, b, a in row:
                assert a in (0, 255), "a paletted icon has hard edges only"
                if a and (r, g, b) not in palette:
                    palette.append((r, g, b))
        assert len(palette) <= 15, "a paletted icon has at most 15 colours besides the transparent one"
        palette.insert(0, (0, 0, 0))  # the transparent pixels' colour under the mask
        colour_stride = (size * 4 + 31) // 32 * 4
        mask_stride = (size + 31) // 32 * 4
        colours = bytearray()
        mask = bytearray()
        for row in reversed(rows):  # bottom-up, as a DIB is stored
            line = bytearray(colour_stride)
            bits = bytearray(mask_stride)
            for x, (r, g, b, a) in enumerate(row):
                index = palette.index((r, g, b)) if a else 0
                line[x // 2] |= index << (4 if x % 2 == 0 else 0)
                if not a:
                    bits[x // 8] |= 0x80 >> (x % 8)
            colours += line
            mask += bits
        header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, len(colours) + len(mask), 0, 0, 16, 0)
        table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
        table += bytes(4 * (16 - len(palette)))
        images.append((size, header + table + bytes(colours) + bytes(mask)))
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 16, 0, 1, 4, len(data), offset)
        offset += len(data)
    with open(path, "wb") as f:
        f.write(out + b"".join(data for _, data in images))
