"""The six screens that lie over the board. The board view draws the game's
own texts over some of them in black, at fixed places; those places get
light panels here, and the title screen leaves room for the button column
and the vote button."""

import math
import random

import cairo

import atoms
import widgets
from paint import (BOND_COLOURS, GOLD, INK, NIGHT_BOTTOM, NIGHT_TOP, PAPER, SQUARE, TEAL,
                   TITLE_FONT, UI_FONT, darker, glow, lighter, outlined_text, plain_text,
                   rounded_rect, set_font, star, surface, wrap)

WIDTH, HEIGHT = 10 * SQUARE, 9 * SQUARE

# Where the main window puts its buttons, in the board's pixels: the column is
# centred on the window's first width (550), the board lies at (18, 18), and
# each button is as large as its picture.
BUTTON_COLUMN_CENTRE = 550 // 2 - 18
BUTTON_COLUMN_TOP = 175 - 18
BUTTON_COLUMN_BOTTOM = BUTTON_COLUMN_TOP + 5 * widgets.MENU_BUTTON_HEIGHT + 4 * 10
PALE = (0.86, 0.94, 1.0)


def night(ctx, alpha=1.0):
    sky = cairo.LinearGradient(0, 0, 0, HEIGHT)
    sky.add_color_stop_rgba(0, *NIGHT_TOP, alpha)
    sky.add_color_stop_rgba(1, *NIGHT_BOTTOM, alpha)
    ctx.set_source(sky)
    ctx.paint()


def lattice(ctx, alpha=0.07, seed=7):
    """A faint honeycomb of bonds with a few lit atoms: the game's backdrop."""
    side = 26
    dx, dy = side * math.sqrt(3), side * 1.5
    ctx.set_line_width(1.2)
    ctx.set_source_rgba(*TEAL, alpha)
    nodes = []
    for row in range(-1, int(HEIGHT / dy) + 2):
        for col in range(-1, int(WIDTH / dx) + 2):
            cx = col * dx + (dx / 2 if row % 2 else 0)
            cy = row * dy
            for k in range(6):
                a0, a1 = math.radians(60 * k + 30), math.radians(60 * k + 90)
                ctx.move_to(cx + side * math.cos(a0), cy + side * math.sin(a0))
                ctx.line_to(cx + side * math.cos(a1), cy + side * math.sin(a1))
                nodes.append((cx + side * math.cos(a0), cy + side * math.sin(a0)))
    ctx.stroke()
    rng = random.Random(seed)
    for x, y in rng.sample(nodes, 28):
        colour = BOND_COLOURS[rng.randint(1, 4)]
        glow(ctx, x, y, 0, 9, lighter(colour, 0.3), alpha * 4)
        ctx.arc(x, y, 2.2, 0, 2 * math.pi)
        ctx.set_source_rgba(*lighter(colour, 0.5), min(1.0, alpha * 8))
        ctx.fill()


def veil(ctx, alpha):
    """Darkens the board below while leaving it faintly in view."""
    night(ctx, alpha)
    vignette = cairo.RadialGradient(WIDTH / 2, HEIGHT / 2, HEIGHT * 0.3,
                                    WIDTH / 2, HEIGHT / 2, HEIGHT * 0.85)
    vignette.add_color_stop_rgba(0, 0, 0, 0, 0)
    vignette.add_color_stop_rgba(1, 0, 0, 0, 0.35)
    ctx.set_source(vignette)
    ctx.paint()


