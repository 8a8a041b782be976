"""The five built-in moods: background pictures tiled behind the desk, the
menus and the dialogs. Every one is built from periodic noise and from shapes
drawn with wrap-around, so the tiles meet without a seam."""
import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter

from .common import (colourise, curve, fbm, periodic_blur, seeded, value_noise, white_noise, wrapped)

SIZE = 1024


def _grain(base, rng, strength, blur=0.6):
    """Adds fine, even grain (periodic, like everything else)."""
    g = periodic_blur(white_noise(SIZE, SIZE, rng), blur)
    g = g.point(lambda v: int(128 + (v - 128) * strength))
    return ImageChops.add(base, Image.merge("RGB", (g, g, g)), 1.0, -128)


def _overlay_strokes(base, strokes, scale=2):
    """Draws wrapped strokes [(points, width, rgba)] at `scale` times and
    composites them over the base."""
    big = Image.new("RGBA", (SIZE * scale, SIZE * scale), (0, 0, 0, 0))
    d = ImageDraw.Draw(big)
    for points, width, colour in strokes:
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        ext = max(max(xs) - min(xs), max(ys) - min(ys)) + width
        for ox, oy in wrapped(SIZE, SIZE, min(xs), min(ys), ext):
            dx, dy = ox - min(xs), oy - min(ys)
            pts = [((x + dx) * scale, (y + dy) * scale) for x, y in points]
            d.line(pts, fill=colour, width=max(1, int(width * scale)), joint="curve")
    small = big.resize((SIZE, SIZE), Image.Resampling.LANCZOS)
    return Image.alpha_composite(base.convert("RGBA"), small).convert("RGB")


def _overlay_dots(base, dots, scale=2, blur=0.0):
    """Draws wrapped round dots [(x, y, r, rgba)]."""
    big = Image.new("RGBA", (SIZE * scale, SIZE * scale), (0, 0, 0, 0))
    d = ImageDraw.Draw(big)
    for x, y, r, colour in dots:
        for ox, oy in wrapped(SIZE, SIZE, x - r, y - r, 2 * r + 1):
            cx, cy = ox + r, oy + r
            d.ellipse([(cx - r) * scale, (cy - r) * scale, (cx + r) * scale, (cy + r) * scale], fill=colour)
    small = big.resize((SIZE, SIZE), Image.Resampling.LANCZOS)
    if blur:
        small = periodic_blur(small, blur)
    return Image.alpha_composite(base.convert("RGBA"), small).convert("RGB")


def card():
    """Basic Brown Card: warm kraft board with soft mottling and fibres."""
    rng = seeded("card.jpg")
    cloud = fbm(SIZE, SIZE, 5, 7, rng, 0.6)
    cloud = curve(cloud, lambda t: 0.5 + (t - 0.5) * 0.55)
    base = colourise(cloud, [(0, (139, 99, 63)), (128, (168, 125, 84)), (255, (191, 151, 107))])
    # Long soft fibres, lighter and darker than the board.
    strokes = []
    for i in range(4200):
        x, y = rng.uniform(0, SIZE), rng.uniform(0, SIZE)
        ang = rng.gauss(0.15, 0.9)
        ln = rng.uniform(6, 26)
        bend = rng.uniform(-0.25, 0.25)
        pts = []
        for k in range(6):
            t = k / 5
            a = ang + bend * t
            pts.append((x + math.cos(a) * ln * t, y + math.sin(a) * ln * t))
        if rng.random() < 0.55:
            colour = (218, 182, 136, rng.randrange(30, 80))
        else:
            colour = (100, 66, 38, rng.randrange(24, 64))
        strokes.append((pts, rng.uniform(0.6, 1.3), colour))
    base = _overlay_strokes(base, strokes)
    dots = []
    for i in range(900):
        r = rng.uniform(0.5, 1.6)
        if rng.random() < 0.7:
            dots.append((rng.uniform(0, SIZE), rng.uniform(0, SIZE), r, (92, 60, 36, rng.randrange(40, 110))))
        else:
            dots.append((rng.uniform(0, SIZE), rng.uniform(0, SIZE), r, (224, 192, 150, rng.randrange(40, 100))))
    base = _overlay_dots(base, dots)
    return _grain(base, rng, 0.10)


