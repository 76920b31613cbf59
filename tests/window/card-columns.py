#!/usr/bin/python3
"""Prints the size of a PNG screenshot of the app and how many cards one of its rows crosses.

usage: card-columns.py FILE Y

Y is a row of the picture (origin top). A card is a run of at least 800 white pixels (the cards'
surface) on that row. Reads the 8-bit, non-interlaced RGB and RGBA pictures the app writes, with
the standard library only, and decodes no further than row Y.
"""
import struct
import sys
import zlib


def row_of(path, wanted):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path}: not a PNG")
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise SystemExit(f"{path}: only 8-bit non-interlaced RGB(A) is read")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    if wanted >= height:
        raise SystemExit(f"{path}: row {wanted} lies below the picture's {height}")
    raw = zlib.decompressobj().decompress(idat, (wanted + 1) * (width * channels + 1))
    stride = width * channels
    previous = bytearray(stride)
    for y in range(wanted + 1):
        filter_type = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if filter_type == 1:
                line[i] = (line[i] + left) & 0xFF
            elif filter_type == 2:
                line[i] = (line[i] + up) & 0xFF
            elif filter_type == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif filter_type == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                predictor = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + predictor) & 0xFF
        previous = line
    return width, height, channels, previous


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    width, height, channels, line = row_of(sys.argv[1], int(sys.argv[2]))
    cards, run = 0, 0
    for x in range(width):
        white = all(v >= 250 for v in line[x * channels:x * channels + 3])
        run = run + 1 if white else 0
        if run == 800:
            cards += 1
    print(width, height, cards)


if __name__ == "__main__":
    main()
