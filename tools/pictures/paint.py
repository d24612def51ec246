"""Drawing helpers shared by every Quorvale picture: colours, glossy spheres,
text with outlines, rounded shapes and soft glows. Everything is drawn with
cairo, anti-aliased, on transparent ARGB surfaces."""

import math

import cairo

SQUARE = 60
UI_FONT = "DejaVu Sans"
TITLE_FONT = "URW Gothic"

# One colour per bond count, far apart in hue so that the count reads from
# the colour alone as well as from the numeral.
BOND_COLOURS = {
    1: (0.91, 0.23, 0.25),
    2: (0.98, 0.66, 0.10),
    3: (0.18, 0.70, 0.36),
    4: (0.19, 0.47, 0.93),
}
NIGHT_TOP = (0.05, 0.08, 0.20)
NIGHT_BOTTOM = (0.06, 0.27, 0.36)
PAPER = (0.99, 0.97, 0.91)
INK = (0.12, 0.14, 0.22)
GOLD = (1.00, 0.80, 0.25)
TEAL = (0.16, 0.78, 0.80)


def surface(width, height):
    image = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    context = cairo.Context(image)
    context.set_antialias(cairo.ANTIALIAS_BEST)
    return image, context


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def lighter(colour, t):
    return mix(colour, (1.0, 1.0, 1.0), t)


def darker(colour, t):
    return mix(colour, (0.0, 0.0, 0.0), t)


def greyed(colour, t):
    grey = sum(colour) / 3.0
    return mix(colour, (grey, grey, grey), t)


def rounded_rect(ctx, x, y, w, h, r):
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def soft_shadow(ctx, cx, cy, r, alpha=0.35):
    shadow = cairo.RadialGradient(cx, cy, r * 0.5, cx, cy, r * 1.15)
    shadow.add_color_stop_rgba(0, 0, 0, 0, alpha)
    shadow.add_color_stop_rgba(1, 0, 0, 0, 0)
    ctx.set_source(shadow)
    ctx.arc(cx, cy, r * 1.15, 0, 2 * math.pi)
    ctx.fill()


def glow(ctx, cx, cy, inner, outer, colour, alpha):
    halo = cairo.RadialGradient(cx, cy, inner, cx, cy, outer)
    halo.add_color_stop_rgba(0, *colour, alpha)
    halo.add_color_stop_rgba(1, *colour, 0)
    ctx.set_source(halo)
    ctx.arc(cx, cy, outer, 0, 2 * math.pi)
    ctx.fill()


def sphere_body(ctx, cx, cy, r, colour):
    """Fills a lit sphere; the caller may clip to draw patterned bodies."""
    body = cairo.RadialGradient(cx - r * 0.35, cy - r * 0.4, r * 0.05,
                                cx - r * 0.1, cy - r * 0.1, r * 1.25)
    body.add_color_stop_rgb(0, *lighter(colour, 0.55))
    body.add_color_stop_rgb(0.45, *colour)
    body.add_color_stop_rgb(1, *darker(colour, 0.55))
    ctx.set_source(body)
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.fill()


def sphere_gloss(ctx, cx, cy, r, strength=0.85):
    """The specular highlight and rim light that make a disc a sphere."""
    ctx.save()
    ctx.translate(cx - r * 0.28, cy - r * 0.5)
    ctx.scale(r * 0.55, r * 0.32)
    shine = cairo.RadialGradient(0, 0, 0, 0, 0, 1)
    shine.add_color_stop_rgba(0, 1, 1, 1, strength)
    shine.add_color_stop_rgba(1, 1, 1, 1, 0)
    ctx.set_source(shine)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.fill()
    ctx.restore()
    ctx.set_line_width(r * 0.08)
    ctx.set_source_rgba(1, 1, 1, 0.25 * strength)
    ctx.arc(cx, cy, r * 0.86, math.radians(20), math.radians(110))
    ctx.stroke()


def sphere(ctx, cx, cy, r, colour, outline=None):
    sphere_body(ctx, cx, cy, r, colour)
    sphere_gloss(ctx, cx, cy, r)
    ctx.set_line_width(1.2)
    ctx.set_source_rgb(*(outline or darker(colour, 0.6)))
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.stroke()


def set_font(ctx, face, size, bold=True):
    ctx.select_font_face(face, cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)


def text_width(ctx, text):
    return ctx.text_extents(text).x_advance


def outlined_text(ctx, text, x, y, fill, outline, width, centre=False,
                  middle=False, fill_pattern=None):
    """Draws text at baseline (x, y), or centred on x and/or on y."""
    ext = ctx.text_extents(text)
    if centre:
        x = x - ext.x_bearing - ext.width / 2
    if middle:
        y = y - ext.y_bearing - ext.height / 2
    ctx.new_path()
    ctx.move_to(x, y)
    ctx.text_path(text)
    if outline is not None and width > 0:
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_line_width(width)
        ctx.set_source_rgba(*outline) if len(outline) == 4 else ctx.set_source_rgb(*outline)
        ctx.stroke_preserve()
    if fill_pattern is not None:
        ctx.set_source(fill_pattern)
    else:
        ctx.set_source_rgba(*fill) if len(fill) == 4 else ctx.set_source_rgb(*fill)
    ctx.fill()
    return ext


def plain_text(ctx, text, x, y, colour, centre=False):
    if centre:
        x -= text_width(ctx, text) / 2
    ctx.move_to(x, y)
    ctx.set_source_rgba(*colour) if len(colour) == 4 else ctx.set_source_rgb(*colour)
    ctx.show_text(text)


def wrap(ctx, text, width):
    """Splits text into lines no wider than width in the current font."""
    lines, line = [], ""
    for word in text.split():
        attempt = word if not line else line + " " + word
        if text_width(ctx, attempt) <= width or not line:
            line = attempt
        else:
            lines.append(line)
            line = word
    if line:
        lines.append(line)
    return lines


def lightning(ctx, cx, cy, s):
    """A lightning bolt of height about 2s, centred on (cx, cy)."""
    points = [(0.25, -1.0), (-0.55, 0.12), (-0.02, 0.12), (-0.3, 1.0),
              (0.58, -0.22), (0.05, -0.22), (0.35, -1.0)]
    ctx.move_to(cx + points[0][0] * s, cy + points[0][1] * s)
    for px, py in points[1:]:
        ctx.line_to(cx + px * s, cy + py * s)
    ctx.close_path()


def star(ctx, cx, cy, outer, inner, spikes=5, rotation=-math.pi / 2):
    for i in range(spikes * 2):
        radius = outer if i % 2 == 0 else inner
        angle = rotation + i * math.pi / spikes
        x, y = cx + radius * math.cos(angle), cy + radius * math.sin(angle)
        if i == 0:
            ctx.move_to(x, y)
        else:
            ctx.line_to(x, y)
    ctx.close_path()
