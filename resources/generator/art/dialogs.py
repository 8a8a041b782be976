"""Pictures of the covering dialogs (dark, see-through overlays) and of the
free-write clock: close and Done buttons, the font picker's tabs and
selection bar, the paper picker's sheets, the warning sign, clock digits."""
from PIL import ImageChops

from .common import Sketch, font

IVORY = (252, 247, 234)


def _pill_button(w, h, state, primary):
    sk = Sketch(w, h)
    pill = sk.rounded_mask((1.5, 1.5, w - 1.5, h - 2), (h - 3.5) / 2)
    inner = sk.rounded_mask((2.6, 2.6, w - 2.6, h - 3.1), (h - 5.7) / 2)
    ring = ImageChops.subtract(pill, inner)
    if primary:
        faces = {"on": ((255, 230, 170), (236, 178, 84)), "hover": ((255, 242, 204), (250, 196, 104)),
                 "pressed": ((214, 150, 62), (236, 182, 96))}
        ink, ring_colour = (70, 40, 10), (160, 104, 36)
    else:
        faces = {"on": ((74, 68, 62), (40, 36, 33)), "hover": ((96, 86, 74), (52, 46, 40)),
                 "pressed": ((30, 27, 25), (52, 47, 42))}
        ink, ring_colour = IVORY, (150, 140, 128)
    if state == "hover":
        sk.glow(pill, 1.6, (255, 196, 96), 0.9)
        ring_colour = (255, 206, 120)
        if not primary:
            ink = (255, 226, 170)
    sk.fill_mask(pill, sk.vgradient(faces[state][0], faces[state][1], 1.5, h - 2))
    if state != "pressed":
        shine = sk.rounded_mask((5, 2.5, w - 5, h * 0.45), (h * 0.45 - 2.5) / 2)
        sk.fill_mask(shine, sk.vgradient((255, 255, 255, 80 if primary else 40), (255, 255, 255, 0), 2.5, h * 0.45))
    sk.fill_mask(ring, ring_colour)
    dy = 0.6 if state == "pressed" else 0
    return sk, ink, dy


def close_button(state):
    """"close", 81 x 28: top right of every covering dialog."""
    sk, ink, dy = _pill_button(81, 28, state, primary=False)
    txt = sk.text_mask((33, 13.6 + dy), "Close", font("sans_bold", 11.5), "mm")
    sk.fill_mask(txt, ink)
    x = sk.stroke_mask([(58.5, 9.6 + dy), (65.5, 16.6 + dy)], 1.8)
    x = ImageChops.lighter(x, sk.stroke_mask([(65.5, 9.6 + dy), (58.5, 16.6 + dy)], 1.8))
    sk.fill_mask(x, ink)
    return sk.finish()


def done_button(state):
    """"Done", 70 x 28: the bottom-centre button of covering dialogs."""
    sk, ink, dy = _pill_button(70, 28, state, primary=True)
    txt = sk.text_mask((35, 13.6 + dy), "Done", font("sans_bold", 12.5), "mm")
    sk.fill_mask(txt, ink)
    return sk.finish()


def tab_button(kind, state):
    """The font picker's two tabs, 64 x 40: "fonts" and "font_size"."""
    w, h = 64, 40
    sk = Sketch(w, h)
    tab = sk.rounded_mask((1.5, 1.5, w - 1.5, h - 1.5), 8)
    faces = {"on": ((70, 64, 58), (38, 35, 32)), "hover": ((96, 84, 70), (50, 44, 38)),
             "pressed": ((255, 226, 160), (236, 176, 82))}
    ink = (70, 40, 10) if state == "pressed" else IVORY
    if state == "hover":
        sk.glow(tab, 1.6, (255, 196, 96), 0.9)
        ink = (255, 226, 170)
    sk.fill_mask(tab, sk.vgradient(faces[state][0], faces[state][1], 1.5, h - 1.5))
    ring = ImageChops.subtract(tab, sk.rounded_mask((2.6, 2.6, w - 2.6, h - 2.6), 7))
    sk.fill_mask(ring, (255, 206, 120) if state == "hover" else (150, 140, 128))
    if kind == "fonts":
        glyph = sk.text_mask((32, 14), "Aa", font("serif_bold", 17), "mm")
        label = "Fonts"
    else:
        glyph = sk.text_mask((27, 15.5), "A", font("serif_bold", 19), "mm")
        glyph = ImageChops.lighter(glyph, sk.text_mask((38, 17.6), "A", font("serif_bold", 11), "mm"))
        label = "Size"
    sk.fill_mask(glyph, ink)
    sk.fill_mask(sk.text_mask((32, 31), label, font("sans_bold", 10), "mm"), ink)
    return sk.finish()