def banner(ctx, text, cy, size, top, bottom, face=TITLE_FONT):
    set_font(ctx, face, size)
    ext = ctx.text_extents(text)
    glow(ctx, WIDTH / 2, cy, 0, ext.width * 0.55, lighter(top, 0.2), 0.18)
    fill = cairo.LinearGradient(0, cy - ext.height / 2, 0, cy + ext.height / 2)
    fill.add_color_stop_rgb(0, *lighter(top, 0.6))
    fill.add_color_stop_rgb(0.5, *top)
    fill.add_color_stop_rgb(1, *bottom)
    outlined_text(ctx, text, WIDTH / 2 + 2, cy + 3, (0, 0, 0, 0.45), (0, 0, 0, 0.45), 7,
                  centre=True, middle=True)
    outlined_text(ctx, text, WIDTH / 2, cy, None, (0.02, 0.04, 0.10), 6, centre=True,
                  middle=True, fill_pattern=fill)
    return ext


def paper_panel(ctx, x, y, w, h, radius=16):
    """A light card for the texts the game draws in black."""
    for spread, alpha in ((10, 0.10), (6, 0.14), (3, 0.2)):
        rounded_rect(ctx, x - spread + 2, y - spread + 5, w + 2 * spread, h + 2 * spread,
                     radius + spread)
        ctx.set_source_rgba(0, 0, 0, alpha)
        ctx.fill()
    rounded_rect(ctx, x, y, w, h, radius)
    card = cairo.LinearGradient(0, y, 0, y + h)
    card.add_color_stop_rgb(0, *lighter(PAPER, 0.5))
    card.add_color_stop_rgb(1, *PAPER)
    ctx.set_source(card)
    ctx.fill_preserve()
    ctx.set_line_width(3)
    ctx.set_source_rgb(*darker(TEAL, 0.25))
    ctx.stroke()
    rounded_rect(ctx, x + 5, y + 5, w - 10, h - 10, radius - 4)
    ctx.set_line_width(1)
    ctx.set_source_rgba(*TEAL, 0.45)
    ctx.stroke()


def glass_panel(ctx, x, y, w, h, radius=18):
    rounded_rect(ctx, x, y, w, h, radius)
    ctx.set_source_rgba(1, 1, 1, 0.07)
    ctx.fill_preserve()
    ctx.set_line_width(1.5)
    ctx.set_source_rgba(*TEAL, 0.55)
    ctx.stroke()


def bond(ctx, p, q):
    """A bond as the board paints it: five strokes, darkest and widest first."""
    ctx.set_line_cap(cairo.LINE_CAP_BUTT)
    for grey, width in ((108, 13), (137, 9), (172, 7), (187, 5), (212, 3)):
        ctx.set_source_rgb(grey / 255, grey / 255, grey / 255)
        ctx.set_line_width(width)
        ctx.move_to(*p)
        ctx.line_to(*q)
        ctx.stroke()


def molecule(ctx, x0, y0, step, pieces, bonds):
    centre = {k: (x0 + c * step + step / 2, y0 + r * step + step / 2)
              for k, (c, r, _) in pieces.items()}
    for a, b in bonds:
        bond(ctx, centre[a], centre[b])
    for k, (c, r, count) in pieces.items():
        atoms.draw_bond_atom(ctx, count, False, x0 + c * step, y0 + r * step, step)


