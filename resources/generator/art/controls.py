"""Buttons and small controls: the menu column, the Projects window's round
buttons, list icons, slider thumbs and the slices of the glowing buttons."""
import math

from PIL import ImageChops

from .common import Sketch, darken, font, rgba

INK = (78, 54, 34)          # warm dark brown for glyphs on light faces
IVORY = (252, 247, 234)
STATES = ("on", "hover", "pressed")


# -- the menu column ------------------------------------------------------------
# Buttons are 43 x 23 and sit at x = 2 in a 47-pixel column, 25 pixels apart.
MENU_W, MENU_H = 43, 23


def _menu_face(sk, state):
    """The ivory tile every menu button sits on; returns the glyph offset."""
    tile = sk.rounded_mask((1, 1, MENU_W - 1, MENU_H - 1), 6)
    if state == "hover":
        sk.glow(tile, 1.4, (255, 214, 120), 1.0)
        sk.fill_mask(tile, sk.vgradient((255, 252, 242), (250, 232, 196), 1, MENU_H - 1))
        ring = (214, 150, 60)
    elif state == "pressed":
        sk.fill_mask(tile, sk.vgradient((214, 196, 164), (236, 222, 194), 1, MENU_H - 1))
        ring = (150, 112, 70)
    else:
        sk.shadow(tile, 0.8, (0, 0.8), (30, 20, 10), 0.45)
        sk.fill_mask(tile, sk.vgradient((252, 248, 238, 240), (236, 226, 206, 240), 1, MENU_H - 1))
        ring = (176, 150, 118)
    edge = ImageChops.subtract(tile, sk.rounded_mask((1.9, 1.9, MENU_W - 1.9, MENU_H - 1.9), 5.2))
    sk.fill_mask(edge, ring)
    if state != "pressed":
        shine = sk.rounded_mask((3, 2.2, MENU_W - 3, 9), 4)
        sk.fill_mask(shine, sk.vgradient((255, 255, 255, 120), (255, 255, 255, 0), 2.2, 9))
    return (0.5, 0.8) if state == "pressed" else (0, 0)


def _grip(sk, dx, dy):
    """Six dots on the left: these buttons are dragged, not clicked."""
    for i in range(3):
        for j in range(2):
            dot = sk.ellipse_mask((4.6 + j * 2.6 + dx, 7 + i * 3 + dy, 6.0 + j * 2.6 + dx, 8.4 + i * 3 + dy))
            sk.fill_mask(dot, (150, 124, 94))


def _mini_note(sk, cx, cy, colour, size=12, tilt=-0.12):
    def rot(x, y):
        return (cx + x * math.cos(tilt) - y * math.sin(tilt), cy + x * math.sin(tilt) + y * math.cos(tilt))
    h = size / 2
    body = sk.polygon_mask([rot(-h, -h), rot(h, -h), rot(h, h - 3), rot(h - 3, h), rot(-h, h)])
    sk.shadow(body, 0.7, (0.5, 0.8), (40, 30, 10), 0.5)
    sk.fill_mask(body, rgba(colour))
    fold = sk.polygon_mask([rot(h, h - 3), rot(h - 3, h), rot(h - 3, h - 3)])
    sk.fill_mask(fold, darken(colour, 0.25))
    top = sk.polygon_mask([rot(-h, -h), rot(h, -h), rot(h, -h + 2), rot(-h, -h + 2)])
    sk.fill_mask(top, darken(colour, 0.12))


def _plus(sk, cx, cy, r=2.6, width=1.5, colour=INK):
    m = sk.stroke_mask([(cx - r, cy), (cx + r, cy)], width)
    m = ImageChops.lighter(m, sk.stroke_mask([(cx, cy - r), (cx, cy + r)], width))
    sk.fill_mask(m, colour)


def menu_note(colour, state):
    sk = Sketch(MENU_W, MENU_H)
    dx, dy = _menu_face(sk, state)
    _grip(sk, dx, dy)
    _mini_note(sk, 22 + dx, 11.5 + dy, colour)
    _plus(sk, 34 + dx, 11.5 + dy)
    return sk.finish()


def menu_photo(state):
    sk = Sketch(MENU_W, MENU_H)
    dx, dy = _menu_face(sk, state)
    _grip(sk, dx, dy)
    x0, y0 = 15.5 + dx, 4.5 + dy
    frame = sk.rounded_mask((x0, y0, x0 + 13, y0 + 14.5), 0.8)
    sk.shadow(frame, 0.7, (0.5, 0.8), (40, 30, 10), 0.5)
    sk.fill_mask(frame, (255, 253, 248))
    pic = sk.rounded_mask((x0 + 1.5, y0 + 1.5, x0 + 11.5, y0 + 10.5), 0.3)
    sk.fill_mask(pic, sk.vgradient((150, 196, 230), (226, 238, 246), y0 + 1.5, y0 + 10.5))
    hill = sk.polygon_mask([(x0 + 1.5, y0 + 10.5), (x0 + 5, y0 + 6), (x0 + 8, y0 + 8.5), (x0 + 11.5, y0 + 5.5),
                            (x0 + 11.5, y0 + 10.5)])
    sk.fill_mask(hill, (96, 150, 84))
    sun = sk.ellipse_mask((x0 + 3, y0 + 2.6, x0 + 5.4, y0 + 5))
    sk.fill_mask(sun, (250, 214, 90))
    edge = ImageChops.subtract(frame, sk.rounded_mask((x0 + 0.5, y0 + 0.5, x0 + 12.5, y0 + 14), 0.6))
    sk.fill_mask(edge, (170, 160, 150))
    _plus(sk, 34 + dx, 11.5 + dy)
    return sk.finish()


