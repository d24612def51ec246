"""The pictures of the board's pieces: atoms by bond count (open, filled,
heavy), the special atoms, their overlays, the block and the reticle. Each is
drawn in a 60 x 60 square; draw functions take the square's top-left corner
and size so that the help screen can show them smaller."""

import math
import random

import cairo

from paint import (BOND_COLOURS, SQUARE, UI_FONT, darker, glow, greyed, lighter,
                   lightning, outlined_text, rounded_rect, set_font, soft_shadow,
                   sphere, sphere_body, sphere_gloss, star)

CENTRE = SQUARE / 2
RADIUS = 21
HEAVY_RADIUS = 18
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


def numeral(ctx, text, colour, size=25, alpha=1.0):
    set_font(ctx, UI_FONT, size)
    outlined_text(ctx, text, CENTRE, CENTRE, (1, 1, 1, alpha), (*darker(colour, 0.6), alpha),
                  3.2, centre=True, middle=True)


def ball(ctx, colour, radius, filled, label):
    """An atom's sphere. An atom with free bonds glows in its colour; a filled
    one is matt, greyed and sealed by a white ring, so the two differ at a
    glance even for players who cannot tell the colours apart."""
    if not filled:
        glow(ctx, CENTRE, CENTRE, radius - 2, radius + 8, lighter(colour, 0.2), 0.75)
    soft_shadow(ctx, CENTRE + 1.5, CENTRE + 3, radius)
    if filled:
        body = darker(greyed(colour, 0.55), 0.2)
        sphere_body(ctx, CENTRE, CENTRE, radius, body)
        sphere_gloss(ctx, CENTRE, CENTRE, radius, 0.35)
        ctx.set_line_width(2.6)
        ctx.set_source_rgba(1, 1, 1, 0.9)
        ctx.arc(CENTRE, CENTRE, radius - 3.6, 0, 2 * math.pi)
        ctx.stroke()
        ctx.set_line_width(1.2)
        ctx.set_source_rgb(*darker(body, 0.6))
        ctx.arc(CENTRE, CENTRE, radius, 0, 2 * math.pi)
        ctx.stroke()
        numeral(ctx, label, body, 22, 0.95)
    else:
        sphere(ctx, CENTRE, CENTRE, radius, colour)
        numeral(ctx, label, colour)


def draw_bond_atom(ctx, bonds, filled, x=0, y=0, size=SQUARE):
    with Square(ctx, x, y, size) as c:
        ball(c, BOND_COLOURS[bonds], RADIUS, filled, str(bonds))


def steel_plate(ctx):
    """The heavy atom's mount: a bolted steel plate that fills the square."""
    rounded_rect(ctx, 3, 3, 54, 54, 9)
    plate = cairo.LinearGradient(0, 3, 0, 57)
    plate.add_color_stop_rgb(0, 0.66, 0.69, 0.74)
    plate.add_color_stop_rgb(0.5, 0.42, 0.45, 0.51)
    plate.add_color_stop_rgb(1, 0.26, 0.28, 0.33)
    ctx.set_source(plate)
    ctx.fill_preserve()
    ctx.set_line_width(1.5)
    ctx.set_source_rgb(0.13, 0.14, 0.17)
    ctx.stroke()
    rounded_rect(ctx, 5, 5, 50, 50, 7.5)
    ctx.set_line_width(1.2)
    ctx.set_source_rgba(1, 1, 1, 0.35)
    ctx.stroke()
    for bx, by in ((10, 10), (50, 10), (10, 50), (50, 50)):
        sphere(ctx, bx, by, 3.2, (0.72, 0.74, 0.78), (0.2, 0.21, 0.24))


def draw_heavy_atom(ctx, bonds, filled, x=0, y=0, size=SQUARE):
    with Square(ctx, x, y, size) as c:
        steel_plate(c)
        ball(c, BOND_COLOURS[bonds], HEAVY_RADIUS, filled, str(bonds))


def draw_mystery_atom(ctx, x=0, y=0, size=SQUARE):
    with Square(ctx, x, y, size) as c:
        glow(c, CENTRE, CENTRE, RADIUS - 2, RADIUS + 8, lighter(MYSTERY, 0.3), 0.7)
        soft_shadow(c, CENTRE + 1.5, CENTRE + 3, RADIUS)
        sphere(c, CENTRE, CENTRE, RADIUS, MYSTERY)
        numeral(c, "?", MYSTERY, 29)