def title():
    image, ctx = surface(WIDTH, HEIGHT)
    night(ctx)
    lattice(ctx)
    # The logo, with an orbit round it.
    ctx.save()
    ctx.translate(WIDTH / 2, 78)
    ctx.rotate(math.radians(-8))
    ctx.scale(215, 40)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_line_width(2)
    ctx.set_source_rgba(*TEAL, 0.55)
    ctx.stroke()
    banner(ctx, "Quorvale", 78, 84, (0.55, 0.95, 1.0), (0.10, 0.55, 0.85))
    electron_x = WIDTH / 2 + 215 * math.cos(math.radians(-35))
    electron_y = 78 + 40 * math.sin(math.radians(-35))
    ex = WIDTH / 2 + (electron_x - WIDTH / 2) * math.cos(math.radians(-8)) - \
        (electron_y - 78) * math.sin(math.radians(-8))
    ey = 78 + (electron_x - WIDTH / 2) * math.sin(math.radians(-8)) + \
        (electron_y - 78) * math.cos(math.radians(-8))
    glow(ctx, ex, ey, 0, 16, (0.6, 1.0, 1.0), 0.8)
    atoms.sphere(ctx, ex, ey, 6, (0.7, 0.95, 1.0))
    set_font(ctx, UI_FONT, 15)
    plain_text(ctx, "Bond the atoms.  Build the molecules.", WIDTH / 2, 140, PALE, centre=True)

    column_width = 262
    glass_panel(ctx, BUTTON_COLUMN_CENTRE - column_width / 2, BUTTON_COLUMN_TOP - 14,
                column_width, BUTTON_COLUMN_BOTTOM - BUTTON_COLUMN_TOP + 28)

    # A finished molecule beside the menu: every bond filled.
    pieces = {"a": (0, 0, 1), "b": (1, 0, 3), "c": (2, 0, 2), "d": (0, 1, 1),
              "e": (1, 1, 4), "f": (2, 1, 2), "g": (1, 2, 1)}
    bonds = [("a", "b"), ("b", "c"), ("b", "e"), ("c", "f"), ("d", "e"), ("e", "f"), ("e", "g")]
    glow(ctx, 500, 290, 0, 120, TEAL, 0.12)
    molecule(ctx, 414, 200, 58, pieces, bonds)

    set_font(ctx, UI_FONT, 11)
    plain_text(ctx, "v1.02", 14, HEIGHT - 14, (*PALE, 0.5))
    return image


def overlay_screen(heading, top, bottom, veil_alpha, size=62):
    image, ctx = surface(WIDTH, HEIGHT)
    veil(ctx, veil_alpha)
    banner(ctx, heading, 100, size, top, bottom)
    return image, ctx


def hint(ctx, lines, y, size=15, cx=WIDTH / 2):
    set_font(ctx, UI_FONT, size)
    for line in lines:
        plain_text(ctx, line, cx, y, PALE, centre=True)
        y += size * 1.6


def game_over():
    image, ctx = overlay_screen("Game over", (1.0, 0.55, 0.35), (0.80, 0.12, 0.18), 0.72)
    # Three statistics lines, centred, from y = 194 in a 24-point font.
    paper_panel(ctx, 36, 178, WIDTH - 72, 152)
    hint(ctx, ["Esc or Main menu takes you back to the title screen."], 372)
    return image


def game_paused():
    image, ctx = surface(WIDTH, HEIGHT)
    # Opaque: the board cannot be studied during the pause.
    veil(ctx, 1.0)
    lattice(ctx, 0.05, 11)
    cx, cy = WIDTH / 2, 200
    glow(ctx, cx, cy, 40, 110, TEAL, 0.35)
    ctx.arc(cx, cy, 62, 0, 2 * math.pi)
    ring = cairo.LinearGradient(0, cy - 62, 0, cy + 62)
    ring.add_color_stop_rgb(0, 0.25, 0.85, 0.95)
    ring.add_color_stop_rgb(1, 0.05, 0.35, 0.55)
    ctx.set_source(ring)
    ctx.fill()
    ctx.arc(cx, cy, 54, 0, 2 * math.pi)
    ctx.set_source_rgb(*NIGHT_TOP)
    ctx.fill()
    for dx in (-22, 8):
        rounded_rect(ctx, cx + dx, cy - 28, 14, 56, 4)
        ctx.set_source_rgb(0.85, 0.97, 1.0)
        ctx.fill()
    banner(ctx, "Paused", 318, 58, (0.55, 0.95, 1.0), (0.10, 0.55, 0.85))
    hint(ctx, ["Press P or Tab to play on.", "Esc ends the game."], 380, 16)
    return image


