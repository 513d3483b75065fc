#!/usr/bin/env python3
"""Counts the coloured pixels in the left part of a window dump (xwd, TrueColor).

Usage: xwd -silent -id WINDOW | coloured_pixels.py FRACTION
Prints "<pixels> <distinct colours>" for the pixels left of FRACTION of the width
whose channels differ by more than 60 levels. The scene panel takes the left of a
visualization window, and the widgets there are grey: lit, coloured solids show as
thousands of such pixels in many shades; a panel that OpenGL did not draw has none.
"""
import struct
import sys

data = sys.stdin.buffer.read()
fields = struct.unpack(">25I", data[:100])
header_size, width, height = fields[0], fields[4], fields[5]
byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
red_mask, green_mask, blue_mask = fields[14], fields[15], fields[16]
colour_count = fields[19]
if bits_per_pixel != 32:
    sys.exit(f"unexpected {bits_per_pixel} bits per pixel")
pixels = data[header_size + 12 * colour_count:]
order = "<" if byte_order == 0 else ">"


def channel(value, mask):
    shift = (mask & -mask).bit_length() - 1
    return (value & mask) >> shift


right = int(width * float(sys.argv[1]))
count = 0
shades = set()
for y in range(height):
    row = pixels[y * bytes_per_line: y * bytes_per_line + 4 * right]
    for (value,) in struct.iter_unpack(order + "I", row):
        r, g, b = channel(value, red_mask), channel(value, green_mask), channel(value, blue_mask)
        if max(r, g, b) - min(r, g, b) > 60:
            count += 1
            shades.add((r, g, b))
print(count, len(shades))