def menu_desks(state):
    sk = Sketch(MENU_W, MENU_H)
    dx, dy = _menu_face(sk, state)
    for i in range(2):
        for j in range(2):
            x, y = 14 + i * 8 + dx, 4 + j * 7.5 + dy
            cell = sk.rounded_mask((x, y, x + 7, y + 6.5), 1.2)
            lit = (i, j) == (0, 0)
            sk.fill_mask(cell, (204, 150, 84) if lit else (170, 130, 92))
            page = sk.rounded_mask((x + 2.3, y + 1.2, x + 4.7, y + 5.3), 0.3)
            sk.fill_mask(page, (255, 252, 244))
    return sk.finish()


def menu_full_screen(state):
    sk = Sketch(MENU_W, MENU_H)
    dx, dy = _menu_face(sk, state)
    cx, cy = 21.5 + dx, 11.5 + dy
    m = sk.mask()
    for sx in (-1, 1):
        for sy in (-1, 1):
            tip = (cx + sx * 7.5, cy + sy * 6.5)
            m = ImageChops.lighter(m, sk.stroke_mask([(cx + sx * 2.5, cy + sy * 2), tip], 1.5))
            m = ImageChops.lighter(m, sk.stroke_mask([(tip[0] - sx * 3.6, tip[1]), tip, (tip[0], tip[1] - sy * 3.4)],
                                                     1.5))
    sk.fill_mask(m, INK)
    return sk.finish()


def menu_flip_view(state):
    sk = Sketch(MENU_W, MENU_H)
    dx, dy = _menu_face(sk, state)
    cx, cy = 21.5 + dx, 11.5 + dy
    page = sk.rounded_mask((cx - 5, cy - 7.5, cx + 5, cy + 7.5), 0.8)
    sk.shadow(page, 0.6, (0.4, 0.7), (40, 30, 10), 0.45)
    sk.fill_mask(page, (255, 254, 250))
    edge = ImageChops.subtract(page, sk.rounded_mask((cx - 4.4, cy - 6.9, cx + 4.4, cy + 6.9), 0.5))
    sk.fill_mask(edge, (150, 140, 128))
    for k in range(5):
        y = cy - 4.4 + k * 2.3
        sk.fill_mask(sk.rounded_mask((cx - 3.3, y, cx + 3.3, y + 0.6), 0), (120, 150, 200))
    for s in (-1, 1):
        tip = (cx + s * 13, cy)
        m = sk.stroke_mask([(cx + s * 7.6, cy), tip], 1.4)
        m = ImageChops.lighter(m, sk.stroke_mask([(tip[0] - s * 2.8, cy - 2.6), tip, (tip[0] - s * 2.8, cy + 2.6)],
                                                 1.4))
        sk.fill_mask(m, INK)
    return sk.finish()


def menu_font(state, on_note):
    sk = Sketch(MENU_W, MENU_H)
    dx, dy = _menu_face(sk, state)
    if on_note:
        _mini_note(sk, 21.5 + dx, 11.5 + dy, (234, 222, 87), size=17, tilt=0.0)
        txt = sk.text_mask((21.5 + dx, 12.6 + dy), "Aa", font("hand", 11), "mm")
    else:
        txt = sk.text_mask((21.5 + dx, 12 + dy), "Aa", font("serif_bold", 15), "mm")
    sk.fill_mask(txt, INK)
    return sk.finish()


# -- the Projects window's round buttons, 15 x 15 -------------------------------

def _badge(sk, state):
    disc = sk.ellipse_mask((0.6, 0.6, 14.4, 14.4))
    if state == "hover":
        face, glyph = ((255, 224, 150), (238, 176, 76)), (70, 40, 10)
    elif state == "pressed":
        face, glyph = ((120, 84, 52), (150, 108, 70)), IVORY
    elif state == "disabled":
        face, glyph = ((236, 232, 226, 150), (220, 214, 206, 150)), (160, 152, 142)
    else:
        face, glyph = ((255, 252, 242), (232, 220, 198)), INK
    sk.fill_mask(disc, sk.vgradient(face[0], face[1], 0.6, 14.4))
    ring = ImageChops.subtract(disc, sk.ellipse_mask((1.5, 1.5, 13.5, 13.5)))
    sk.fill_mask(ring, (150, 120, 86) if state != "disabled" else (190, 182, 172))
    return glyph


