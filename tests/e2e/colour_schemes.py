# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Whether the texts and frames of both windows stand out from their fixed grounds in screenshots.

Usage: colour_schemes.py COUNTDOWN.png TIPS.png TILE.jpg. Prints the contrasts; exits non-zero
with a FAIL line where one is too low. Contrasts are WCAG 2's."""
import subprocess
import sys


def pixels(path):
    """Width, height and rows of (r, g, b) of a picture, through ImageMagick."""
    size = subprocess.run(["identify", "-format", "%w %h", path], check=True,
                          capture_output=True, text=True).stdout
    width, height = map(int, size.split())
    data = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True,
                          capture_output=True).stdout
    rows = [[tuple(data[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)]
            for y in range(height)]
    return width, height, rows


def luminance(rgb):
    def channel(v):
        v /= 255
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = rgb
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b)


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def main():
    _, _, countdown = pixels(sys.argv[1])
    _, _, tips = pixels(sys.argv[2])
    tile_w, tile_h, tile = pixels(sys.argv[3])
    # The tiles' ground: the median pixel of the tile by brightness.
    ordered = sorted((p for row in tile for p in row), key=luminance)
    ground = ordered[len(ordered) // 2]
    strip = countdown[0][63]  # the window's background between two columns of tiles

    def under(x, y):
        """What the tiles show at a point of the countdown window: 2 rows of 7, a column every
        64 pixels, a row every 96; the upper row lies over the lower one in the outer columns."""
        column, tx = divmod(x, 64)
        if tx >= tile_w:
            return strip
        if y < 96 or (y == 96 and column in (0, 6)):
            return tile[y][tx]
        return tile[y - 96][tx]

    def drawn_over_tiles(points):
        """Contrast with the ground of the pixels drawn over the tiles (those that differ from
        them): the 90th percentile, and how many there are."""
        found = sorted(contrast(countdown[y][x], ground) for x, y in points
                       if max(abs(a - b) for a, b in zip(countdown[y][x], under(x, y))) > 48)
        return (found[int(len(found) * 0.9)] if found else 1.0), len(found)

    # The caption, Label1: 64, 128, 320 x 46; large bold text, 3:1.
    caption, count = drawn_over_tiles([(x, y) for x in range(64, 384) for y in range(128, 174)])
    print(f"caption: {caption:.2f}:1 over {count} pixels")
    if count < 200 or caption < 3:
        fail(f"the caption does not stand out from the tiles: {caption:.2f}:1 over {count} pixels")
    # The frames, Label2 to Label6: their outlines, 3:1.
    for name, (left, top, width, height) in {"Label2": (27, 63, 81, 41), "Label3": (158, 63, 57, 41),
                                             "Label4": (226, 63, 57, 41), "Label5": (295, 63, 57, 41),
                                             "Label6": (371, 63, 33, 41)}.items():
        ring = [(x, y) for x in range(left, left + width) for y in (top, top + height - 1)]
        ring += [(x, y) for y in range(top, top + height) for x in (left, left + width - 1)]
        line, count = drawn_over_tiles(ring)
        print(f"{name}: {line:.2f}:1 over {count} pixels")
        if count < len(ring) // 4 or line < 3:
            fail(f"the frame {name} vanishes on the tiles: {line:.2f}:1 over {count} pixels")

    # On the white panel: the darkest pixel of the heading and of the tip, 4.5:1. The panel's
    # inner area starts at 9, 9; the heading at 40, 8 in it, 201 x 25; the tip at 16, 56, 217 x 109.
    white = (255, 255, 255)
    for name, (left, top, width, height) in {"heading": (49, 17, 201, 25),
                                             "tip": (25, 65, 217, 109)}.items():
        darkest = max(contrast(tips[y][x], white) for x in range(left, left + width)
                      for y in range(top, top + height))
        print(f"{name}: {darkest:.2f}:1 on white")
        if darkest < 4.5:
            fail(f"the {name} is not readable on the white panel: {darkest:.2f}:1")


main()
