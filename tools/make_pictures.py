#!/usr/bin/python3
"""Draws every picture Quorvale loads and writes them into resources/.

    /usr/bin/python3 tools/make_pictures.py [output folder]

Needs python3-cairo and the fonts-dejavu-core and fonts-urw-base35 packages.
The output is the same on every run, so the committed pictures can be
checked against a fresh run."""

import os
import struct
import sys
import zlib

sys.dont_write_bytecode = True

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "pictures"))

import atoms  # noqa: E402
import screens  # noqa: E402
import widgets  # noqa: E402
from paint import SQUARE, surface  # noqa: E402


def single(draw):
    image, ctx = surface(SQUARE, SQUARE)
    draw(ctx)
    return image


def strip(draw_one):
    image, ctx = surface(4 * SQUARE, SQUARE)
    for bonds in (1, 2, 3, 4):
        draw_one(ctx, bonds, (bonds - 1) * SQUARE)
    return image


def unpremultiplied(alpha):
    """cairo's own rounding when it writes a translucent pixel to PNG."""
    # Premultiplied, a colour value never exceeds its alpha; the rest of the
    # table is never read.
    return bytes(min(255, (value * 255 + alpha // 2) // alpha) if alpha else 0
                 for value in range(256))


UNPREMULTIPLY = [unpremultiplied(alpha) for alpha in range(256)]


def write_unfiltered_png(image, path):
    """Writes the same pixels as cairo's write_to_png, with every row stored
    under the filter "none": such a picture costs the game less to decode at
    start-up, where the six screens are most of what it reads."""
    image.flush()
    width, height, stride = image.get_width(), image.get_height(), image.get_stride()
    data = bytes(image.get_data())
    # cairo keeps each pixel as one native-endian 32-bit word: A, R, G, B
    # from the most significant byte.
    b, g, r, a = (0, 1, 2, 3) if sys.byteorder == "little" else (3, 2, 1, 0)
    opaque = all(data[y * stride + a:y * stride + 4 * width:4].count(255) == width
                 for y in range(height))
    raw = bytearray()
    for y in range(height):
        row = data[y * stride:y * stride + 4 * width]
        raw.append(0)
        if opaque:
            pixels = bytearray(3 * width)
            pixels[0::3], pixels[1::3], pixels[2::3] = row[r::4], row[g::4], row[b::4]
        else:
            pixels = bytearray(4 * width)
            for x in range(width):
                alpha = row[4 * x + a]
                table = UNPREMULTIPLY[alpha]
                pixels[4 * x:4 * x + 4] = bytes((table[row[4 * x + r]], table[row[4 * x + g]],
                                                 table[row[4 * x + b]], alpha))
        raw += pixels

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff))

    header = struct.pack(">IIBBBBB", width, height, 8, 2 if opaque else 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                  + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def pictures():
    yield "atoms.png", strip(lambda c, b, x: atoms.draw_bond_atom(c, b, False, x))
    yield "atoms_full.png", strip(lambda c, b, x: atoms.draw_bond_atom(c, b, True, x))
    yield "atoms_imm.png", strip(lambda c, b, x: atoms.draw_heavy_atom(c, b, False, x))
    yield "atoms_imm_full.png", strip(lambda c, b, x: atoms.draw_heavy_atom(c, b, True, x))
    yield "mystery_atom.png", single(atoms.draw_mystery_atom)
    yield "radioactive_atom.png", single(atoms.draw_radioactive_atom)
    yield "speedup_atom.png", single(atoms.draw_speedup_overlay)
    yield "pause_tube_atom.png", single(atoms.draw_pause_overlay)
    yield "clear_board_atom.png", single(atoms.draw_clear_board_overlay)
    yield "morph_atom.png", single(atoms.draw_morph_atom)
    for multiplier in (2, 3, 4):
        yield "x%d_bonus.png" % multiplier, single(
            lambda c, m=multiplier: atoms.draw_bonus_overlay(c, m))
    yield "atom_block.png", single(atoms.draw_block)
    yield "reticle.png", single(atoms.draw_reticle)
    yield "test_tube.png", widgets.test_tube()
    yield "test_tube-sm.png", widgets.small_test_tube()
    yield from screens.all_screens()
    yield from widgets.all_buttons()


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources")
    os.makedirs(folder, exist_ok=True)
    for name, image in pictures():
        if name in screens.SCREENS:
            write_unfiltered_png(image, os.path.join(folder, name))
        else:
            image.write_to_png(os.path.join(folder, name))
        print(name, image.get_width(), "x", image.get_height())


if __name__ == "__main__":
    main()