def small_button(kind, state):
    sk = Sketch(15, 15)
    glyph = _badge(sk, state)
    c = 7.5 + (0.4 if state == "pressed" else 0)
    if kind == "plus":
        _plus(sk, c, c, 3.6, 1.7, glyph)
    elif kind == "minus":
        sk.fill_mask(sk.stroke_mask([(c - 3.6, c), (c + 3.6, c)], 1.7), glyph)
    elif kind == "xclose":
        m = sk.stroke_mask([(c - 3, c - 3), (c + 3, c + 3)], 1.6)
        m = ImageChops.lighter(m, sk.stroke_mask([(c + 3, c - 3), (c - 3, c + 3)], 1.6))
        sk.fill_mask(m, glyph if state != "on" else (170, 50, 40))
    else:  # edit: a pencil
        body = sk.polygon_mask([(c - 4.2, c + 2.4), (c + 2.4, c - 4.2), (c + 4.2, c - 2.4), (c - 2.4, c + 4.2)])
        sk.fill_mask(body, glyph)
        tip = sk.polygon_mask([(c - 4.2, c + 2.4), (c - 2.4, c + 4.2), (c - 5, c + 5)])
        sk.fill_mask(tip, glyph)
    return sk.finish()


# -- list icons and check boxes -----------------------------------------------------

def remove_icon(red):
    """The remove mark at the right of a list row, 14 x 14."""
    sk = Sketch(14, 14)
    disc = sk.ellipse_mask((0.5, 0.5, 13.5, 13.5))
    face = ((232, 92, 76), (186, 44, 36)) if red else ((190, 184, 176), (150, 144, 136))
    sk.fill_mask(disc, sk.vgradient(face[0], face[1], 0.5, 13.5))
    sk.fill_mask(sk.stroke_mask([(4, 7), (10, 7)], 1.8), (255, 255, 255))
    return sk.finish()


def right_arrow():
    """The small arrow beside the selected or pointed-at row, 8 x 12."""
    sk = Sketch(8, 12)
    tri = sk.polygon_mask([(1.5, 1.5), (6.8, 6), (1.5, 10.5)])
    sk.fill_mask(tri, (96, 64, 36))
    return sk.finish()


def check_box(ticked):
    sk = Sketch(16, 16)
    box = sk.rounded_mask((1, 1, 15, 15), 2.5)
    sk.fill_mask(box, sk.vgradient((255, 254, 250), (240, 234, 222), 1, 15))
    ring = ImageChops.subtract(box, sk.rounded_mask((2, 2, 14, 14), 1.8))
    sk.fill_mask(ring, (150, 124, 94))
    if ticked:
        sk.fill_mask(sk.stroke_mask([(4.2, 8.4), (7, 11.4), (12.2, 4.6)], 2), (60, 130, 60))
    return sk.finish()


# -- slider thumbs, 8 x 14 -------------------------------------------------------------

def slider(alternate):
    sk = Sketch(8, 14)
    pill = sk.rounded_mask((0.5, 0.5, 7.5, 13.5), 3.5)
    face = ((255, 214, 130), (222, 152, 60)) if alternate else ((255, 252, 244), (214, 204, 188))
    sk.fill_mask(pill, sk.vgradient(face[0], face[1], 0.5, 13.5))
    for y in (5, 7, 9):
        sk.fill_mask(sk.rounded_mask((2.2, y, 5.8, y + 0.8), 0), (120, 96, 70))
    return sk.finish()


# -- glowing button slices (30 wide, 50 high) -----------------------------------------------

def glow_slices(kind):
    """Left, middle and right slices of a glowing button; the face stays
    black in rows 12..32 where the caption's black band is drawn."""
    w, h = 150, 50
    sk = Sketch(w, h, background=(0, 0, 0, 255))
    pill = sk.rounded_mask((3, 4, w - 3, 42), 13)
    inner = sk.rounded_mask((4.4, 5.4, w - 4.4, 40.6), 11.6)
    ring = ImageChops.subtract(pill, inner)
    if kind == "g":      # hover
        sk.glow(pill, 2.6, (255, 176, 70), 0.85)
        ring_colour = (255, 206, 120)
    elif kind == "gp":   # pressed
        ring_colour = (214, 136, 48)
    else:                # normal
        ring_colour = (132, 120, 106)
    sk.fill_mask(pill, (0, 0, 0))
    if kind == "gp":
        # A warm light along the bottom, below the caption's rows.
        sk.fill_mask(sk.rounded_mask((6, 33.2, w - 6, 40.6), 4), sk.vgradient((0, 0, 0), (130, 76, 22), 33.2, 40.6))
    else:
        top = sk.rounded_mask((8, 6, w - 8, 12), 4)
        tint = (255, 220, 160, 70) if kind == "g" else (255, 255, 255, 38)
        sk.fill_mask(top, sk.vgradient(tint, (0, 0, 0, 0), 6, 12))
    sk.fill_mask(ring, ring_colour)
    img = sk.finish()
    return img.crop((0, 0, 30, 50)), img.crop((60, 0, 90, 50)), img.crop((120, 0, 150, 50))