def level_completed():
    image, ctx = overlay_screen("Level complete!", (1.0, 0.90, 0.45), (0.95, 0.55, 0.05), 0.72,
                                52)
    for sx, size in ((48, 15), (WIDTH - 48, 15), (76, 8), (WIDTH - 76, 8)):
        ctx.set_source_rgb(*GOLD)
        star(ctx, sx, 100 + (10 if size < 10 else 0), size, size * 0.45)
        ctx.fill()
    # Bonus, penalty and total at x = 177 from y = 170 in a 24-point font.
    # A four-digit penalty ends near x = 585.
    left, right = 146, WIDTH - 4
    paper_panel(ctx, left, 154, right - left, 152)
    for y, colour in ((186, BOND_COLOURS[3]), (229, BOND_COLOURS[1]), (272, BOND_COLOURS[4])):
        atoms.sphere(ctx, 162, y, 6, colour)
    hint(ctx, ["Click the board to start the next level."], 352, 17, (left + right) / 2)
    return image


HELP_RULES = [
    "Atoms drop into the test tube. Click a square of the board to place the "
    "atom at the bottom of the tube there; an atom already on it goes back to "
    "the tube.",
    "The number on an atom is how many bonds it makes. A new atom bonds to its "
    "neighbours above, below, left and right that have a free bond. Red walls "
    "block bonds.",
    "With more neighbours than free bonds, the offered bond moves from one to "
    "the next: click the neighbour you want, or elsewhere to take the one "
    "offered.",
    "A group with every bond filled is a molecule: it leaves the board and "
    "scores. Molecules of the level's minimum size count towards its goal.",
    "An atom due while the tube is full costs a life, one of the small tubes "
    "beside it. With no life left, the game is over.",
]

HELP_SPECIALS = [
    (lambda c, x, y, s: (atoms.draw_bond_atom(c, 2, False, x, y, s),
                         atoms.draw_bonus_overlay(c, 3, x, y, s)),
     "Bonus: multiplies its molecule's points by 2, 3 or 4."),
    (lambda c, x, y, s: atoms.draw_heavy_atom(c, 3, False, x, y, s),
     "Heavy: no other atom can take its place."),
    (lambda c, x, y, s: atoms.draw_mystery_atom(c, x, y, s),
     "Mystery: its number of bonds stays hidden."),
    (lambda c, x, y, s: atoms.draw_radioactive_atom(c, x, y, s),
     "Radioactive: removes its whole group, for no points."),
    (lambda c, x, y, s: (atoms.draw_bond_atom(c, 1, False, x, y, s),
                         atoms.draw_speedup_overlay(c, x, y, s)),
     "Speed-up: atoms drop faster while it is on the board."),
    (lambda c, x, y, s: (atoms.draw_bond_atom(c, 4, False, x, y, s),
                         atoms.draw_pause_overlay(c, x, y, s)),
     "Pause: when it leaves, new atoms wait four seconds."),
    (lambda c, x, y, s: (atoms.draw_bond_atom(c, 3, False, x, y, s),
                         atoms.draw_clear_board_overlay(c, x, y, s)),
     "Clear board: its molecule clears the board and the tube."),
    (lambda c, x, y, s: atoms.draw_morph_atom(c, x, y, s),
     "Morph: takes as many bonds as it forms."),
    (lambda c, x, y, s: atoms.draw_block(c, x, y, s),
     "Block: sits on the board; nothing bonds to it."),
]

HELP_KEYS = [("P / Tab", "pause"), ("Space", "drop an atom now"), ("M", "music on or off"),
             ("T", "reticle on or off"), ("Esc", "end the game")]


def section_heading(ctx, text, x, y):
    set_font(ctx, TITLE_FONT, 19)
    outlined_text(ctx, text, x, y, GOLD, (0.02, 0.04, 0.10), 3)