def _smooth(t):
    t = max(0.0, min(1.0, t))
    return t * t * (3 - 2 * t)


def bluesky():
    """Blue Sky Ideas: a clear, soft blue with drifting fair-weather clouds."""
    rng = seeded("bluesky.jpg")
    tone = fbm(SIZE, SIZE, 2, 4, rng, 0.5)
    sky = colourise(tone, [(0, (104, 160, 214)), (255, (150, 196, 236))])
    shape = fbm(SIZE, SIZE, 4, 6, rng, 0.58)
    # Clouds are where the noise is high: billowy bodies with soft, wispy edges.
    cover = curve(shape, lambda t: _smooth((t - 0.46) / 0.34) ** 1.15)
    cover = periodic_blur(cover, 1.2)
    shade = ImageChops.offset(cover, 0, -10)
    shade = periodic_blur(shade, 6)
    white = Image.new("RGB", (SIZE, SIZE), (252, 252, 255))
    grey = Image.new("RGB", (SIZE, SIZE), (196, 208, 226))
    body = Image.composite(grey, white, ImageChops.subtract(shade, cover).point(lambda v: min(255, v * 2)))
    out = Image.composite(body, sky, cover.point(lambda v: int(v * 0.92)))
    return _grain(out, rng, 0.05)


def roses():
    """Passion Red Roses: deep red roses seen from above, on dark velvet with
    a few leaves; low in contrast so the desk stays calm."""
    rng = seeded("roses.jpg")
    tone = fbm(SIZE, SIZE, 6, 5, rng, 0.5)
    base = colourise(tone, [(0, (58, 6, 16)), (255, (92, 12, 26))]).convert("RGBA")
    leaves = [_leaf_sprite(rng.uniform(46, 64), rng) for _ in range(4)]
    sprites = [_rose_sprite(rng.uniform(70, 100), rng) for _ in range(5)]
    places = _scatter(rng, 20, 160)
    for x, y in _scatter(rng, 22, 90):
        base = _paste_wrapped(base, leaves[rng.randrange(len(leaves))].rotate(rng.uniform(0, 360), expand=True,
                              resample=Image.Resampling.BICUBIC), x, y)
    for x, y in places:
        sprite = sprites[rng.randrange(len(sprites))].rotate(rng.uniform(0, 360), resample=Image.Resampling.BICUBIC)
        base = _paste_wrapped(base, sprite, x, y)
    out = base.convert("RGB")
    velvet = Image.new("RGB", (SIZE, SIZE), (96, 14, 28))
    out = Image.blend(out, velvet, 0.22)
    return _grain(out, rng, 0.05)


def _scatter(rng, count, spacing):
    """Points spread over the tile, no two closer than `spacing` (wrapping)."""
    pts = []
    tries = 0
    while len(pts) < count and tries < 20000:
        tries += 1
        x, y = rng.uniform(0, SIZE), rng.uniform(0, SIZE)
        ok = True
        for px, py in pts:
            dx = min(abs(x - px), SIZE - abs(x - px))
            dy = min(abs(y - py), SIZE - abs(y - py))
            if dx * dx + dy * dy < spacing * spacing:
                ok = False
                break
        if ok:
            pts.append((x, y))
    return pts


def _paste_wrapped(base, sprite, x, y):
    w, h = sprite.size
    for ox, oy in wrapped(SIZE, SIZE, x - w / 2, y - h / 2, max(w, h)):
        layer = Image.new("RGBA", base.size, (0, 0, 0, 0))
        layer.paste(sprite, (int(ox), int(oy)))
        base = Image.alpha_composite(base, layer)
    return base


