"""The test tube beside the board, the small tube of one life, and the
faces of the seven picture buttons."""

import math

import cairo

from paint import (BOND_COLOURS, GOLD, SQUARE, UI_FONT, darker, lighter, outlined_text,
                   rounded_rect, set_font, sphere, star, surface, text_width)

# The tube view draws its k-th atom from the front at (0, (4 - k) * SQUARE + 13)
# and then this picture over them: five slots, one square wide. Every atom
# keeps within atoms.REACH of its square's centre, so the inside of the glass
# is a little wider than that, and its round bottom is centred on the lowest
# slot.
SLOT_TOP = 13
TUBE_INNER = 25.4
TUBE_OUTER = 29.2
TUBE_BOTTOM_CENTRE = SLOT_TOP + 4 * SQUARE + SQUARE / 2 + 0.5
TUBE_TOP = 6


def tube_path(ctx, cx, top, bottom_centre, r):
    ctx.new_sub_path()
    ctx.move_to(cx - r, top)
    ctx.line_to(cx - r, bottom_centre)
    ctx.arc_negative(cx, bottom_centre, r, math.pi, 0)
    ctx.line_to(cx + r, top)
    ctx.close_path()


def test_tube():
    width, height = SQUARE, int(math.ceil(TUBE_BOTTOM_CENTRE + TUBE_OUTER + 2))
    image, ctx = surface(width, height)
    cx = width / 2
    # The wall, between the outer and inner outline: solid enough to read as
    # glass, lit from the left.
    tube_path(ctx, cx, TUBE_TOP, TUBE_BOTTOM_CENTRE, TUBE_OUTER)
    tube_path(ctx, cx, TUBE_TOP, TUBE_BOTTOM_CENTRE, TUBE_INNER)
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    glass = cairo.LinearGradient(cx - TUBE_OUTER, 0, cx + TUBE_OUTER, 0)
    glass.add_color_stop_rgba(0, 0.62, 0.84, 0.95, 0.95)
    glass.add_color_stop_rgba(0.07, 0.90, 0.98, 1.0, 0.9)
    glass.add_color_stop_rgba(0.5, 0.78, 0.91, 0.98, 0.8)
    glass.add_color_stop_rgba(0.93, 0.62, 0.82, 0.93, 0.9)
    glass.add_color_stop_rgba(1, 0.42, 0.64, 0.80, 0.95)
    ctx.set_source(glass)
    ctx.fill()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    # A faint tint inside, so the glass reads as glass where it is empty.
    tube_path(ctx, cx, TUBE_TOP, TUBE_BOTTOM_CENTRE, TUBE_INNER)
    inside = cairo.LinearGradient(cx - TUBE_INNER, 0, cx + TUBE_INNER, 0)
    inside.add_color_stop_rgba(0, 0.70, 0.88, 1.0, 0.16)
    inside.add_color_stop_rgba(0.3, 0.75, 0.90, 1.0, 0.04)
    inside.add_color_stop_rgba(0.8, 0.75, 0.90, 1.0, 0.04)
    inside.add_color_stop_rgba(1, 0.55, 0.75, 0.90, 0.16)
    ctx.set_source(inside)
    ctx.fill()
    # Outlines of both walls.
    ctx.set_line_width(1.2)
    for r, alpha in ((TUBE_OUTER, 0.95), (TUBE_INNER, 0.6)):
        tube_path(ctx, cx, TUBE_TOP, TUBE_BOTTOM_CENTRE, r)
        ctx.set_source_rgba(0.10, 0.28, 0.40, alpha)
        ctx.stroke()
    # A streak of light down the glass, over the atoms, and a glint on the
    # round bottom.
    streak = cairo.LinearGradient(cx - 21, 0, cx - 15, 0)
    streak.add_color_stop_rgba(0, 1, 1, 1, 0.0)
    streak.add_color_stop_rgba(0.5, 1, 1, 1, 0.3)
    streak.add_color_stop_rgba(1, 1, 1, 1, 0.0)
    rounded_rect(ctx, cx - 21, 16, 6, TUBE_BOTTOM_CENTRE - 16, 3)
    ctx.set_source(streak)
    ctx.fill()
    ctx.set_line_width(2.2)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.arc(cx, TUBE_BOTTOM_CENTRE, TUBE_INNER - 4, math.radians(115), math.radians(150))
    ctx.set_source_rgba(1, 1, 1, 0.3)
    ctx.stroke()
    ctx.set_line_cap(cairo.LINE_CAP_BUTT)
    # Graduation marks on the right wall, between the slots.
    ctx.set_line_width(1.2)
    for k in range(1, 5):
        y = SLOT_TOP + k * SQUARE + 0.5
        ctx.move_to(cx + TUBE_INNER, y)
        ctx.line_to(cx + TUBE_INNER - 5, y)
    ctx.set_source_rgba(0.10, 0.30, 0.42, 0.7)
    ctx.stroke()
    # The lip.
    rounded_rect(ctx, 0.5, 0.5, width - 1, 9, 4.5)
    lip = cairo.LinearGradient(0, 0, 0, 10)
    lip.add_color_stop_rgba(0, 0.95, 0.99, 1.0, 0.97)
    lip.add_color_stop_rgba(1, 0.55, 0.75, 0.88, 0.97)
    ctx.set_source(lip)
    ctx.fill_preserve()
    ctx.set_line_width(1.0)
    ctx.set_source_rgba(0.10, 0.28, 0.40, 0.95)
    ctx.stroke()
    return image