def cool_bar():
    """The selection bar behind the chosen face in the font list, 500 x 34;
    its lit band covers rows 10..32, where the chosen row's name is drawn."""
    sk = Sketch(500, 34)
    band = sk.rounded_mask((2, 10, 498, 32), 6)
    sk.glow(band, 2.2, (255, 176, 70), 0.55)
    sk.fill_mask(band, sk.vgradient((150, 100, 40, 230), (96, 60, 22, 230), 10, 32))
    ring = ImageChops.subtract(band, sk.rounded_mask((3, 11, 497, 31), 5))
    sk.fill_mask(ring, (255, 200, 110))
    shine = sk.rounded_mask((6, 11, 494, 19), 4)
    sk.fill_mask(shine, sk.vgradient((255, 230, 180, 70), (255, 230, 180, 0), 11, 19))
    return sk.finish()


# -- the paper picker ------------------------------------------------------------------

def _sheet(sk, x0, y0, w, h, tilt_lines=True, lined=True):
    m = sk.rounded_mask((x0, y0, x0 + w, y0 + h), 1.2)
    sk.shadow(m, 2.2, (1.4, 2.2), (0, 0, 0), 0.6)
    sk.fill_mask(m, sk.vgradient((255, 255, 252), (244, 240, 230), y0, y0 + h))
    if lined:
        for k in range(int((h - 18) / 7)):
            y = y0 + 16 + k * 7
            sk.fill_mask(sk.rounded_mask((x0 + 5, y, x0 + w - 5, y + 0.7), 0), (150, 180, 220))
        sk.fill_mask(sk.rounded_mask((x0 + 14, y0 + 2, x0 + 14.8, y0 + h - 2), 0), (226, 120, 120))
    return m


def paper_sheet():
    """A paper in the paper picker, 100 x 112."""
    sk = Sketch(100, 112)
    _sheet(sk, 10, 4, 80, 102)
    # A dog-eared corner.
    fold = sk.polygon_mask([(78, 106), (90, 94), (80, 96)])
    sk.fill_mask(fold, (226, 220, 206))
    cut = sk.polygon_mask([(90, 94), (90, 106.5), (78, 106.5)])
    sk.img.paste((0, 0, 0, 0), (0, 0), cut)
    return sk.finish()


def paper_folder():
    """A folder of papers in the paper picker, 100 x 112: a kraft folder
    with sheets peeking out."""
    sk = Sketch(100, 112)
    back = sk.polygon_mask([(6, 22), (36, 22), (42, 16), (94, 16), (94, 104), (6, 104)])
    sk.shadow(back, 2.2, (1.4, 2.2), (0, 0, 0), 0.6)
    sk.fill_mask(back, sk.vgradient((196, 152, 98), (172, 128, 78), 16, 104))
    _sheet(sk, 16, 10, 66, 80)
    _sheet(sk, 22, 16, 66, 80)
    front = sk.polygon_mask([(4, 44), (96, 44), (94, 106), (6, 106)])
    sk.shadow(front, 1.6, (0, -1), (0, 0, 0), 0.35)
    sk.fill_mask(front, sk.vgradient((224, 182, 124), (190, 144, 90), 44, 106))
    edge = ImageChops.subtract(front, sk.polygon_mask([(5, 45.4), (95, 45.4), (93, 105), (7, 105)]))
    sk.fill_mask(edge, (150, 110, 66))
    label = sk.rounded_mask((34, 62, 66, 76), 2)
    sk.fill_mask(label, (250, 244, 226))
    for k in range(2):
        sk.fill_mask(sk.rounded_mask((38, 66 + k * 4, 62 - k * 8, 67 + k * 4), 0.5), (170, 140, 100))
    return sk.finish()


def paper_glow():
    """The glow laid around the paper under the pointer, 168 x 164; clear in
    the middle so the sheet shows through."""
    sk = Sketch(168, 164)
    outer = sk.rounded_mask((20, 12, 148, 152), 18)
    hole = sk.rounded_mask((34, 26, 134, 138), 4)
    halo = ImageChops.subtract(outer, hole)
    sk.glow(halo, 7, (255, 190, 90), 0.9)
    ring = ImageChops.subtract(sk.rounded_mask((30, 22, 138, 142), 8), sk.rounded_mask((32, 24, 136, 140), 7))
    sk.fill_mask(ring, (255, 216, 140), 0.9)
    # Keep the sheet itself clear.
    sk.img.paste((0, 0, 0, 0), (0, 0), sk.rounded_mask((34, 26, 134, 138), 1))
    return sk.finish()


