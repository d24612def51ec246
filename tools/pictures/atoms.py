"""The pictures of the board's pieces: atoms by bond count (open, filled,
heavy), the special atoms, their overlays, the block and the reticle. Each is
drawn in a 60 x 60 square; draw functions take the square's top-left corner
and size so that the help screen can show them smaller.

The tube beside the board shows the same pictures under its glass, whose
inside is a round-bottomed column a little narrower than a square. So every
atom and every overlay, glow and shadow included, stays within REACH of the
square's centre; the square's corners are left to the reticle."""

import math
import random

import cairo

from paint import (BOND_COLOURS, SQUARE, UI_FONT, darker, glow, greyed, lighter,
                   lightning, outlined_text, rounded_rect, set_font, soft_shadow,
                   sphere, sphere_body, sphere_gloss, star)

CENTRE = SQUARE / 2
REACH = 24
RADIUS = 19
HEAVY_RADIUS = 15.5
MYSTERY = (0.56, 0.27, 0.82)
RADIOACTIVE = (0.99, 0.83, 0.12)


class Square:
    """Draws in the 60-unit space of one square placed at (x, y) with the given size."""

    def __init__(self, ctx, x=0, y=0, size=SQUARE):
        self.ctx, self.x, self.y, self.scale = ctx, x, y, size / SQUARE

    def __enter__(self):
        self.ctx.save()
        self.ctx.translate(self.x, self.y)
        self.ctx.scale(self.scale, self.scale)
        return self.ctx

    def __exit__(self, *exc):
        self.ctx.restore()


def numeral(ctx, text, colour, size=21, alpha=1.0):
    set_font(ctx, UI_FONT, size)
    outlined_text(ctx, text, CENTRE, CENTRE, (1, 1, 1, alpha), (*darker(colour, 0.6), alpha),
                  3.0, centre=True, middle=True)


def halo(ctx, radius, colour, alpha):
    """The glow of an atom with free bonds, fading out at REACH."""
    glow(ctx, CENTRE, CENTRE, radius - 2, REACH, colour, alpha)


def shadow(ctx, radius):
    """A soft shadow cast down and to the right, kept within REACH."""
    soft_shadow(ctx, CENTRE + 0.8, CENTRE + 1.6, radius * 0.96)


def ball(ctx, colour, radius, filled, label, size=21, shine=0.75):
    """An atom's sphere. An atom with free bonds glows in its colour; a filled
    one is matt, greyed and sealed by a white ring, so the two differ at a
    glance even for players who cannot tell the colours apart."""
    if not filled:
        halo(ctx, radius, lighter(colour, 0.2), shine)
    shadow(ctx, radius)
    if filled:
        body = darker(greyed(colour, 0.55), 0.2)
        sphere_body(ctx, CENTRE, CENTRE, radius, body)
        sphere_gloss(ctx, CENTRE, CENTRE, radius, 0.35)
        ctx.set_line_width(2.4)
        ctx.set_source_rgba(1, 1, 1, 0.9)
        ctx.arc(CENTRE, CENTRE, radius - 3.3, 0, 2 * math.pi)
        ctx.stroke()
        ctx.set_line_width(1.2)
        ctx.set_source_rgb(*darker(body, 0.6))
        ctx.arc(CENTRE, CENTRE, radius, 0, 2 * math.pi)
        ctx.stroke()
        numeral(ctx, label, body, size - 2, 0.95)
    else:
        sphere(ctx, CENTRE, CENTRE, radius, colour)
        numeral(ctx, label, colour, size)


def draw_bond_atom(ctx, bonds, filled, x=0, y=0, size=SQUARE):
    with Square(ctx, x, y, size) as c:
        ball(c, BOND_COLOURS[bonds], RADIUS, filled, str(bonds))


def octagon(ctx, r):
    ctx.new_sub_path()
    for k in range(8):
        a = math.radians(22.5 + 45 * k)
        ctx.line_to(CENTRE + r * math.cos(a), CENTRE + r * math.sin(a))
    ctx.close_path()