def small_test_tube():
    """One life: a little tube of green reagent."""
    width, height = 20, 46
    image, ctx = surface(width, height)
    cx, bottom, r = 10, 36, 7
    tube_path(ctx, cx, 10, bottom, r)
    ctx.save()
    ctx.clip()
    liquid = cairo.LinearGradient(cx - r, 0, cx + r, 0)
    liquid.add_color_stop_rgb(0, 0.10, 0.55, 0.28)
    liquid.add_color_stop_rgb(0.4, 0.40, 0.92, 0.50)
    liquid.add_color_stop_rgb(1, 0.08, 0.45, 0.22)
    ctx.rectangle(0, 22, width, height)
    ctx.set_source(liquid)
    ctx.fill()
    ctx.rectangle(0, 5, width, 17)
    ctx.set_source_rgba(0.8, 0.93, 1.0, 0.35)
    ctx.fill()
    ctx.set_source_rgba(1, 1, 1, 0.6)
    for bx, by, br in ((8, 30, 1.4), (12, 26, 1.0), (9.5, 35, 1.1)):
        ctx.arc(bx, by, br, 0, 2 * math.pi)
        ctx.fill()
    ctx.restore()
    tube_path(ctx, cx, 10, bottom, r)
    ctx.set_line_width(1.4)
    ctx.set_source_rgb(0.12, 0.25, 0.35)
    ctx.stroke()
    ctx.move_to(cx - r + 2.5, 12)
    ctx.line_to(cx - r + 2.5, bottom)
    ctx.set_line_width(1.5)
    ctx.set_source_rgba(1, 1, 1, 0.7)
    ctx.stroke()
    rounded_rect(ctx, cx - r - 2.5, 5, 2 * r + 5, 5, 2)
    ctx.set_source_rgb(0.75, 0.88, 0.95)
    ctx.fill_preserve()
    ctx.set_line_width(1.0)
    ctx.set_source_rgb(0.12, 0.25, 0.35)
    ctx.stroke()
    return image


def capsule(ctx, x, y, w, h, top, bottom, edge):
    rounded_rect(ctx, x, y, w, h, h / 2)
    fill = cairo.LinearGradient(0, y, 0, y + h)
    fill.add_color_stop_rgb(0, *top)
    fill.add_color_stop_rgb(1, *bottom)
    ctx.set_source(fill)
    ctx.fill_preserve()
    ctx.set_line_width(1.4)
    ctx.set_source_rgb(*edge)
    ctx.stroke()
    rounded_rect(ctx, x + 3, y + 2, w - 6, h * 0.45, h * 0.22)
    shine = cairo.LinearGradient(0, y + 2, 0, y + 2 + h * 0.45)
    shine.add_color_stop_rgba(0, 1, 1, 1, 0.45)
    shine.add_color_stop_rgba(1, 1, 1, 1, 0.05)
    ctx.set_source(shine)
    ctx.fill()


def glyph_play(ctx, cx, cy, s):
    ctx.move_to(cx - s * 0.45, cy - s * 0.6)
    ctx.line_to(cx + s * 0.65, cy)
    ctx.line_to(cx - s * 0.45, cy + s * 0.6)
    ctx.close_path()
    ctx.fill()


def glyph_gear(ctx, cx, cy, s):
    teeth = 8
    for i in range(teeth * 2):
        angle = i * math.pi / teeth
        r = s * (0.78 if i % 2 == 0 else 0.58)
        for half in (-1, 1):
            a = angle + half * math.pi / (teeth * 2.4)
            ctx.line_to(cx + r * math.cos(a), cy + r * math.sin(a))
    ctx.close_path()
    ctx.new_sub_path()
    ctx.arc_negative(cx, cy, s * 0.26, 2 * math.pi, 0)
    ctx.fill()


