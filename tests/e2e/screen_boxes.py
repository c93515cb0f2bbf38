#!/usr/bin/python3
"""Finds the program's window and a box over it on two screenshots.

Usage: screen_boxes.py BEFORE.ppm WITH_BOX.ppm TOP
BEFORE shows the window alone and active; WITH_BOX the same with a box open.
Rows above TOP (a shell's panel) are left out. The window is where its own
light background colour is, with its caption bar on top; that bar's colour
is the box's caption bar's once the box is the active window.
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
    # The window's own background: the commonest light colour on the screen,
    # whatever the desktop's wallpaper.
    counts = {}
    for y in range(top, height, 2):
        for x in range(0, width, 2):
            colour = before(x, y)
            if min(colour) >= 0xc0:
                counts[colour] = counts.get(colour, 0) + 1
    if not counts:
        raise SystemExit("no window on " + sys.argv[1])
    face = max(counts, key=counts.get)
    area = bounds(width, height, top, before, lambda colour: colour == face, 100)
    if area is None:
        raise SystemExit("no window on " + sys.argv[1])
    wx, below_caption, ww, area_height = area
    # The caption bar sits on top of that face, in a colour of its own.
    probe = wx + ww * 3 // 4
    caption = before(probe, below_caption - 1)
    wy = below_caption - 1
    while wy > top and before(probe, wy - 1) == caption:
        wy -= 1
    wh = below_caption + area_height - wy
    # The open box is the active window: its caption bar has that colour,
    # below the window's own caption bar (which may keep it too).
    box = bounds(width, height, below_caption, with_box, lambda colour: colour == caption, 200)
    if box is None:
        raise SystemExit("no caption bar of a box on " + sys.argv[2])
    bx, by, bw, _ = box
    print("window", wx, wy, ww, wh)
    print("box", bx, by, bw)
    print("offset", (2 * bx + bw - 2 * wx - ww) // 2, by - wy)


if __name__ == "__main__":
    main()