def steel_plate(ctx):
    """The heavy atom's mount: a bolted steel octagon that holds it down."""
    octagon(ctx, REACH - 1.2)
    plate = cairo.LinearGradient(0, CENTRE - REACH, 0, CENTRE + REACH)
    plate.add_color_stop_rgb(0, 0.70, 0.73, 0.78)
    plate.add_color_stop_rgb(0.5, 0.44, 0.47, 0.53)
    plate.add_color_stop_rgb(1, 0.26, 0.28, 0.33)
    ctx.set_source(plate)
    ctx.fill_preserve()
    ctx.set_line_width(1.5)
    ctx.set_source_rgb(0.13, 0.14, 0.17)
    ctx.stroke()
    octagon(ctx, REACH - 3.4)
    ctx.set_line_width(1.1)
    ctx.set_source_rgba(1, 1, 1, 0.35)
    ctx.stroke()
    for k in range(4):
        a = math.radians(45 + 90 * k)
        bx, by = CENTRE + 18.6 * math.cos(a), CENTRE + 18.6 * math.sin(a)
        sphere(ctx, bx, by, 2.4, (0.74, 0.76, 0.80), (0.2, 0.21, 0.24))


def draw_heavy_atom(ctx, bonds, filled, x=0, y=0, size=SQUARE):
    with Square(ctx, x, y, size) as c:
        steel_plate(c)
        # A faint glow only: over the steel a strong one would look like rust.
        ball(c, BOND_COLOURS[bonds], HEAVY_RADIUS, filled, str(bonds), 18, 0.4)


def draw_mystery_atom(ctx, x=0, y=0, size=SQUARE):
    with Square(ctx, x, y, size) as c:
        halo(c, RADIUS, lighter(MYSTERY, 0.3), 0.7)
        shadow(c, RADIUS)
        sphere(c, CENTRE, CENTRE, RADIUS, MYSTERY)
        numeral(c, "?", MYSTERY, 26)


def draw_radioactive_atom(ctx, x=0, y=0, size=SQUARE):
    with Square(ctx, x, y, size) as c:
        halo(c, RADIUS, (0.75, 1.0, 0.2), 0.8)
        shadow(c, RADIUS)
        sphere_body(c, CENTRE, CENTRE, RADIUS, RADIOACTIVE)
        c.set_source_rgb(0.1, 0.09, 0.06)
        c.arc(CENTRE, CENTRE, 3.1, 0, 2 * math.pi)
        c.fill()
        for centre_angle in (90, 210, 330):
            a0, a1 = math.radians(centre_angle - 30), math.radians(centre_angle + 30)
            c.arc(CENTRE, CENTRE, RADIUS * 0.86, a0, a1)
            c.arc_negative(CENTRE, CENTRE, 5.4, a1, a0)
            c.close_path()
            c.fill()
        sphere_gloss(c, CENTRE, CENTRE, RADIUS, 0.7)
        c.set_line_width(1.2)
        c.set_source_rgb(*darker(RADIOACTIVE, 0.6))
        c.arc(CENTRE, CENTRE, RADIUS, 0, 2 * math.pi)
        c.stroke()


def circular_arrows(ctx, r, width):
    """Two arrows chasing each other round the centre: change."""
    for start in (math.radians(200), math.radians(20)):
        end = start + math.radians(125)
        ctx.new_path()
        ctx.arc(CENTRE, CENTRE, r, start, end)
        ctx.set_line_width(width)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.stroke()
        tip_x, tip_y = CENTRE + r * math.cos(end), CENTRE + r * math.sin(end)
        tangent = end + math.pi / 2
        head = width * 1.6
        ctx.move_to(tip_x + head * 1.3 * math.cos(tangent), tip_y + head * 1.3 * math.sin(tangent))
        ctx.line_to(tip_x + head * math.cos(end), tip_y + head * math.sin(end))
        ctx.line_to(tip_x - head * math.cos(end), tip_y - head * math.sin(end))
        ctx.close_path()
        ctx.fill()