def glyph_question(ctx, cx, cy, s):
    set_font(ctx, UI_FONT, s * 1.55)
    outlined_text(ctx, "?", cx, cy, (1, 1, 1), None, 0, centre=True, middle=True)


def glyph_star(ctx, cx, cy, s):
    star(ctx, cx, cy + s * 0.05, s * 0.8, s * 0.36)
    ctx.fill()


def glyph_cross(ctx, cx, cy, s):
    ctx.set_line_width(s * 0.34)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for dx in (-1, 1):
        ctx.move_to(cx - s * 0.45 * dx, cy - s * 0.45)
        ctx.line_to(cx + s * 0.45 * dx, cy + s * 0.45)
    ctx.stroke()


def glyph_back(ctx, cx, cy, s):
    ctx.move_to(cx + s * 0.4, cy - s * 0.6)
    ctx.line_to(cx - s * 0.5, cy)
    ctx.line_to(cx + s * 0.4, cy + s * 0.6)
    ctx.close_path()
    ctx.fill()


NIGHT_BUTTON = ((0.17, 0.36, 0.62), (0.06, 0.14, 0.32), (0.03, 0.07, 0.16))


MENU_BUTTON_HEIGHT = 40


def menu_button(label, colour, glyph, width=200, height=MENU_BUTTON_HEIGHT):
    image, ctx = surface(width, height)
    capsule(ctx, 1, 1, width - 2, height - 2, *NIGHT_BUTTON)
    icon_r = height / 2 - 6
    icon_x, icon_y = 8 + icon_r, height / 2
    sphere(ctx, icon_x, icon_y, icon_r, colour)
    ctx.set_source_rgb(1, 1, 1)
    glyph(ctx, icon_x, icon_y, icon_r * 0.9)
    set_font(ctx, UI_FONT, 17)
    text_x = icon_x + icon_r + (width - (icon_x + icon_r) - text_width(ctx, label)) / 2 - 4
    outlined_text(ctx, label, text_x, height / 2, (1, 1, 1), (0.02, 0.05, 0.12), 3, middle=True)
    return image


def vote_button():
    label, height, text_x = "Vote for Quorvale", 32, 32
    # The label ends where the rim starts to round off.
    measure, mctx = surface(1, 1)
    set_font(mctx, UI_FONT, 13.5)
    width = int(math.ceil(text_x + text_width(mctx, label) + height / 2))
    image, ctx = surface(width, height)
    capsule(ctx, 1, 1, width - 2, height - 2, lighter(GOLD, 0.3), darker(GOLD, 0.25),
            darker(GOLD, 0.6))
    ctx.set_source_rgb(0.55, 0.30, 0.0)
    star(ctx, 19, height / 2 + 0.5, 9, 4)
    ctx.fill()
    set_font(ctx, UI_FONT, 13.5)
    outlined_text(ctx, label, text_x, height / 2, (0.25, 0.13, 0.0), (1, 0.95, 0.75), 2.4,
                  middle=True)
    return image


def main_menu_button():
    # Kept low: on the high-score screen it sits under the last table row.
    width, height = 140, 26
    image, ctx = surface(width, height)
    capsule(ctx, 1, 1, width - 2, height - 2, *NIGHT_BUTTON)
    ctx.set_source_rgb(*lighter(BOND_COLOURS[4], 0.5))
    glyph_back(ctx, 17, height / 2, 7)
    set_font(ctx, UI_FONT, 13.5)
    outlined_text(ctx, "Main menu", 76, height / 2, (1, 1, 1), (0.02, 0.05, 0.12), 2.6,
                  centre=True, middle=True)
    return image


def all_buttons():
    yield "but-new_game.png", menu_button("New game", BOND_COLOURS[3], glyph_play)
    yield "but-options.png", menu_button("Options", BOND_COLOURS[2], glyph_gear)
    yield "but-help.png", menu_button("How to play", BOND_COLOURS[4], glyph_question)
    yield "but-high_scores.png", menu_button("High scores", (0.56, 0.27, 0.82), glyph_star)
    yield "but-exit.png", menu_button("Exit", BOND_COLOURS[1], glyph_cross)
    yield "but-vote.png", vote_button()
    yield "but-main_menu.png", main_menu_button()
