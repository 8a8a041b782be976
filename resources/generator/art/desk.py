"""Pictures of the desk itself: sticky notes, scratch marks, the photo frame,
the desk labels, the pad's shadow, the delete crosses and the small arrow."""
import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter

from .common import (Sketch, darken, font, jitter_path, lighten, periodic_blur, rgba, seeded, value_noise)

# The note colours; the writing area of a note shows exactly these, because
# the note's editor paints its background in the same colour.
STICKY_COLOURS = [
    ("", (234, 222, 87)),
    ("_green", (123, 231, 151)),
    ("_blue", (137, 190, 216)),
    ("_orange", (237, 168, 103)),
    ("_pink", (247, 146, 144)),
    ("_red", (247, 41, 41)),
    ("_purple", (195, 117, 225)),
]

NOTE = 140
NOTE_BOTTOM = 137.6  # the paper's lower edge; below it only its shadow


def sticky(colour):
    """A 140 x 140 note: flat colour over the whole writing area, a slightly
    darker gum strip along the top and a lifted lower edge with its shadow."""
    sk = Sketch(NOTE, NOTE)
    body = sk.polygon_mask([(0, 0), (NOTE, 0), (NOTE, NOTE_BOTTOM - 0.6), (NOTE * 0.5, NOTE_BOTTOM + 0.4),
                            (0, NOTE_BOTTOM - 0.2)])
    sk.shadow(body, 1.2, (0.4, 1.6), (40, 30, 10), 0.55)
    sk.fill_mask(body, rgba(colour))
    # The gum strip: a soft band in the top six rows, above the writing area.
    band = sk.rounded_mask((0, 0, NOTE, 6), 0)
    sk.fill_mask(band, sk.vgradient(rgba(darken(colour, 0.10)), rgba(colour, 0), 0, 6))
    # The lower rim curls up a little: darker towards the edge.
    rim = sk.rounded_mask((0, 136, NOTE, NOTE), 0)
    rim = ImageChops.multiply(rim, body)
    sk.fill_mask(rim, sk.vgradient(rgba(colour, 0), rgba(darken(colour, 0.16)), 136, NOTE_BOTTOM))
    # A hair-line paper edge on the left.
    edge = sk.rounded_mask((0, 0, 0.8, NOTE_BOTTOM), 0)
    sk.fill_mask(edge, rgba(darken(colour, 0.12)))
    note = sk.finish()
    # The writing area is exactly the note's colour, edge to edge, as the
    # note's editor paints it (no ringing from the reduction either).
    note.paste(rgba(colour), (2, 6, NOTE, 136))
    return note


def sticky_mask(note):
    """The floating note window's shape: white where the note is solid."""
    out = Image.new("RGB", (150, 150), (0, 0, 0))
    solid = note.getchannel("A").point(lambda v: 255 if v >= 128 else 0)
    out.paste((255, 255, 255), (0, 0), solid)
    return out


# -- scratch marks -------------------------------------------------------

GRAPHITE = (58, 58, 66)
RED_INK = (176, 34, 38)
BLUE_INK = (34, 58, 140)


def _stroke(sk, points, width, colour, rng, opacity=0.85, wobble=1.6):
    path = jitter_path(points, wobble, rng)
    # Pressure: draw the line as runs whose width swells and fades.
    n = len(path)
    for i in range(0, n - 1, 3):
        seg = path[i:i + 4]
        t = i / max(1, n - 1)
        press = 0.55 + 0.45 * math.sin(math.pi * min(1.0, t * 1.1 + 0.05))
        m = sk.stroke_mask(seg, width * press)
        sk.fill_mask(m, rgba(colour), opacity * (0.8 + 0.2 * press))