def draw_morph_atom(ctx, x=0, y=0, size=SQUARE):
    with Square(ctx, x, y, size) as c:
        halo(c, RADIUS, (0.85, 0.85, 1.0), 0.8)
        shadow(c, RADIUS)
        c.save()
        c.arc(CENTRE, CENTRE, RADIUS, 0, 2 * math.pi)
        c.clip()
        colours = [BOND_COLOURS[b] for b in (1, 2, 3, 4)] * 2
        for i, colour in enumerate(colours):
            a0 = math.radians(i * 45 - 100)
            c.move_to(CENTRE, CENTRE)
            c.arc(CENTRE, CENTRE, RADIUS + 1, a0, a0 + math.radians(45))
            c.close_path()
            c.set_source_rgb(*lighter(colour, 0.15))
            c.fill()
        shade = cairo.RadialGradient(CENTRE - 7, CENTRE - 8, 2, CENTRE, CENTRE, RADIUS * 1.15)
        shade.add_color_stop_rgba(0, 1, 1, 1, 0.45)
        shade.add_color_stop_rgba(0.55, 0, 0, 0, 0.0)
        shade.add_color_stop_rgba(1, 0, 0, 0, 0.6)
        c.set_source(shade)
        c.paint()
        c.restore()
        sphere_gloss(c, CENTRE, CENTRE, RADIUS, 0.7)
        c.set_line_width(1.2)
        c.set_source_rgb(0.15, 0.15, 0.25)
        c.arc(CENTRE, CENTRE, RADIUS, 0, 2 * math.pi)
        c.stroke()
        c.set_source_rgb(0.12, 0.12, 0.2)
        circular_arrows(c, 9.5, 5.0)
        c.set_source_rgb(1, 1, 1)
        circular_arrows(c, 9.5, 2.7)


def badge(ctx, cx, cy, r, colour):
    """A round token on an atom's shoulder; its white rim and dark edge keep
    it readable over any atom colour and over the white board."""
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source_rgb(0.1, 0.1, 0.14)
    ctx.fill()
    ctx.arc(cx, cy, r - 1.1, 0, 2 * math.pi)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()
    sphere_body(ctx, cx, cy, r - 2.6, colour)
    sphere_gloss(ctx, cx, cy, r - 2.6, 0.5)


# On the atom's upper right shoulder, touching REACH from inside.
BADGE_RADIUS = 8.5
BADGE_ANGLE = math.radians(-40)
BADGE = (CENTRE + (REACH - BADGE_RADIUS) * math.cos(BADGE_ANGLE),
         CENTRE + (REACH - BADGE_RADIUS) * math.sin(BADGE_ANGLE), BADGE_RADIUS)


def draw_speedup_overlay(ctx, x=0, y=0, size=SQUARE):
    with Square(ctx, x, y, size) as c:
        bx, by, br = BADGE
        badge(c, bx, by, br, (0.96, 0.36, 0.08))
        lightning(c, bx, by, br * 0.66)
        c.set_source_rgb(1, 1, 1)
        c.fill_preserve()
        c.set_line_width(0.7)
        c.set_source_rgb(0.45, 0.1, 0.0)
        c.stroke()


def draw_pause_overlay(ctx, x=0, y=0, size=SQUARE):
    with Square(ctx, x, y, size) as c:
        bx, by, br = BADGE
        badge(c, bx, by, br, (0.08, 0.58, 0.70))
        for dx in (-3.0, 0.9):
            rounded_rect(c, bx + dx, by - 4.4, 2.3, 8.8, 0.9)
            c.set_source_rgb(1, 1, 1)
            c.fill_preserve()
            c.set_line_width(0.6)
            c.set_source_rgb(0.02, 0.25, 0.32)
            c.stroke()


def draw_clear_board_overlay(ctx, x=0, y=0, size=SQUARE):
    with Square(ctx, x, y, size) as c:
        bx, by, br = BADGE
        badge(c, bx, by, br, (0.86, 0.18, 0.62))
        star(c, bx, by, br * 0.64, br * 0.19, 4, -math.pi / 2)
        c.set_source_rgb(1, 1, 1)
        c.fill_preserve()
        c.set_line_width(0.6)
        c.set_source_rgb(0.4, 0.0, 0.25)
        c.stroke()
        star(c, bx + br * 0.36, by - br * 0.36, 2.1, 0.65, 4, -math.pi / 2)
        c.set_source_rgb(1, 1, 0.85)
        c.fill()


BONUS_COLOURS = {2: (0.98, 0.78, 0.18), 3: (0.99, 0.52, 0.10), 4: (0.92, 0.16, 0.36)}