def _rose_sprite(radius, rng, scale=3):
    """One rose from above: rings of petals, each ring shading the one below."""
    size = int(radius * 2.6)
    c = size * scale / 2
    img = Image.new("RGBA", (size * scale, size * scale), (0, 0, 0, 0))
    # The rose's own shadow on the velvet.
    sh = Image.new("L", img.size, 0)
    r0 = radius * scale
    ImageDraw.Draw(sh).ellipse([c - r0 + 8 * scale, c - r0 + 10 * scale, c + r0 + 8 * scale, c + r0 + 10 * scale],
                               fill=170)
    sh = sh.filter(ImageFilter.GaussianBlur(10 * scale))
    dark = Image.new("RGBA", img.size, (20, 0, 4, 255))
    dark.putalpha(sh)
    img = Image.alpha_composite(img, dark)
    rings = 6
    turn = rng.uniform(0, math.tau)
    for k in range(rings):
        rr = radius * scale * (1 - k / (rings + 0.6))
        petals = max(3, 6 - k // 2)
        if k > 0:
            ring_shadow = Image.new("L", img.size, 0)
            ImageDraw.Draw(ring_shadow).ellipse([c - rr * 1.02, c - rr * 1.02 + 3 * scale, c + rr * 1.02,
                                                 c + rr * 1.02 + 3 * scale], fill=190)
            ring_shadow = ring_shadow.filter(ImageFilter.GaussianBlur(rr * 0.12))
            dark = Image.new("RGBA", img.size, (40, 0, 8, 255))
            dark.putalpha(ring_shadow)
            img = Image.alpha_composite(img, dark)
        layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
        d = ImageDraw.Draw(layer)
        depth = k / rings
        for p in range(petals):
            a0 = turn + k * 0.9 + p * math.tau / petals
            span = math.tau / petals * 1.25
            pts = []
            for i in range(25):
                t = i / 24
                a = a0 + span * t
                bulge = math.sin(t * math.pi) ** 0.6
                pts.append((c + math.cos(a) * rr * (0.78 + 0.22 * bulge), c + math.sin(a) * rr * (0.78 + 0.22 * bulge)))
            inner = rr * 0.25
            pts.append((c + math.cos(a0 + span) * inner, c + math.sin(a0 + span) * inner))
            pts.append((c + math.cos(a0) * inner, c + math.sin(a0) * inner))
            # Shade each petal from a dark base to a lit, curled rim.
            for step, shade in ((1.0, 0.0), (0.9, 0.18), (0.78, 0.36), (0.64, 0.55)):
                sp = [(c + (x - c) * step, c + (y - c) * step) for x, y in pts]
                lit = (1 - shade) * (1 - 0.45 * depth)
                d.polygon(sp, fill=(int(70 + 120 * lit), int(6 + 26 * lit), int(18 + 30 * lit), 255))
            rim = (int(214 - 50 * depth), int(60 - 22 * depth), int(74 - 22 * depth), 255)
            d.line(pts[:25], fill=rim, width=max(1, int(rr * 0.05)), joint="curve")
        img = Image.alpha_composite(img, layer)
    # The tight heart of the rose.
    d = ImageDraw.Draw(img)
    for i in range(3):
        rr = radius * scale * (0.16 - i * 0.045)
        d.arc([c - rr, c - rr, c + rr, c + rr], int(math.degrees(turn)) + i * 100,
              int(math.degrees(turn)) + i * 100 + 250, fill=(60, 0, 10, 255), width=max(1, int(1.6 * scale)))
    img = img.filter(ImageFilter.GaussianBlur(0.7 * scale))
    return img.resize((size, size), Image.Resampling.LANCZOS)


def _leaf_sprite(length, rng, scale=3):
    w, h = int(length * 1.2), int(length * 1.2)
    img = Image.new("RGBA", (w * scale, h * scale), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    cx, cy = w * scale / 2, h * scale / 2
    L = length * scale / 2
    pts = []
    for i in range(41):
        t = i / 40 * math.pi
        pts.append((cx - L * math.cos(t), cy - L * 0.42 * math.sin(t)))
    for i in range(41):
        t = i / 40 * math.pi
        pts.append((cx + L * math.cos(t), cy + L * 0.42 * math.sin(t)))
    d.polygon(pts, fill=(34, 52, 30, 255))
    d.line([(cx - L, cy), (cx + L, cy)], fill=(58, 80, 44, 255), width=max(1, int(1.2 * scale)))
    for i in range(1, 5):
        x = cx - L + i * L / 2.5
        d.line([(x, cy), (x + L * 0.3, cy - L * 0.28)], fill=(52, 72, 40, 255), width=max(1, scale))
        d.line([(x, cy), (x + L * 0.3, cy + L * 0.28)], fill=(52, 72, 40, 255), width=max(1, scale))
    img = img.filter(ImageFilter.GaussianBlur(0.6 * scale))
    return img.resize((w, h), Image.Resampling.LANCZOS)


def lime():
    """Sharp Green Lime: fresh citrus peel with tiny oil glands."""
    rng = seeded("lime.jpg")
    tone = fbm(SIZE, SIZE, 6, 6, rng, 0.55)
    tone = curve(tone, lambda t: 0.5 + (t - 0.5) * 0.6)
    base = colourise(tone, [(0, (92, 150, 38)), (128, (122, 180, 52)), (255, (158, 206, 76))])
    # The dimpled surface: many small pores with a light rim below and a dark
    # pit above, from a light that comes from the top left.
    pits, rims = [], []
    for i in range(5200):
        x, y = rng.uniform(0, SIZE), rng.uniform(0, SIZE)
        r = rng.uniform(1.4, 3.4)
        rims.append((x, y, r, (186, 226, 110, rng.randrange(40, 90))))
        pits.append((x - r * 0.25, y - r * 0.3, r * 0.45, (64, 116, 26, rng.randrange(40, 90))))
    base = _overlay_dots(base, rims, blur=0.8)
    base = _overlay_dots(base, pits, blur=0.6)
    shine = value_noise(SIZE, SIZE, 6, 6, rng)
    shine = curve(shine, lambda t: 0.5 + (t - 0.5) * 0.18)
    base = ImageChops.add(base, Image.merge("RGB", (shine, shine, shine)), 1.0, -128)
    return _grain(base, rng, 0.06)


def space():
    """Far Out Space: deep night with faint nebulae and a field of stars."""
    rng = seeded("space.jpg")
    gas = fbm(SIZE, SIZE, 3, 7, rng, 0.58)
    gas2 = fbm(SIZE, SIZE, 2, 6, rng, 0.55)
    base = colourise(curve(gas, lambda t: t ** 2.2),
                     [(0, (8, 10, 26)), (140, (26, 22, 62)), (255, (92, 54, 128))])
    teal = colourise(curve(gas2, lambda t: t ** 2.6), [(0, (0, 0, 0)), (255, (30, 96, 120))])
    base = ImageChops.add(base, teal)
    dots = []
    for i in range(2600):
        b = rng.random() ** 3
        r = 0.35 + b * 1.1
        warm = rng.random()
        colour = (int(200 + 55 * warm), int(210 + 40 * (1 - abs(warm - 0.5))), int(255 - 50 * warm),
                  int(70 + 185 * b))
        dots.append((rng.uniform(0, SIZE), rng.uniform(0, SIZE), r, colour))
    base = _overlay_dots(base, dots)
    glows = []
    for i in range(40):
        x, y = rng.uniform(0, SIZE), rng.uniform(0, SIZE)
        glows.append((x, y, rng.uniform(4, 8), (180, 200, 255, 60)))
        dots.append((x, y, 1.4, (255, 255, 255, 255)))
    base = _overlay_dots(base, glows, blur=3)
    base = _overlay_dots(base, dots[-40:])
    return _grain(base, rng, 0.04)


MOODS = [("card.jpg", card), ("bluesky.jpg", bluesky), ("roses.jpg", roses), ("lime.jpg", lime),
         ("space.jpg", space)]
