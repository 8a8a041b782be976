"""The application's icon (PNG sizes and SVG), the About picture and the
pictures of the Twitter window."""
import math

from PIL import Image, ImageChops

from .common import Sketch, font

# -- the application icon ---------------------------------------------------------
# The icon is laid out on a 256-unit square; the PNGs and the SVG share it.

BASE = ((16, 16, 240, 240), 52)
BASE_TOP, BASE_BOTTOM = (150, 102, 60), (92, 58, 30)
PAGE = (116, 138, 132, 164, -7)  # centre x, centre y, width, height, degrees
PAGE_FILL = (253, 249, 236)
NOTE = (178, 84, 74, 74, 9)
NOTE_FILL = (240, 210, 70)
PENCIL = ((206, 222), (112, 128), 15)  # back end, tip, width


def _rot(cx, cy, w, h, deg, points):
    a = math.radians(deg)
    out = []
    for x, y in points:
        out.append((cx + x * math.cos(a) - y * math.sin(a), cy + x * math.sin(a) + y * math.cos(a)))
    return out


def _rect(cx, cy, w, h, deg, r=0.0):
    """Corners of a rotated, optionally rounded rectangle (as a polygon)."""
    pts = []
    hw, hh = w / 2, h / 2
    if r <= 0:
        pts = [(-hw, -hh), (hw, -hh), (hw, hh), (-hw, hh)]
    else:
        for (x, y, a0) in ((hw - r, -hh + r, -90), (hw - r, hh - r, 0), (-hw + r, hh - r, 90), (-hw + r, -hh + r, 180)):
            for k in range(7):
                a = math.radians(a0 + k * 15)
                pts.append((x + r * math.cos(a), y + r * math.sin(a)))
    return _rot(cx, cy, w, h, deg, pts)


def _pencil_shapes():
    (x0, y0), (x1, y1), w = PENCIL
    ang = math.atan2(y1 - y0, x1 - x0)
    nx, ny = -math.sin(ang) * w / 2, math.cos(ang) * w / 2
    ln = math.hypot(x1 - x0, y1 - y0)
    ux, uy = math.cos(ang), math.sin(ang)

    def at(t, side):
        return (x0 + ux * ln * t + nx * side, y0 + uy * ln * t + ny * side)
    body = [at(0.0, -1), at(0.70, -1), at(0.70, 1), at(0.0, 1)]
    stripe = [at(0.0, -0.25), at(0.70, -0.25), at(0.70, 0.25), at(0.0, 0.25)]
    wood = [at(0.70, -1), at(0.93, -0.28), at(0.93, 0.28), at(0.70, 1)]
    lead = [at(0.93, -0.28), at(1.0, 0), at(0.93, 0.28)]
    band = [at(0.0, -1), at(0.08, -1), at(0.08, 1), at(0.0, 1)]
    return body, stripe, wood, lead, band


