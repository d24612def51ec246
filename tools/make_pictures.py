#!/usr/bin/python3
"""Draws every picture Quorvale loads and writes them into resources/.

    /usr/bin/python3 tools/make_pictures.py [output folder]

Needs python3-cairo and the fonts-dejavu-core and fonts-urw-base35 packages.
The output is the same on every run, so the committed pictures can be
checked against a fresh run."""

import os
import sys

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
        image.write_to_png(os.path.join(folder, name))
        print(name, image.get_width(), "x", image.get_height())


if __name__ == "__main__":
    main()
