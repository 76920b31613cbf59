#!/usr/bin/python3
"""Prints the size of a PNG screenshot of the app and how many cards one of its rows crosses.

usage: card-columns.py FILE Y

Y is a row of the picture (origin top). A card is a run of at least 800 white pixels (the cards'
surface) on that row. Reads the 8-bit, non-interlaced RGB and RGBA pictures the app writes, with
the standard library only, and decodes no further than row Y.
"""
import importlib.util
import pathlib
import sys


def read_png(path, last_row):
    """mean-colour.py's reader, its sibling here."""
    spec = importlib.util.spec_from_file_location("mean_colour", pathlib.Path(__file__).with_name("mean-colour.py"))
    reader = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(reader)
    return reader.read_png(path, last_row)


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    wanted = int(sys.argv[2])
    width, height, channels, rows = read_png(sys.argv[1], wanted)
    line = rows[wanted]
    cards, run = 0, 0
    for x in range(width):
        white = all(v >= 250 for v in line[x * channels:x * channels + 3])
        run = run + 1 if white else 0
        if run == 800:
            cards += 1
    print(width, height, cards)


if __name__ == "__main__":
    main()
