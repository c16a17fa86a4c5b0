"""Packs a drawn picture into the form the program carries: a palette of its
colours and runs of them, rows from the top (the form is described in
src/ui/pictures/packed_picture.h, whose reader unpacks it). A picture of few
colours takes a thirtieth of the space of plain 32-bit pixels. The form is
the program's own, so this packer is too; the pixels come from ImageMagick.
"""

import struct


def pack_picture(rows):
    """The packed bytes of `rows`: lists of (r, g, b, a), all of one length."""
    height, width = len(rows), len(rows[0])
    assert 0 < width < 65536 and 0 < height < 65536 and width * height <= 1 << 20
    pixels = [pixel for row in rows for pixel in row]
    palette = list(dict.fromkeys(pixels))  # in order of first use
    assert len(palette) < 256, "too many colours for one palette"
    index = {colour: i for i, colour in enumerate(palette)}

    out = bytearray(struct.pack("<HHB", width, height, len(palette)))
    for r, g, b, a in palette:
        out += bytes((b, g, r, a))
    start = 0
    while start < len(pixels):
        end = start + 1
        while end < len(pixels) and pixels[end] == pixels[start]:
            end += 1
        out.append(index[pixels[start]])
        rest = end - start - 1
        while rest >= 0x80:
            out.append(0x80 | rest & 0x7F)
            rest >>= 7
        out.append(rest)
        start = end
    return bytes(out)