def draw_radioactive_atom(ctx, x=0, y=0, size=SQUARE):
    with Square(ctx, x, y, size) as c:
        glow(c, CENTRE, CENTRE, RADIUS - 2, RADIUS + 9, (0.75, 1.0, 0.2), 0.8)
        soft_shadow(c, CENTRE + 1.5, CENTRE + 3, RADIUS)
        sphere_body(c, CENTRE, CENTRE, RADIUS, RADIOACTIVE)
        c.set_source_rgb(0.1, 0.09, 0.06)
        c.arc(CENTRE, CENTRE, 3.4, 0, 2 * math.pi)
        c.fill()
        for centre_angle in (90, 210, 330):
            a0, a1 = math.radians(centre_angle - 30), math.radians(centre_angle + 30)
            c.arc(CENTRE, CENTRE, RADIUS * 0.86, a0, a1)
            c.arc_negative(CENTRE, CENTRE, 6.0, a1, a0)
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
        glow(c, CENTRE, CENTRE, RADIUS - 2, RADIUS + 8, (0.85, 0.85, 1.0), 0.8)
        soft_shadow(c, CENTRE + 1.5, CENTRE + 3, RADIUS)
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
        circular_arrows(c, 10.5, 5.5)
        c.set_source_rgb(1, 1, 1)
        circular_arrows(c, 10.5, 3.0)


def badge(ctx, cx, cy, r, colour):
    """A round token over an atom's corner; its white rim and dark edge keep
    it readable over any atom colour and over the white board."""
    soft_shadow(ctx, cx + 1, cy + 1.5, r, 0.45)
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source_rgb(0.1, 0.1, 0.14)
    ctx.fill()
    ctx.arc(cx, cy, r - 1.2, 0, 2 * math.pi)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()
    sphere_body(ctx, cx, cy, r - 3.0, colour)
    sphere_gloss(ctx, cx, cy, r - 3.0, 0.5)


BADGE = (46.5, 13.5, 12.5)


def draw_speedup_overlay(ctx, x=0, y=0, size=SQUARE):
    with Square(ctx, x, y, size) as c:
        bx, by, br = BADGE
        badge(c, bx, by, br, (0.96, 0.36, 0.08))
        lightning(c, bx, by, 8.4)
        c.set_source_rgb(1, 1, 1)
        c.fill_preserve()
        c.set_line_width(0.8)
        c.set_source_rgb(0.45, 0.1, 0.0)
        c.stroke()


def draw_pause_overlay(ctx, x=0, y=0, size=SQUARE):
    with Square(ctx, x, y, size) as c:
        bx, by, br = BADGE
        badge(c, bx, by, br, (0.08, 0.58, 0.70))
        for dx in (-3.6, 1.4):
            rounded_rect(c, bx + dx, by - 5.5, 2.8, 11, 1.0)
            c.set_source_rgb(1, 1, 1)
            c.fill_preserve()
            c.set_line_width(0.7)
            c.set_source_rgb(0.02, 0.25, 0.32)
            c.stroke()


def draw_clear_board_overlay(ctx, x=0, y=0, size=SQUARE):
    with Square(ctx, x, y, size) as c:
        bx, by, br = BADGE
        badge(c, bx, by, br, (0.86, 0.18, 0.62))
        star(c, bx, by, 8.0, 2.3, 4, -math.pi / 2)
        c.set_source_rgb(1, 1, 1)
        c.fill_preserve()
        c.set_line_width(0.7)
        c.set_source_rgb(0.4, 0.0, 0.25)
        c.stroke()
        star(c, bx + 4.6, by - 4.6, 2.6, 0.8, 4, -math.pi / 2)
        c.set_source_rgb(1, 1, 0.85)
        c.fill()


BONUS_COLOURS = {2: (0.98, 0.78, 0.18), 3: (0.99, 0.52, 0.10), 4: (0.92, 0.16, 0.36)}


def draw_bonus_overlay(ctx, multiplier, x=0, y=0, size=SQUARE):
    with Square(ctx, x, y, size) as c:
        colour = BONUS_COLOURS[multiplier]
        tx, ty, tw, th = 30.5, 40.5, 28.5, 18.5
        soft_shadow(c, tx + tw / 2 + 1, ty + th / 2 + 1.5, th * 0.8, 0.4)
        rounded_rect(c, tx, ty, tw, th, 6)
        c.set_source_rgb(0.1, 0.1, 0.14)
        c.fill()
        rounded_rect(c, tx + 1.2, ty + 1.2, tw - 2.4, th - 2.4, 5)
        c.set_source_rgb(1, 1, 1)
        c.fill()
        rounded_rect(c, tx + 2.8, ty + 2.8, tw - 5.6, th - 5.6, 3.6)
        fill = cairo.LinearGradient(0, ty, 0, ty + th)
        fill.add_color_stop_rgb(0, *lighter(colour, 0.45))
        fill.add_color_stop_rgb(0.5, *colour)
        fill.add_color_stop_rgb(1, *darker(colour, 0.25))
        c.set_source(fill)
        c.fill()
        set_font(c, UI_FONT, 12.5)
        outlined_text(c, "\u00d7%d" % multiplier, tx + tw / 2, ty + th / 2 + 0.3,
                      (1, 1, 1), darker(colour, 0.65), 2.6, centre=True, middle=True)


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
    """Marks the square under the mouse without hiding what lies on it."""
    with Square(ctx, x, y, size) as c:
        rounded_rect(c, 2, 2, 56, 56, 7)
        c.set_source_rgba(0.16, 0.78, 0.85, 0.13)
        c.fill()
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
