#!/usr/bin/python3
"""Finds the program's window and a box over it on two screenshots.

Usage: screen_boxes.py BEFORE.ppm WITH_BOX.ppm TOP
BEFORE shows the window alone, active, on a plain background; WITH_BOX the
same with a box open. Rows above TOP (a shell's panel) are left out. The
window is what differs from the background colour; its caption bar's colour,
taken there, is on the box's caption bar once the box is the active window.
Prints "window X Y W H", "box X Y W" and "offset DX DY": the box's
horizontal centre less the window's, and the box's top less the window's.
"""
import sys


def read_ppm(path):
    with open(path, "rb") as image:
        data = image.read()
    fields = []
    position = 0
    while len(fields) < 4:
        while data[position:position + 1].isspace():
            position += 1
        if data[position:position + 1] == b"#":
            position = data.index(b"\n", position)
            continue
        end = position
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[position:end])
        position = end
    if fields[0] != b"P6" or fields[3] != b"255":
        raise SystemExit(path + ": not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    pixels = data[position + 1:]
    return width, height, lambda x, y: pixels[3 * (y * width + x):3 * (y * width + x) + 3]


def bounds(width, height, top, pixel, wanted, row_least=1):
    """The bounding box of the rows with at least row_least wanted pixels."""
    xs, ys = [], []
    for y in range(top, height):
        row = [x for x in range(width) if wanted(pixel(x, y))]
        if len(row) >= row_least:
            xs += row
            ys.append(y)
    if not xs:
        return None
    return min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1


def main():
    top = int(sys.argv[3])
    width, height, before = read_ppm(sys.argv[1])
    _, _, with_box = read_ppm(sys.argv[2])
    background = before(width - 1, height - 1)
    window = bounds(width, height, top, before, lambda colour: colour != background)
    if window is None:
        raise SystemExit("no window on " + sys.argv[1])
    wx, wy, ww, wh = window
    caption = before(wx + ww * 3 // 4, wy + 4)
    if with_box(wx + ww * 3 // 4, wy + 4) == caption:
        raise SystemExit("the window's caption bar is still the active one on " + sys.argv[2])
    # A caption bar's rows, not the window's lines that may share its colour.
    box = bounds(width, height, top, with_box, lambda colour: colour == caption, 200)
    if box is None:
        raise SystemExit("no active caption bar on " + sys.argv[2])
    bx, by, bw, _ = box
    print("window", wx, wy, ww, wh)
    print("box", bx, by, bw)
    print("offset", (2 * bx + bw - 2 * wx - ww) // 2, by - wy)


if __name__ == "__main__":
    main()
