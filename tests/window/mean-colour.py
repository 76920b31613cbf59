#!/usr/bin/python3
"""Prints the mean red, green and blue of a rectangle of a PNG screenshot of the app.

usage: mean-colour.py FILE X Y WIDTH HEIGHT

The rectangle is on the 1080-wide logical screen, origin top-left; a denser screenshot is
scaled to it. Reads the 8-bit, non-interlaced RGB and RGBA pictures the app writes, with the
standard library only.
"""
import struct
import sys
import zlib


def read_png(path, last_row=None):
    """Width, height, channels and the rows, decoded down to `last_row` (default: all of them)."""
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
    stride = width * channels
    if last_row is None:
        last_row = height - 1
    if last_row >= height:
        raise SystemExit(f"{path}: row {last_row} lies below the picture's {height}")
    raw = zlib.decompressobj().decompress(idat, (last_row + 1) * (stride + 1))
    rows, previous = [], bytearray(stride)
    for y in range(last_row + 1):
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
        rows.append(line)
        previous = line
    return width, height, channels, rows


def main():
    if len(sys.argv) != 6:
        raise SystemExit(__doc__)
    width, height, channels, rows = read_png(sys.argv[1])
    scale = width / 1080
    x, y, w, h = (float(v) * scale for v in sys.argv[2:])
    total, count = [0, 0, 0], 0
    for row in range(int(y), min(height, int(y + h))):
        for column in range(int(x), min(width, int(x + w))):
            pixel = rows[row][column * channels:column * channels + 3]
            for c in range(3):
                total[c] += pixel[c]
            count += 1
    if count == 0:
        raise SystemExit("the rectangle lies outside the picture")
    print(" ".join(str(round(t / count)) for t in total))


if __name__ == "__main__":
    main()