def draw_bonus_overlay(ctx, multiplier, x=0, y=0, size=SQUARE):
    """A tag under the numeral; its rounded lower corners stay within REACH."""
    with Square(ctx, x, y, size) as c:
        colour = BONUS_COLOURS[multiplier]
        tw, th, radius = 22.0, 14.0, 5.5
        tx, ty = CENTRE - tw / 2, 39.0
        rounded_rect(c, tx, ty, tw, th, radius)
        c.set_source_rgb(0.1, 0.1, 0.14)
        c.fill()
        rounded_rect(c, tx + 1.1, ty + 1.1, tw - 2.2, th - 2.2, radius - 1)
        c.set_source_rgb(1, 1, 1)
        c.fill()
        rounded_rect(c, tx + 2.5, ty + 2.5, tw - 5.0, th - 5.0, radius - 2.2)
        fill = cairo.LinearGradient(0, ty, 0, ty + th)
        fill.add_color_stop_rgb(0, *lighter(colour, 0.45))
        fill.add_color_stop_rgb(0.5, *colour)
        fill.add_color_stop_rgb(1, *darker(colour, 0.25))
        c.set_source(fill)
        c.fill()
        set_font(c, UI_FONT, 11.5)
        outlined_text(c, "\u00d7%d" % multiplier, CENTRE, ty + th / 2 + 0.3,
                      (1, 1, 1), darker(colour, 0.65), 2.4, centre=True, middle=True)


def draw_block(ctx, x=0, y=0, size=SQUARE):
    """A block: dressed stone, plainly not an atom. The texture comes from a
    fixed seed so that every run draws the same stone."""
    with Square(ctx, x, y, size) as c:
        rounded_rect(c, 1.5, 1.5, 57, 57, 6)
        stone = cairo.LinearGradient(0, 0, 60, 60)
        stone.add_color_stop_rgb(0, 0.58, 0.60, 0.66)
        stone.add_color_stop_rgb(1, 0.34, 0.36, 0.42)
        c.set_source(stone)
        c.fill_preserve()
        c.save()
        c.clip()
        rng = random.Random(1402)
        for _ in range(140):
            shade = rng.uniform(-1, 1)
            c.set_source_rgba(1 if shade > 0 else 0, 1 if shade > 0 else 0,
                              1 if shade > 0 else 0, abs(shade) * 0.16)
            c.arc(rng.uniform(0, 60), rng.uniform(0, 60), rng.uniform(0.6, 2.2), 0, 2 * math.pi)
            c.fill()
        c.set_line_width(2.2)
        for row, y0 in enumerate((20.5, 40.5)):
            c.move_to(0, y0)
            c.line_to(60, y0)
        for row, xs in enumerate(((30.5,), (15.5, 45.5), (30.5,))):
            for x0 in xs:
                c.move_to(x0, row * 20)
                c.line_to(x0, row * 20 + 20)
        c.set_source_rgba(0.12, 0.13, 0.17, 0.75)
        c.stroke()
        c.set_line_width(1.0)
        for y0 in (22, 42):
            c.move_to(0, y0)
            c.line_to(60, y0)
        c.set_source_rgba(1, 1, 1, 0.25)
        c.stroke()
        c.restore()
        rounded_rect(c, 1.5, 1.5, 57, 57, 6)
        c.set_line_width(1.6)
        c.set_source_rgb(0.14, 0.15, 0.19)
        c.stroke()
        rounded_rect(c, 3.5, 3.5, 53, 53, 4.5)
        c.set_line_width(1.0)
        c.set_source_rgba(1, 1, 1, 0.3)
        c.stroke()


def draw_reticle(ctx, x=0, y=0, size=SQUARE):
    """Marks the square under the mouse by its corners alone: an atom keeps
    within REACH of the centre, so nothing on the square is covered."""
    with Square(ctx, x, y, size) as c:
        arm = 15
        corners = ((3, 3, 1, 1), (57, 3, -1, 1), (3, 57, 1, -1), (57, 57, -1, -1))
        for width, colour in ((6.0, (0.02, 0.30, 0.38, 0.55)), (3.6, (0.16, 0.80, 0.88, 1.0)),
                              (1.4, (0.85, 1.0, 1.0, 1.0))):
            c.set_line_width(width)
            c.set_line_cap(cairo.LINE_CAP_ROUND)
            c.set_line_join(cairo.LINE_JOIN_ROUND)
            for cx, cy, dx, dy in corners:
                c.move_to(cx + dx * arm, cy)
                c.line_to(cx, cy)
                c.line_to(cx, cy + dy * arm)
            c.set_source_rgba(*colour)
            c.stroke()