def scratch(n):
    """Seven ways of crossing a note out, as a hand would."""
    rng = seeded(f"scratch{n}.png")
    sk = Sketch(132, 132)
    if n == 1:  # a big pencil cross
        _stroke(sk, [(12, 14), (66, 68), (120, 120)], 3.2, GRAPHITE, rng)
        _stroke(sk, [(118, 12), (64, 70), (14, 122)], 3.2, GRAPHITE, rng)
    elif n == 2:  # a red marker cross, drawn twice over
        for k in range(2):
            _stroke(sk, [(14 + k * 3, 18), (118 - k * 2, 116)], 5.0, RED_INK, rng, 0.75)
            _stroke(sk, [(116 - k * 3, 16), (18 + k * 2, 118)], 5.0, RED_INK, rng, 0.75)
    elif n == 3:  # a zig-zag scribble
        pts = []
        for i in range(9):
            y = 14 + i * 13
            pts.append((12 if i % 2 == 0 else 120, y))
        _stroke(sk, pts, 2.6, GRAPHITE, rng, wobble=1.2)
    elif n == 4:  # crossed out line by line in blue ink
        for i in range(7):
            y = 18 + i * 16 + rng.uniform(-2, 2)
            _stroke(sk, [(10 + rng.uniform(0, 6), y), (122 - rng.uniform(0, 6), y + rng.uniform(-4, 4))],
                    2.4, BLUE_INK, rng, 0.8)
    elif n == 5:  # diagonal hatching
        for i in range(9):
            off = -60 + i * 15
            _stroke(sk, [(max(8, 8 + off), max(8, 8 - off)), (min(124, 124 + off), min(124, 124 - off))],
                    2.0, GRAPHITE, rng, 0.7, wobble=0.8)
    elif n == 6:  # a loopy scribble in red
        pts = []
        for i in range(420):
            t = i / 419
            pts.append((66 + math.cos(t * math.tau * 5.3) * (46 - 8 * t) + (t - 0.5) * 30,
                        66 + math.sin(t * math.tau * 5.3) * (30 + 12 * t) + (t - 0.5) * 40))
        _stroke(sk, pts, 2.6, RED_INK, rng, 0.75, wobble=1.0)
    else:  # a ring and a slash, like a "no" sign
        ring = [(66 + math.cos(a / 40 * math.tau + 0.3) * 54, 66 + math.sin(a / 40 * math.tau + 0.3) * 52)
                for a in range(43)]
        _stroke(sk, ring, 3.4, RED_INK, rng, 0.75, wobble=1.0)
        _stroke(sk, [(28, 28), (104, 104)], 3.6, RED_INK, rng, 0.75)
    return sk.finish()


# -- the photo frame --------------------------------------------------------

def photo_frame():
    """An instant-photo frame, 180 x 180: the picture goes at (10, 10),
    155 x 140; without a picture the window shows undeveloped film."""
    sk = Sketch(180, 180)
    frame = sk.rounded_mask((1, 1, 175.5, 175.5), 2)
    sk.shadow(frame, 2.2, (1.6, 2.4), (30, 20, 10), 0.55)
    paper = (246, 243, 234)
    sk.fill_mask(frame, sk.vgradient(lighten(paper, 0.3), darken(paper, 0.04), 1, 176))
    # Faint paper grain.
    rng = seeded("pic.png")
    grain = value_noise(180 * sk.ss, 180 * sk.ss, 90, 90, rng).point(lambda v: int(abs(v - 128) * 0.5))
    sk.fill_mask(ImageChops.multiply(grain, frame), (150, 140, 120), 0.25)
    window = sk.rounded_mask((10, 10, 165, 150), 0.5)
    film = sk.vgradient((58, 66, 62), (34, 40, 40), 10, 150)
    sk.fill_mask(window, film)
    sk.fill_mask(window, sk.radial((70, 60), 120, (120, 130, 120, 70), (0, 0, 0, 0)))
    # The inner bevel where the picture sits in the frame.
    top = sk.rounded_mask((10, 10, 165, 11.2), 0)
    sk.fill_mask(top, (0, 0, 0), 0.35)
    return sk.finish()


# -- desk labels -----------------------------------------------------------------

def desk_tag(n):
    """The tag in the desk's top-left corner, 84 x 30: which desk this is."""
    sk = Sketch(84, 30)
    body = sk.rounded_mask((1, 1, 81, 26), 5)
    sk.shadow(body, 1.6, (1, 1.8), (20, 10, 0), 0.5)
    sk.fill_mask(body, sk.vgradient((252, 246, 226), (236, 224, 196), 1, 26))
    inner = sk.rounded_mask((3, 3, 79, 24), 3.5)
    ring = ImageChops.subtract(inner, sk.rounded_mask((3.8, 3.8, 78.2, 23.2), 3))
    sk.fill_mask(ring, (180, 150, 110), 0.8)
    hole = sk.ellipse_mask((8, 10, 15, 17))
    sk.fill_mask(hole, (150, 120, 84))
    sk.fill_mask(sk.ellipse_mask((9, 11, 14, 16)), (80, 60, 40), 0.6)
    txt = sk.text_mask((49, 14.5), f"Desk {n}", font("serif_bold_italic", 14), "mm")
    sk.fill_mask(txt, (84, 58, 36))
    return sk.finish()