def help_screen():
    image, ctx = surface(WIDTH, HEIGHT)
    night(ctx)
    lattice(ctx, 0.045, 3)
    banner(ctx, "How to play", 32, 36, (0.55, 0.95, 1.0), (0.10, 0.55, 0.85))

    top, bottom = 58, 424
    left, column = 18, 270
    glass_panel(ctx, left - 8, top, column + 16, bottom - top, 12)
    section_heading(ctx, "The game", left, top + 24)
    set_font(ctx, UI_FONT, 12.5, bold=False)
    y = top + 44
    for paragraph in HELP_RULES:
        for line in wrap(ctx, paragraph, column):
            plain_text(ctx, line, left, y, PALE)
            y += 15.5
        y += 5
    right = 312
    glass_panel(ctx, right - 8, top, WIDTH - right - 2, bottom - top, 12)
    section_heading(ctx, "Special atoms", right, top + 24)
    y = top + 36
    for draw, text in HELP_SPECIALS:
        draw(ctx, right - 2, y, 36)
        set_font(ctx, UI_FONT, 12, bold=False)
        lines = wrap(ctx, text, WIDTH - right - 56)
        ty = y + 18 - (len(lines) - 1) * 7.5 + 4
        for line in lines:
            plain_text(ctx, line, right + 40, ty, PALE)
            ty += 15
        y += 36.5

    # The keys, clear of the main-menu button in the bottom-right corner.
    glass_panel(ctx, left - 8, 434, 404, 96, 12)
    section_heading(ctx, "Keys during a game", left, 457)
    y = 480
    for i, (key, meaning) in enumerate(HELP_KEYS):
        x = left + (i % 2) * 196
        row_y = y + (i // 2) * 20
        set_font(ctx, UI_FONT, 12)
        rounded_rect(ctx, x, row_y - 12.5, 58, 17, 4)
        ctx.set_source_rgba(1, 1, 1, 0.14)
        ctx.fill()
        plain_text(ctx, key, x + 29, row_y + 1, GOLD, centre=True)
        set_font(ctx, UI_FONT, 12, bold=False)
        plain_text(ctx, meaning, x + 65, row_y + 1, PALE)

    # Open and filled atoms, above the main-menu button.
    glass_panel(ctx, 422, 434, WIDTH - 430, 58, 12)
    set_font(ctx, UI_FONT, 12, bold=False)
    for row, (filled, caption) in enumerate(((False, "free bonds"), (True, "all bonds filled"))):
        atoms.draw_bond_atom(ctx, 3, filled, 426, 436 + row * 27, 28)
        plain_text(ctx, caption, 456, 454 + row * 27, PALE)
    return image


def high_scores():
    image, ctx = surface(WIDTH, HEIGHT)
    night(ctx)
    lattice(ctx, 0.05, 5)
    banner(ctx, "High scores", 38, 42, (1.0, 0.90, 0.45), (0.95, 0.55, 0.05))
    for sx in (140, WIDTH - 140):
        ctx.set_source_rgb(*GOLD)
        star(ctx, sx, 38, 13, 6)
        ctx.fill()
    # Both tables are drawn by the game from y = 80 to about y = 500, names at
    # x = 35 and dates ending near x = 520.
    paper_panel(ctx, 14, 70, WIDTH - 28, 432, 14)
    ctx.set_source_rgba(*TEAL, 0.10)
    for first in (143, 355):
        for k in range(0, 5, 2):
            ctx.rectangle(24, first + k * 29 - 2, WIDTH - 48, 29)
        ctx.fill()
    ctx.set_line_width(1.5)
    ctx.set_source_rgba(*darker(TEAL, 0.3), 0.5)
    ctx.move_to(40, 290.5)
    ctx.line_to(WIDTH - 40, 290.5)
    ctx.stroke()
    return image


# The six screens by file name, in the order they are written.
SCREENS = {
    "title.png": title,
    "game_over.png": game_over,
    "game_paused.png": game_paused,
    "level_completed.png": level_completed,
    "help.png": help_screen,
    "high_scores.png": high_scores,
}


def all_screens():
    for name, draw in SCREENS.items():
        yield name, draw()
