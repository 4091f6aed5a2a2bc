#!/usr/bin/env python3
"""Says whether two PNG pictures of the game show the same thing.

    compare_pictures.py COMMITTED MADE

Pictures drawn by the software renderer differ a little from run to run and between driver
versions (edges, blending, the last bit of a colour), so they are compared as a player would
see them: the same size, and hardly any pixel visibly different (any channel off by more than
VISIBLE). Exit status 1, with the figures, when they differ. Reads 8-bit grey, RGB and RGBA
pictures without any library beyond Python's own.
"""
import struct
import sys
import zlib

VISIBLE = 32            # a channel this far off is a difference a player could see
MOST_PIXELS = 0.001     # the share of pixels allowed to differ visibly (driver noise)

CHANNELS = {0: 1, 2: 3, 4: 2, 6: 4}


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else b if pb <= pc else c


def read(path):
    """(width, height, channels, pixel bytes) of an 8-bit, non-interlaced PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit("%s: not a PNG picture" % path)
    pos, packed = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in CHANNELS or body[12] != 0:
                sys.exit("%s: only 8-bit, non-interlaced grey or colour pictures are read" % path)
        elif kind == b"IDAT":
            packed += body
    n = CHANNELS[colour]
    raw, stride = zlib.decompress(packed), width * n
    pixels, previous, at = bytearray(), bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for x in range(stride):
            a = line[x - n] if x >= n else 0
            b = previous[x]
            c = previous[x - n] if x >= n else 0
            line[x] = (line[x] + (0, a, b, (a + b) // 2, paeth(a, b, c))[kind]) & 255
        pixels += line
        previous = line
    return width, height, n, bytes(pixels)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    committed, made = read(sys.argv[1]), read(sys.argv[2])
    if committed[:3] != made[:3]:
        print("%s is %dx%d with %d channels; the generator makes %dx%d with %d"
              % ((sys.argv[1],) + committed[:3] + made[:3]))
        return 1
    n, a, b = committed[2], committed[3], made[3]
    differing = sum(1 for i in range(0, len(a), n)
                    if any(abs(a[i + k] - b[i + k]) > VISIBLE for k in range(n)))
    share = differing / (len(a) // n)
    if share > MOST_PIXELS:
        print("%s differs from what its generator draws: %.2f%% of its pixels visibly"
              % (sys.argv[1], share * 100))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