def desk_label(n, lit):
    """The label on a desk's picture in the desks overview, 108 x 36; the lit
    one is laid over it when the desk is pointed at."""
    sk = Sketch(108, 36)
    body = sk.rounded_mask((0, 0, 102, 30), 7)
    sk.shadow(body, 2, (1.5, 2.5), (0, 0, 0), 0.6)
    if lit:
        sk.glow(sk.rounded_mask((0, 0, 102, 30), 7), 3, (255, 200, 90), 0.9)
        sk.fill_mask(body, sk.vgradient((255, 226, 150), (236, 176, 70), 0, 30))
        ink = (70, 40, 10)
    else:
        sk.fill_mask(body, sk.vgradient((60, 52, 44, 225), (34, 30, 26, 225), 0, 30))
        ink = (246, 236, 214)
    shine = sk.rounded_mask((3, 2, 99, 12), 5)
    sk.fill_mask(shine, sk.vgradient((255, 255, 255, 70), (255, 255, 255, 0), 2, 12))
    txt = sk.text_mask((51, 15.5), f"Desk {n}", font("serif_bold_italic", 17), "mm")
    sk.fill_mask(txt, ink)
    if lit:
        tick = sk.stroke_mask([(83, 15), (87, 20), (95, 9)], 2.4)
        sk.fill_mask(tick, (70, 40, 10))
    return sk.finish()


# -- the pad's shadow ---------------------------------------------------------------

def _pad_shadow_field(w, h, pad_w, pad_h, left, top):
    """The soft shadow of a pad of pad_w x pad_h whose top-left corner lies at
    (left, top) of a w x h field; returns the alpha (mode L)."""
    scale = 2
    m = Image.new("L", (w * scale, h * scale), 0)
    # The light comes from the top left. The offset is twice the blur, so the
    # shadow is full strength where the repeated pieces meet the end pieces.
    ox, oy, blur = 8, 10, 5
    ImageDraw.Draw(m).rectangle([(left + ox) * scale, (top + oy) * scale, (left + pad_w + ox) * scale,
                                 (top + pad_h + oy) * scale], fill=255)
    m = m.filter(ImageFilter.GaussianBlur(blur * scale))
    m = m.resize((w, h), Image.Resampling.LANCZOS)
    m = m.point(lambda v: int(v * 0.66))
    # Nothing under the pad itself: only what shows around it is drawn.
    ImageDraw.Draw(m).rectangle([left, top, left + pad_w - 1, top + pad_h - 1], fill=0)
    return m


def _shadow_rgba(alpha):
    img = Image.new("RGBA", alpha.size, (28, 18, 8, 0))
    img.putalpha(alpha)
    return img


def pad_shadows():
    """bottom_drop.png (424 x 22) and right_drop.png (36 x 390), cut from one
    shadow so the pieces meet: bottom = left end 27, middle 370 (repeated),
    right corner 27; right = top end 25, middle 365 (repeated)."""
    pad_w, pad_h = 1200, 1200
    left, top = 40, 40
    field = _pad_shadow_field(pad_w + 120, pad_h + 120, pad_w, pad_h, left, top)
    by = top + pad_h
    bottom = Image.new("L", (424, 22), 0)
    bottom.paste(field.crop((left, by, left + 27, by + 22)), (0, 0))
    mid_x = left + 500
    bottom.paste(field.crop((mid_x, by, mid_x + 370, by + 22)), (27, 0))
    rx = left + pad_w - 2
    bottom.paste(field.crop((rx, by, rx + 27, by + 22)), (397, 0))
    sx = left + pad_w - 10
    right = Image.new("L", (36, 390), 0)
    right.paste(field.crop((sx, top, sx + 36, top + 25)), (0, 0))
    mid_y = top + 500
    right.paste(field.crop((sx, mid_y, sx + 36, mid_y + 365)), (0, 25))
    return _shadow_rgba(bottom), _shadow_rgba(right)


# -- crosses and arrows ------------------------------------------------------------