def warn_sign():
    """The warning sign at the left of a warning box, 160 x 150."""
    sk = Sketch(160, 150)
    tri = [(80, 16), (146, 130), (14, 130)]
    # A triangle with rounded corners: its outline drawn with a thick round pen.
    shape = ImageChops.lighter(sk.polygon_mask(tri), sk.stroke_mask(tri, 16, closed=True))
    sk.glow(shape, 8, (255, 170, 60), 0.45)
    sk.fill_mask(shape, sk.vgradient((255, 214, 120), (232, 150, 50), 10, 138))
    inner = sk.stroke_mask(tri, 9, closed=True)
    inner = ImageChops.lighter(inner, sk.polygon_mask(tri))
    rim = ImageChops.subtract(shape, inner)
    sk.fill_mask(rim, (196, 116, 30), 0.7)
    shine = sk.polygon_mask([(80, 26), (110, 80), (50, 80)])
    sk.fill_mask(shine, sk.vgradient((255, 255, 255, 80), (255, 255, 255, 0), 26, 80))
    bar = sk.polygon_mask([(74, 52), (86, 52), (83.5, 96), (76.5, 96)])
    bar = ImageChops.lighter(bar, sk.rounded_mask((74, 48, 86, 58), 5))
    dot = sk.ellipse_mask((73.5, 104, 86.5, 117))
    sk.fill_mask(ImageChops.lighter(bar, dot), (60, 34, 10))
    return sk.finish()


# -- the free-write clock ------------------------------------------------------------------

DIGIT_NAMES = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"]


def digit(n):
    """A flip-clock card, 21 x 34, with a cream numeral."""
    sk = Sketch(21, 34, background=(0, 0, 0, 255))
    card = sk.rounded_mask((0.5, 0.5, 20.5, 33.5), 3)
    sk.fill_mask(card, sk.vgradient((70, 64, 58), (36, 33, 30), 0.5, 33.5))
    lower = sk.rounded_mask((0.5, 17, 20.5, 33.5), 3)
    sk.fill_mask(lower, sk.vgradient((48, 44, 40), (30, 28, 26), 17, 33.5))
    txt = sk.text_mask((10.5, 17.6), str(n), font("serif_bold", 27), "mm")
    sk.fill_mask(txt, (246, 232, 196))
    sk.fill_mask(sk.rounded_mask((0.5, 16.6, 20.5, 17.6), 0), (0, 0, 0), 0.9)
    shine = sk.rounded_mask((1.5, 1.2, 19.5, 8), 2)
    sk.fill_mask(shine, sk.vgradient((255, 255, 255, 40), (255, 255, 255, 0), 1.2, 8))
    return sk.finish()


def dots():
    """The colon between minutes and seconds, 7 x 16."""
    sk = Sketch(7, 16, background=(0, 0, 0, 255))
    for y in (2, 10):
        sk.fill_mask(sk.ellipse_mask((1, y, 6, y + 5)), sk.vgradient((255, 240, 206), (226, 200, 150), y, y + 5))
    return sk.finish()


def clock_button(kind, state):
    """The clock's buttons on its black face: mins5/10/15 (45 x 20), rewind
    (30 x 15), play, pause and info (15 x 15)."""
    sizes = {"mins5": (45, 20), "mins10": (45, 20), "mins15": (45, 20), "rewind": (30, 15), "play": (15, 15),
             "pause": (15, 15), "info": (15, 15)}
    w, h = sizes[kind]
    sk = Sketch(w, h, background=(0, 0, 0, 255))
    face = sk.rounded_mask((0.5, 0.5, w - 0.5, h - 0.5), min(6, h / 2 - 0.5))
    faces = {"on": ((64, 58, 52), (36, 33, 30)), "hover": ((92, 80, 66), (50, 44, 38)),
             "pressed": ((246, 196, 110), (214, 150, 62))}
    ink = (60, 34, 10) if state == "pressed" else ((255, 226, 170) if state == "hover" else (240, 226, 196))
    sk.fill_mask(face, sk.vgradient(faces[state][0], faces[state][1], 0.5, h - 0.5))
    ring = ImageChops.subtract(face, sk.rounded_mask((1.4, 1.4, w - 1.4, h - 1.4), min(5, h / 2 - 1.4)))
    sk.fill_mask(ring, (255, 206, 120) if state == "hover" else (110, 100, 90))
    cx, cy = w / 2, h / 2
    if kind.startswith("mins"):
        num = kind[4:]
        sk.fill_mask(sk.text_mask((cx, cy + 0.3), f"{num} min", font("sans_bold", 10), "mm"), ink)
    elif kind == "play":
        sk.fill_mask(sk.polygon_mask([(cx - 2.4, cy - 3.6), (cx + 3.6, cy), (cx - 2.4, cy + 3.6)]), ink)
    elif kind == "pause":
        for x in (cx - 2.6, cx + 0.8):
            sk.fill_mask(sk.rounded_mask((x, cy - 3.4, x + 1.8, cy + 3.4), 0.4), ink)
    elif kind == "rewind":
        sk.fill_mask(sk.rounded_mask((cx - 7.5, cy - 3.4, cx - 5.9, cy + 3.4), 0.3), ink)
        for x in (cx - 5.6, cx + 0.6):
            sk.fill_mask(sk.polygon_mask([(x + 6, cy - 3.6), (x, cy), (x + 6, cy + 3.6)]), ink)
    else:  # info
        sk.fill_mask(sk.text_mask((cx, cy + 0.4), "?", font("serif_bold", 11), "mm"), ink)
    return sk.finish()