def icon_png(size):
    """The icon at one size; small sizes leave out the fine detail."""
    k = size / 256.0
    sk = Sketch(size, size, ss=max(4, 1024 // size))

    def S(points):
        return [(x * k, y * k) for x, y in points]
    (bx0, by0, bx1, by1), br = BASE
    base = sk.rounded_mask((bx0 * k, by0 * k, bx1 * k, by1 * k), br * k)
    sk.shadow(base, max(0.6, 6 * k), (0, 4 * k), (0, 0, 0), 0.45)
    sk.fill_mask(base, sk.vgradient(BASE_TOP, BASE_BOTTOM, by0 * k, by1 * k))
    if size >= 32:
        rim = ImageChops.subtract(base, sk.rounded_mask(((bx0 + 4) * k, (by0 + 4) * k, (bx1 - 4) * k, (by1 - 4) * k),
                                                        (br - 4) * k))
        sk.fill_mask(rim, (255, 230, 190), 0.25)
    cx, cy, w, h, deg = PAGE
    page = sk.polygon_mask(S(_rect(cx, cy, w, h, deg, 6)))
    sk.shadow(page, max(0.5, 5 * k), (2 * k, 4 * k), (30, 15, 0), 0.5)
    sk.fill_mask(page, PAGE_FILL)
    if size >= 22:
        lines = 7 if size >= 48 else 4
        for i in range(lines):
            y = -h / 2 + 34 + i * (h - 50) / max(1, lines - 1)
            line = sk.polygon_mask(S(_rot(cx, cy, w, h, deg, [(-w / 2 + 14, y), (w / 2 - 14, y),
                                                                 (w / 2 - 14, y + 3.2), (-w / 2 + 14, y + 3.2)])))
            sk.fill_mask(line, (120, 156, 206))
        if size >= 48:
            margin = sk.polygon_mask(S(_rot(cx, cy, w, h, deg, [(-w / 2 + 30, -h / 2 + 8), (-w / 2 + 32.5, -h / 2 + 8),
                                                                   (-w / 2 + 32.5, h / 2 - 8), (-w / 2 + 30, h / 2 - 8)])))
            sk.fill_mask(margin, (222, 110, 100))
    ncx, ncy, nw, nh, ndeg = NOTE
    note = sk.polygon_mask(S(_rect(ncx, ncy, nw, nh, ndeg, 3)))
    sk.shadow(note, max(0.5, 4 * k), (2 * k, 3.5 * k), (30, 15, 0), 0.5)
    sk.fill_mask(note, NOTE_FILL)
    if size >= 32:
        gum = sk.polygon_mask(S(_rot(ncx, ncy, nw, nh, ndeg, [(-nw / 2, -nh / 2), (nw / 2, -nh / 2),
                                                               (nw / 2, -nh / 2 + 12), (-nw / 2, -nh / 2 + 12)])))
        sk.fill_mask(gum, (214, 184, 50), 0.6)
    if size >= 48:
        body, stripe, wood, lead, band = _pencil_shapes()
        pen = sk.polygon_mask(S(body))
        sk.shadow(ImageChops.lighter(pen, sk.polygon_mask(S(wood))), max(0.5, 4 * k), (3 * k, 4 * k), (30, 15, 0), 0.45)
        sk.fill_mask(pen, (236, 150, 52))
        sk.fill_mask(sk.polygon_mask(S(stripe)), (250, 186, 90))
        sk.fill_mask(sk.polygon_mask(S(wood)), (238, 204, 150))
        sk.fill_mask(sk.polygon_mask(S(lead)), (60, 52, 46))
        sk.fill_mask(sk.polygon_mask(S(band)), (196, 80, 88))
    return sk.finish()


def _svg_points(points):
    return " ".join(f"{x:.2f},{y:.2f}" for x, y in points)


def icon_svg():
    """The same icon as scalable vector graphics."""
    (bx0, by0, bx1, by1), br = BASE
    cx, cy, w, h, deg = PAGE
    ncx, ncy, nw, nh, ndeg = NOTE
    body, stripe, wood, lead, band = _pencil_shapes()

    def hexc(c):
        return "#%02x%02x%02x" % c[:3]
    lines = []
    for i in range(7):
        y = -h / 2 + 34 + i * (h - 50) / 6
        lines.append(f'<rect x="{-w / 2 + 14:.2f}" y="{y:.2f}" width="{w - 28:.2f}" height="3.2" fill="#789cce"/>')
    out = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">',
        '  <title>Penwick</title>',
        '  <defs>',
        f'    <linearGradient id="desk" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{hexc(BASE_TOP)}"/>'
        f'<stop offset="1" stop-color="{hexc(BASE_BOTTOM)}"/></linearGradient>',
        '    <filter id="soft" x="-20%" y="-20%" width="140%" height="140%">'
        '<feGaussianBlur stdDeviation="4"/></filter>',
        '  </defs>',
        f'  <rect x="{bx0}" y="{by0 + 4}" width="{bx1 - bx0}" height="{by1 - by0}" rx="{br}" fill="#000" '
        'opacity="0.35" filter="url(#soft)"/>',
        f'  <rect x="{bx0}" y="{by0}" width="{bx1 - bx0}" height="{by1 - by0}" rx="{br}" fill="url(#desk)"/>',
        f'  <g transform="translate({cx} {cy}) rotate({deg})">',
        f'    <rect x="{-w / 2 + 2}" y="{-h / 2 + 4}" width="{w}" height="{h}" rx="6" fill="#1e0f00" opacity="0.45" '
        'filter="url(#soft)"/>',
        f'    <rect x="{-w / 2}" y="{-h / 2}" width="{w}" height="{h}" rx="6" fill="{hexc(PAGE_FILL)}"/>',
        *["    " + line for line in lines],
        f'    <rect x="{-w / 2 + 30}" y="{-h / 2 + 8}" width="2.5" height="{h - 16}" fill="#de6e64"/>',
        '  </g>',
        f'  <g transform="translate({ncx} {ncy}) rotate({ndeg})">',
        f'    <rect x="{-nw / 2 + 2}" y="{-nh / 2 + 3.5}" width="{nw}" height="{nh}" rx="3" fill="#1e0f00" '
        'opacity="0.45" filter="url(#soft)"/>',
        f'    <rect x="{-nw / 2}" y="{-nh / 2}" width="{nw}" height="{nh}" rx="3" fill="{hexc(NOTE_FILL)}"/>',
        f'    <rect x="{-nw / 2}" y="{-nh / 2}" width="{nw}" height="12" fill="#d6b832" opacity="0.6"/>',
        '  </g>',
        f'  <polygon points="{_svg_points(body)}" fill="#ec9634"/>',
        f'  <polygon points="{_svg_points(stripe)}" fill="#faba5a"/>',
        f'  <polygon points="{_svg_points(wood)}" fill="#eecc96"/>',
        f'  <polygon points="{_svg_points(lead)}" fill="#3c342e"/>',
        f'  <polygon points="{_svg_points(band)}" fill="#c45058"/>',
        '</svg>',
        '',
    ]
    return "\n".join(out)


# -- the About picture -------------------------------------------------------------------

def _wrap(draw, text, fnt, width):
    words, lines, line = text.split(), [], ""
    for word in words:
        trial = (line + " " + word).strip()
        if draw.textlength(trial, font=fnt) <= width or not line:
            line = trial
        else:
            lines.append(line)
            line = word
    if line:
        lines.append(line)
    return lines


def _paragraph(sk, x, y, text, kind, px, colour, width, leading):
    fnt = font(kind, px)
    d = sk.draw()
    for i, line in enumerate(_wrap(d, text, fnt, width * sk.ss)):
        sk.fill_mask(sk.text_mask((x, y + i * leading), line, fnt), colour)
    return y + len(_wrap(d, text, fnt, width * sk.ss)) * leading


def about(textures):
    """The About picture, 600 x 490. The program writes "Version : 1.5.4"
    centred in the clear band at (10, 75), 280 x 15, and puts its three
    buttons at (420, 145), (420, 255) and (470, 460), each 100 x 20."""
    sk = Sketch(600, 490, background=(252, 248, 238, 255))
    ink, soft = (84, 56, 34), (120, 96, 74)
    sk.fill_mask(sk.mask().point(lambda v: 255), sk.radial((300, 200), 520, (255, 253, 246), (240, 232, 214)))
    title = sk.text_mask((150, 44), "Penwick", font("serif_bold_italic", 48), "mm")
    sk.glow(title, 2, (255, 255, 255), 0.8)
    sk.fill_mask(title, ink)
    sk.fill_mask(sk.text_mask((150, 66), "a writing desk for your ideas", font("serif_italic", 13.5), "mm"), soft)
    # A small desk scene, built from the program's own pictures.
    scene = _scene(textures, 380, 330)
    frame = sk.rounded_mask((14, 110, 394, 440), 10)
    sk.shadow(frame, 5, (2, 4), (40, 20, 0), 0.45)
    layer = sk.layer()
    layer.paste(scene.resize((380 * sk.ss, 330 * sk.ss), Image.Resampling.LANCZOS), (14 * sk.ss, 110 * sk.ss))
    sk.img.paste(layer, (0, 0), ImageChops.multiply(layer.getchannel("A"), frame))
    # The right column: words beside the two web-page buttons.
    x, width = 412, 170
    sk.fill_mask(sk.text_mask((x, 24), "Write first,", font("serif_italic", 19)), soft)
    sk.fill_mask(sk.text_mask((x + 28, 48), "tidy later.", font("serif_italic", 19)), soft)
    sk.fill_mask(sk.text_mask((x, 92), "Fonts", font("serif_bold", 15)), ink)
    _paragraph(sk, x, 111, "Handwriting and typewriter faces that suit a pad.", "sans", 9.6, soft, width, 13)
    sk.fill_mask(sk.text_mask((x, 202), "Quick Start", font("serif_bold", 15)), ink)
    _paragraph(sk, x, 221, "From a blank pad to a desk full of ideas in five minutes.", "sans", 9.6, soft, width, 13)
    sk.fill_mask(sk.text_mask((x, 310), "Thank you", font("serif_bold", 15)), ink)
    _paragraph(sk, x, 329, "for writing with Penwick. Your pad, notes and pictures stay on this computer, in "
               "your own data folder.", "sans", 9.6, soft, width, 13)
    rule = sk.rounded_mask((412, 446, 582, 447), 0)
    sk.fill_mask(rule, (200, 180, 150))
    return sk.finish().convert("RGB")


def _scene(textures, w, h):
    """A desk in miniature: the card mood, a lined pad with its shadow, two
    sticky notes and a photo."""
    mood = Image.open(f"{textures}/card.jpg").convert("RGBA")
    scene = Image.new("RGBA", (w * 2, h * 2))
    for x in range(0, w * 2, mood.width):
        for y in range(0, h * 2, mood.height):
            scene.paste(mood, (x, y))
    sk = Sketch(w * 2, h * 2, ss=1)
    sk.img = scene
    pad = sk.rounded_mask((210, 40, 560, 620), 2)
    sk.shadow(pad, 10, (6, 8), (30, 15, 0), 0.6)
    sk.fill_mask(pad, (255, 255, 255))
    for i in range(19):
        y = 90 + i * 28
        sk.fill_mask(sk.rounded_mask((224, y, 546, y + 2), 0), (196, 200, 208))
    txt = font("hand", 5.2)
    for i, line in enumerate(["Chapter One", "", "The lamp on the desk was the only", "light in the house, and",
                              "Ada liked it that way."]):
        if line:
            sk.fill_mask(sk.text_mask((232, 88 + i * 28), line, txt, "ls"), (40, 40, 60))
    for name, x, y, ang in (("sticky3b.png", 40, 60, -6), ("sticky_blue3b.png", 600, 90, 5),
                            ("sticky_pink3b.png", 30, 330, 4), ("pic.png", 590, 360, -4)):
        item = Image.open(f"{textures}/{name}").convert("RGBA")
        item = item.resize((item.width * 6 // 5, item.height * 6 // 5), Image.Resampling.LANCZOS)
        item = item.rotate(ang, expand=True, resample=Image.Resampling.BICUBIC)
        sk.img.alpha_composite(item, (x, y))
    return sk.img.resize((w, h), Image.Resampling.LANCZOS)


# -- the Twitter window ------------------------------------------------------------------

SKY_TOP, SKY_BOTTOM = (118, 176, 226), (70, 132, 196)


def _bar(w, h=33):
    sk = Sketch(w, h, background=(255, 255, 255, 255))
    sk.fill_mask(sk.mask().point(lambda v: 255), sk.vgradient(SKY_TOP, SKY_BOTTOM, 0, h - 1))
    sk.fill_mask(sk.rounded_mask((0, 0, w, 1), 0), (180, 214, 240))
    sk.fill_mask(sk.rounded_mask((0, h - 1, w, h), 0), (40, 90, 150))
    return sk


def _bubble(sk, x0, y0, s, colour):
    body = sk.rounded_mask((x0, y0, x0 + 16 * s, y0 + 11 * s), 4 * s)
    tail = sk.polygon_mask([(x0 + 4 * s, y0 + 10 * s), (x0 + 3 * s, y0 + 15 * s), (x0 + 8.5 * s, y0 + 10 * s)])
    sk.fill_mask(ImageChops.lighter(body, tail), colour)


def twitter_bar():
    """twb_left (149), twb_middle (74, repeated) and twb_right (88), 33 high."""
    left = _bar(149)
    _bubble(left, 10, 7, 1.05, (255, 255, 255))
    left.fill_mask(left.text_mask((34, 16.5), "Twitter", font("sans_bold", 14), "lm"), (255, 255, 255))
    middle = _bar(74)
    right = _bar(88)
    well = right.rounded_mask((14, 3, 86, 30), 8)
    right.fill_mask(well, (40, 90, 150), 0.35)
    return left.finish().convert("RGB"), middle.finish().convert("RGB"), right.finish().convert("RGB")


def twitter_button(kind):
    """The three 22 x 22 buttons on the bar: timeline, refresh, settings."""
    sk = Sketch(22, 22)
    face = sk.rounded_mask((1, 1, 21, 21), 5)
    sk.fill_mask(face, sk.vgradient((140, 192, 236), (66, 124, 188), 1, 21))
    ring = ImageChops.subtract(face, sk.rounded_mask((1.8, 1.8, 20.2, 20.2), 4.4))
    sk.fill_mask(ring, (36, 84, 140))
    white = (255, 255, 255)
    if kind == "twitter":
        _bubble(sk, 4, 5, 0.85, white)
    elif kind == "refresh":
        arc = [(11 + 5.6 * math.cos(math.radians(a)), 11 + 5.6 * math.sin(math.radians(a))) for a in range(-60, 231, 10)]
        sk.fill_mask(sk.stroke_mask(arc, 2), white)
        end = arc[-1]
        sk.fill_mask(sk.polygon_mask([(end[0] - 3.4, end[1] - 1.4), (end[0] + 2.8, end[1] - 2.6),
                                      (end[0] + 0.4, end[1] + 3.2)]), white)
    else:  # settings: a gear
        teeth = []
        for i in range(16):
            a = math.radians(i * 22.5)
            r = 7 if i % 2 == 0 else 5.4
            teeth.append((11 + r * math.cos(a), 11 + r * math.sin(a)))
        gear = sk.polygon_mask(teeth)
        gear = ImageChops.lighter(gear, sk.ellipse_mask((5.6, 5.6, 16.4, 16.4)))
        gear = ImageChops.subtract(gear, sk.ellipse_mask((8.6, 8.6, 13.4, 13.4)))
        sk.fill_mask(gear, white)
    return sk.finish()


def to_sticky():
    """The arrow beside a tweet that drops it onto a sticky note, 24 x 24."""
    sk = Sketch(24, 24)
    note = sk.rounded_mask((3, 8, 21, 23), 1)
    sk.shadow(note, 0.8, (0.6, 1), (30, 20, 0), 0.5)
    sk.fill_mask(note, (234, 222, 87))
    sk.fill_mask(sk.rounded_mask((3, 8, 21, 10.5), 0), (206, 192, 60))
    arrow = sk.polygon_mask([(9.6, 0.8), (14.4, 0.8), (14.4, 8), (18, 8), (12, 15), (6, 8), (9.6, 8)])
    sk.shadow(arrow, 0.6, (0.4, 0.6), (0, 0, 0), 0.4)
    sk.fill_mask(arrow, sk.vgradient((120, 200, 90), (46, 140, 50), 0.8, 15))
    return sk.finish()


def twitter_icon():
    """The Twitter window's own icon, 32 x 32."""
    sk = Sketch(32, 32)
    face = sk.rounded_mask((1, 1, 31, 31), 8)
    sk.fill_mask(face, sk.vgradient((140, 192, 236), (66, 124, 188), 1, 31))
    _bubble(sk, 6, 7, 1.25, (255, 255, 255))
    return sk.finish()


# -- the icons of Penwick's two kinds of file ----------------------------------------
# Laid out on the same 256-unit square as the application icon. A notebook
# (.pwkb) is a kraft-card cover with a spine, a label and a yellow note; a
# project file (.itx) is a ruled page with a folded corner and a yellow note.

DOC_SHEET = (40, 16, 216, 240)  # the page or the cover
DOC_FOLD = 48  # the project page's folded corner
DOC_SPINE = 30  # the notebook's spine
DOC_LABEL = (88, 54, 188, 104)
DOC_NOTE = (168, 178, 84, 84, 8)
SPINE_FILL = (70, 42, 20)
LABEL_FILL = (246, 238, 214)


def _doc_outline(kind):
    x0, y0, x1, y1 = DOC_SHEET
    if kind == "notebook":
        return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]
    return [(x0, y0), (x1 - DOC_FOLD, y0), (x1, y0 + DOC_FOLD), (x1, y1), (x0, y1)]


def _doc_lines(kind, count):
    """Ruled lines as (x0, y, x1) in layout units."""
    x0, y0, x1, y1 = DOC_SHEET
    if kind == "notebook":
        lx0, lx1 = DOC_LABEL[0] + 12, DOC_LABEL[2] - 12
        top, bottom = DOC_LABEL[1] + 18, DOC_LABEL[3] - 14
    else:
        lx0, lx1 = x0 + 40, x1 - 20
        top, bottom = y0 + DOC_FOLD + 24, y1 - 24
    if count == 1:
        return [(lx0, (top + bottom) / 2, lx1)]
    return [(lx0, top + i * (bottom - top) / (count - 1), lx1) for i in range(count)]


def document_icon_png(kind, size):
    """The icon of a notebook or a project file at one size."""
    k = size / 256.0
    sk = Sketch(size, size, ss=max(4, 1024 // size))

    def S(points):
        return [(x * k, y * k) for x, y in points]
    x0, y0, x1, y1 = DOC_SHEET
    sheet = sk.polygon_mask(S(_doc_outline(kind)))
    sk.shadow(sheet, max(0.6, 5 * k), (0, 3 * k), (30, 15, 0), 0.5)
    if kind == "notebook":
        sk.fill_mask(sheet, sk.vgradient(BASE_TOP, BASE_BOTTOM, y0 * k, y1 * k))
        spine = sk.polygon_mask(S([(x0, y0), (x0 + DOC_SPINE, y0), (x0 + DOC_SPINE, y1), (x0, y1)]))
        sk.fill_mask(spine, SPINE_FILL, 0.8)
        lx0, ly0, lx1, ly1 = DOC_LABEL
        label = sk.polygon_mask(S([(lx0, ly0), (lx1, ly0), (lx1, ly1), (lx0, ly1)]))
        sk.fill_mask(label, LABEL_FILL)
        lines = _doc_lines(kind, 2) if size >= 32 else []
    else:
        sk.fill_mask(sheet, PAGE_FILL)
        fold = sk.polygon_mask(S([(x1 - DOC_FOLD, y0), (x1 - DOC_FOLD, y0 + DOC_FOLD), (x1, y0 + DOC_FOLD)]))
        sk.fill_mask(fold, (214, 204, 178))
        lines = _doc_lines(kind, 7 if size >= 48 else 4) if size >= 22 else []
        if size >= 48:
            margin = sk.polygon_mask(S([(x0 + 28, y0 + 8), (x0 + 30.5, y0 + 8), (x0 + 30.5, y1 - 8), (x0 + 28, y1 - 8)]))
            sk.fill_mask(margin, (222, 110, 100))
    for lx0, ly, lx1 in lines:
        line = sk.polygon_mask(S([(lx0, ly), (lx1, ly), (lx1, ly + 4), (lx0, ly + 4)]))
        sk.fill_mask(line, (120, 156, 206))
    ncx, ncy, nw, nh, ndeg = DOC_NOTE
    note = sk.polygon_mask(S(_rect(ncx, ncy, nw, nh, ndeg, 3)))
    sk.shadow(note, max(0.5, 4 * k), (2 * k, 3.5 * k), (30, 15, 0), 0.5)
    sk.fill_mask(note, NOTE_FILL)
    if size >= 32:
        gum = sk.polygon_mask(S(_rot(ncx, ncy, nw, nh, ndeg, [(-nw / 2, -nh / 2), (nw / 2, -nh / 2),
                                                               (nw / 2, -nh / 2 + 12), (-nw / 2, -nh / 2 + 12)])))
        sk.fill_mask(gum, (214, 184, 50), 0.6)
    return sk.finish()


def document_icon_svg(kind):
    """The same file icon as scalable vector graphics."""
    x0, y0, x1, y1 = DOC_SHEET
    ncx, ncy, nw, nh, ndeg = DOC_NOTE

    def hexc(c):
        return "#%02x%02x%02x" % c[:3]
    outline = _svg_points(_doc_outline(kind))
    out = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">',
        f'  <title>Penwick {"notebook" if kind == "notebook" else "project"}</title>',
        '  <defs>',
        f'    <linearGradient id="card" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{hexc(BASE_TOP)}"/>'
        f'<stop offset="1" stop-color="{hexc(BASE_BOTTOM)}"/></linearGradient>',
        '    <filter id="soft" x="-20%" y="-20%" width="140%" height="140%">'
        '<feGaussianBlur stdDeviation="4"/></filter>',
        '  </defs>',
        f'  <polygon points="{outline}" transform="translate(0 3)" fill="#1e0f00" opacity="0.5" filter="url(#soft)"/>',
    ]
    if kind == "notebook":
        lx0, ly0, lx1, ly1 = DOC_LABEL
        out += [
            f'  <polygon points="{outline}" fill="url(#card)"/>',
            f'  <rect x="{x0}" y="{y0}" width="{DOC_SPINE}" height="{y1 - y0}" fill="{hexc(SPINE_FILL)}" opacity="0.8"/>',
            f'  <rect x="{lx0}" y="{ly0}" width="{lx1 - lx0}" height="{ly1 - ly0}" fill="{hexc(LABEL_FILL)}"/>',
        ]
        lines = _doc_lines(kind, 2)
    else:
        out += [
            f'  <polygon points="{outline}" fill="{hexc(PAGE_FILL)}"/>',
            f'  <polygon points="{_svg_points([(x1 - DOC_FOLD, y0), (x1 - DOC_FOLD, y0 + DOC_FOLD), (x1, y0 + DOC_FOLD)])}" '
            'fill="#d6ccb2"/>',
            f'  <rect x="{x0 + 28}" y="{y0 + 8}" width="2.5" height="{y1 - y0 - 16}" fill="#de6e64"/>',
        ]
        lines = _doc_lines(kind, 7)
    for lx0, ly, lx1 in lines:
        out.append(f'  <rect x="{lx0:.2f}" y="{ly:.2f}" width="{lx1 - lx0:.2f}" height="4" fill="#789cce"/>')
    out += [
        f'  <g transform="translate({ncx} {ncy}) rotate({ndeg})">',
        f'    <rect x="{-nw / 2 + 2}" y="{-nh / 2 + 3.5}" width="{nw}" height="{nh}" rx="3" fill="#1e0f00" '
        'opacity="0.45" filter="url(#soft)"/>',
        f'    <rect x="{-nw / 2}" y="{-nh / 2}" width="{nw}" height="{nh}" rx="3" fill="{hexc(NOTE_FILL)}"/>',
        f'    <rect x="{-nw / 2}" y="{-nh / 2}" width="{nw}" height="12" fill="#d6b832" opacity="0.6"/>',
        '  </g>',
        '</svg>',
        '',
    ]
    return "\n".join(out)