def cross(state):
    """The round delete cross shown at an item's corner, 28 x 28."""
    sk = Sketch(28, 28)
    disc = sk.ellipse_mask((3, 3, 25, 25))
    if state == "hover":
        sk.glow(disc, 2.6, (255, 120, 90), 0.95)
        face = ((240, 100, 84), (190, 40, 34))
    elif state == "pressed":
        face = ((150, 30, 26), (196, 56, 46))
    else:
        face = ((222, 84, 70), (168, 36, 32))
    if state != "pressed":
        sk.shadow(disc, 1.2, (0.6, 1.2), (0, 0, 0), 0.6)
    sk.fill_mask(disc, sk.vgradient(face[0], face[1], 3, 25))
    ring = ImageChops.subtract(disc, sk.ellipse_mask((4.4, 4.4, 23.6, 23.6)))
    sk.fill_mask(ring, (255, 255, 255), 0.85)
    d = 1 if state == "pressed" else 0
    x = sk.stroke_mask([(9.5, 9.5 + d), (18.5, 18.5 + d)], 2.6)
    x = ImageChops.lighter(x, sk.stroke_mask([(18.5, 9.5 + d), (9.5, 18.5 + d)], 2.6))
    sk.fill_mask(x, (255, 255, 255))
    if state != "pressed":
        shine = sk.ellipse_mask((7, 5, 21, 13))
        sk.fill_mask(shine, sk.vgradient((255, 255, 255, 90), (255, 255, 255, 0), 5, 13))
    return sk.finish()


def go_next():
    """The green arrow beside the focused item, 16 x 16."""
    sk = Sketch(16, 16)
    disc = sk.ellipse_mask((0.5, 0.5, 15.5, 15.5))
    sk.fill_mask(disc, sk.vgradient((120, 200, 90), (46, 140, 50), 0.5, 15.5))
    ring = ImageChops.subtract(disc, sk.ellipse_mask((1.4, 1.4, 14.6, 14.6)))
    sk.fill_mask(ring, (30, 90, 30), 0.8)
    arrow = sk.polygon_mask([(4.2, 6.3), (8.2, 6.3), (8.2, 3.8), (12.4, 8), (8.2, 12.2), (8.2, 9.7), (4.2, 9.7)])
    sk.fill_mask(arrow, (255, 255, 255))
    return sk.finish()


def midpage():
    """The stitched spine shown down the middle while the pad is put away,
    30 x 146, repeated downwards without a seam."""
    w, h, ss = 30, 146, 4
    rng = seeded("midpage.png")
    leather = value_noise(w * ss, h * ss, 6, 29, rng)
    leather = periodic_blur(leather, 2)
    base = Image.new("RGBA", (w * ss, h * ss), (0, 0, 0, 0))
    band = Image.new("L", base.size, 0)
    ImageDraw.Draw(band).rectangle([5 * ss, 0, 25 * ss - 1, h * ss], fill=255)
    shade = Image.new("RGBA", base.size, (0, 0, 0, 0))
    # A soft shadow on both sides of the band.
    sh = Image.new("L", base.size, 0)
    ImageDraw.Draw(sh).rectangle([4 * ss, 0, 27 * ss, h * ss], fill=200)
    sh = sh.filter(ImageFilter.BoxBlur(2 * ss))
    shade.paste((20, 10, 0, 255), (0, 0), sh.point(lambda v: int(v * 0.5)))
    base = Image.alpha_composite(base, shade)
    colour = Image.merge("RGB", [leather.point(lambda v, c=c: int(c + (v - 128) * 0.18)) for c in (120, 78, 46)])
    rounded = Image.new("L", base.size, 0)
    px = rounded.load()
    for x in range(w * ss):
        t = (x - 15 * ss) / (10 * ss)
        val = int(255 * max(0.0, 1 - 0.35 * t * t))
        for y in range(h * ss):
            px[x, y] = val
    colour = ImageChops.multiply(colour, Image.merge("RGB", (rounded, rounded, rounded)))
    leather_layer = Image.new("RGBA", base.size, (0, 0, 0, 0))
    leather_layer.paste(colour.convert("RGBA"), (0, 0), band)
    base = Image.alpha_composite(base, leather_layer)
    d = ImageDraw.Draw(base)
    stitches = 11
    for i in range(stitches):
        y0 = (i + 0.2) * h / stitches * ss
        y1 = (i + 0.72) * h / stitches * ss
        for x in (8.2 * ss, 21.8 * ss):
            d.line([(x, y0), (x, y1)], fill=(236, 214, 170, 235), width=int(1.3 * ss))
            d.line([(x + ss * 0.6, y0 + ss), (x + ss * 0.6, y1 + ss)], fill=(40, 20, 6, 90), width=int(0.8 * ss))
    return base.resize((w, h), Image.Resampling.LANCZOS)
