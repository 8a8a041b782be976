"""Drawing helpers shared by every picture of the generator.

Everything is drawn on a canvas SS times larger than the picture and reduced
at the end, which gives smooth, anti-aliased edges. Coordinates passed to the
helpers are in final picture pixels (floats are fine).
"""
import math
import random

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont, ImageMath

SS = 4

_FONT_FILES = {
    "serif": "/usr/share/fonts/opentype/urw-base35/P052-Roman.otf",
    "serif_bold": "/usr/share/fonts/opentype/urw-base35/P052-Bold.otf",
    "serif_italic": "/usr/share/fonts/opentype/urw-base35/P052-Italic.otf",
    "serif_bold_italic": "/usr/share/fonts/opentype/urw-base35/P052-BoldItalic.otf",
    "script": "/usr/share/fonts/opentype/urw-base35/Z003-MediumItalic.otf",
    "sans": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "sans_bold": "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "sans_condensed_bold": "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf",
    "gothic": "/usr/share/fonts/opentype/urw-base35/URWGothic-Demi.otf",
    "hand": "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf",
}


def font(kind, px):
    """A font of the given kind at a pixel size, for a canvas of scale SS."""
    return ImageFont.truetype(_FONT_FILES[kind], max(1, int(round(px * SS))))


def rgba(colour, alpha=255):
    if len(colour) == 4:
        return tuple(colour)
    return (colour[0], colour[1], colour[2], alpha)


def mix(a, b, t):
    """Linear blend of two colours (tuples of equal length)."""
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def lighten(c, t):
    return mix(c, (255, 255, 255), t)


def darken(c, t):
    return mix(c, (0, 0, 0), t)


class Sketch:
    """A supersampled RGBA canvas drawn in final-pixel coordinates."""

    def __init__(self, w, h, background=(0, 0, 0, 0), ss=SS):
        self.w, self.h, self.ss = w, h, ss
        self.img = Image.new("RGBA", (w * ss, h * ss), rgba(background))

    # -- coordinates ---------------------------------------------------
    def s(self, v):
        return v * self.ss

    def box(self, b):
        x0, y0, x1, y1 = b
        return [x0 * self.ss, y0 * self.ss, x1 * self.ss - 1, y1 * self.ss - 1]

    def pts(self, points):
        return [(x * self.ss, y * self.ss) for x, y in points]

    # -- layers ----------------------------------------------------------
    def layer(self):
        return Image.new("RGBA", self.img.size, (0, 0, 0, 0))

    def mask(self):
        return Image.new("L", self.img.size, 0)

    def put(self, layer, opacity=1.0):
        if opacity < 1.0:
            layer = fade(layer, opacity)
        self.img = Image.alpha_composite(self.img, layer)

    def fill_mask(self, mask, paint, opacity=1.0):
        """Composites `paint` (a colour or an RGBA image of canvas size) through `mask`."""
        if isinstance(paint, tuple):
            paint = Image.new("RGBA", self.img.size, rgba(paint))
        layer = self.layer()
        if opacity < 1.0:
            mask = mask.point(lambda v: int(v * opacity))
        layer.paste(paint, (0, 0), combine_alpha(paint, mask))
        self.put(layer)

    def shadow(self, mask, blur, offset=(0, 0), colour=(0, 0, 0), opacity=0.5):
        """A soft shadow of a shape mask, blurred by `blur` picture pixels."""
        m = mask
        if offset != (0, 0):
            m = ImageChops.offset(m, int(offset[0] * self.ss), int(offset[1] * self.ss))
            # ImageChops.offset wraps; clear the wrapped strips.
            m = clear_wrapped(m, int(offset[0] * self.ss), int(offset[1] * self.ss))
        if blur > 0:
            m = m.filter(ImageFilter.GaussianBlur(blur * self.ss))
        self.fill_mask(m, rgba(colour), opacity)

    def glow(self, mask, blur, colour, opacity=0.8):
        self.shadow(mask, blur, (0, 0), colour, opacity)

    # -- shapes (return masks so callers can reuse them) ----------------
    def rounded_mask(self, b, radius):
        m = self.mask()
        ImageDraw.Draw(m).rounded_rectangle(self.box(b), radius=radius * self.ss, fill=255)
        return m

    def ellipse_mask(self, b):
        m = self.mask()
        ImageDraw.Draw(m).ellipse(self.box(b), fill=255)
        return m

    def polygon_mask(self, points):
        m = self.mask()
        ImageDraw.Draw(m).polygon(self.pts(points), fill=255)
        return m

    def stroke_mask(self, points, width, closed=False):
        """A round-capped poly-line of the given width."""
        m = self.mask()
        d = ImageDraw.Draw(m)
        pts = self.pts(points)
        if closed:
            pts = pts + [pts[0]]
        w = max(1, int(round(width * self.ss)))
        d.line(pts, fill=255, width=w, joint="curve")
        r = w / 2.0
        for x, y in (pts if not closed else pts[:-1]):
            d.ellipse([x - r, y - r, x + r, y + r], fill=255)
        return m

    def text_mask(self, xy, text, fnt, anchor="la"):
        m = self.mask()
        ImageDraw.Draw(m).text((xy[0] * self.ss, xy[1] * self.ss), text, font=fnt, fill=255, anchor=anchor)
        return m

    def draw(self):
        return ImageDraw.Draw(self.img)

    # -- paints -----------------------------------------------------------
    def vgradient(self, top, bottom, y0=0, y1=None):
        return gradient(self.img.size, top, bottom, y0 * self.ss, (y1 if y1 is not None else self.h) * self.ss)

    def hgradient(self, left, right, x0=0, x1=None):
        g = gradient((self.img.size[1], self.img.size[0]), left, right, x0 * self.ss,
                     (x1 if x1 is not None else self.w) * self.ss)
        return g.transpose(Image.Transpose.TRANSPOSE)

    def radial(self, centre, radius, inner, outer):
        return radial(self.img.size, (centre[0] * self.ss, centre[1] * self.ss), radius * self.ss, inner, outer)

    def finish(self):
        return self.img.resize((self.w, self.h), Image.Resampling.LANCZOS)


def fade(layer, opacity):
    r, g, b, a = layer.split()
    a = a.point(lambda v: int(v * opacity))
    return Image.merge("RGBA", (r, g, b, a))


def combine_alpha(paint, mask):
    """The mask multiplied by the paint's own alpha."""
    if paint.mode != "RGBA":
        return mask
    return ImageChops.multiply(paint.getchannel("A"), mask)


def clear_wrapped(m, dx, dy):
    d = ImageDraw.Draw(m)
    w, h = m.size
    if dx > 0:
        d.rectangle([0, 0, dx - 1, h], fill=0)
    elif dx < 0:
        d.rectangle([w + dx, 0, w, h], fill=0)
    if dy > 0:
        d.rectangle([0, 0, w, dy - 1], fill=0)
    elif dy < 0:
        d.rectangle([0, h + dy, w, h], fill=0)
    return m


def gradient(size, top, bottom, y0, y1):
    """A vertical gradient from `top` at row y0 to `bottom` at row y1."""
    w, h = size
    top, bottom = rgba(top), rgba(bottom)
    column = Image.new("RGBA", (1, h))
    span = max(1.0, float(y1 - y0))
    px = column.load()
    for y in range(h):
        t = min(1.0, max(0.0, (y - y0) / span))
        t = t * t * (3 - 2 * t) * 0.35 + t * 0.65  # a slightly eased ramp
        px[0, y] = mix(top, bottom, t)
    return column.resize((w, h), Image.Resampling.NEAREST)


def radial(size, centre, radius, inner, outer):
    """A radial gradient: `inner` at the centre, `outer` from `radius` on."""
    w, h = size
    scale = 4
    sw, sh = max(1, w // scale), max(1, h // scale)
    cx, cy, r = centre[0] / scale, centre[1] / scale, max(1e-6, radius / scale)
    small = Image.new("RGBA", (sw, sh))
    px = small.load()
    inner, outer = rgba(inner), rgba(outer)
    for y in range(sh):
        for x in range(sw):
            t = min(1.0, math.hypot(x + 0.5 - cx, y + 0.5 - cy) / r)
            px[x, y] = mix(inner, outer, t * t * (3 - 2 * t))
    return small.resize((w, h), Image.Resampling.BICUBIC)


# -- periodic noise ---------------------------------------------------------

def _tile3(img):
    w, h = img.size
    big = Image.new(img.mode, (w * 3, h * 3))
    for i in range(3):
        for j in range(3):
            big.paste(img, (i * w, j * h))
    return big


def periodic_blur(img, radius):
    """Gaussian blur that wraps around the edges, so a tile stays a tile."""
    if radius <= 0:
        return img
    w, h = img.size
    big = _tile3(img).filter(ImageFilter.GaussianBlur(radius))
    return big.crop((w, h, 2 * w, 2 * h))


def value_noise(w, h, cells_x, cells_y, rng):
    """Smooth noise (mode L) that repeats with period (w, h)."""
    grid = Image.frombytes("L", (cells_x, cells_y), bytes(rng.randrange(256) for _ in range(cells_x * cells_y)))
    big = _tile3(grid).resize((w * 3, h * 3), Image.Resampling.BICUBIC)
    out = big.crop((w, h, 2 * w, 2 * h))
    return periodic_blur(out, max(w / cells_x, h / cells_y) * 0.35)


def fbm(w, h, cells, octaves, rng, persistence=0.5):
    """Fractal noise (mode L, full 0..255 range), periodic in both directions."""
    acc = None
    weight, total = 1.0, 0.0
    c = cells
    for _ in range(octaves):
        layer = value_noise(w, h, c, max(1, round(c * h / w)), rng).convert("F")
        acc = layer if acc is None else ImageMath.eval("a + b * k", a=acc, b=layer, k=weight)
        total += weight
        weight *= persistence
        c *= 2
        if c > w // 2:
            break
    return normalise(acc)


def normalise(f):
    lo, hi = f.getextrema()
    span = (hi - lo) or 1.0
    return f.point(lambda v: (v - lo) * 255.0 / span).convert("L")


def white_noise(w, h, rng):
    return Image.frombytes("L", (w, h), rng.randbytes(w * h))


def colourise(gray, stops):
    """Maps a grey picture through colour stops [(level 0..255, (r, g, b)), ...]."""
    lut = []
    for channel in range(3):
        for v in range(256):
            for (l0, c0), (l1, c1) in zip(stops, stops[1:]):
                if l0 <= v <= l1:
                    t = 0 if l1 == l0 else (v - l0) / (l1 - l0)
                    lut.append(int(round(c0[channel] + (c1[channel] - c0[channel]) * t)))
                    break
            else:
                lut.append(stops[0][1][channel] if v < stops[0][0] else stops[-1][1][channel])
    return Image.merge("RGB", (gray, gray, gray)).point(lut)


def curve(gray, fn):
    return gray.point([max(0, min(255, int(round(fn(v / 255.0) * 255)))) for v in range(256)])


def wrapped(w, h, x, y, extent):
    """Positions at which to draw a shape of the given extent so that it wraps."""
    xs = [x] + ([x - w] if x + extent > w else []) + ([x + w] if x - extent < 0 else [])
    ys = [y] + ([y - h] if y + extent > h else []) + ([y + h] if y - extent < 0 else [])
    return [(a, b) for a in xs for b in ys]


def jitter_path(points, amount, rng, steps=6):
    """Breaks a poly-line into short steps with a gentle hand-drawn wobble."""
    out = []
    phase = rng.uniform(0, math.tau)
    freq = rng.uniform(0.6, 1.4)
    total = 0
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        n = max(2, int(math.hypot(x1 - x0, y1 - y0) / steps))
        nx, ny = -(y1 - y0), x1 - x0
        ln = math.hypot(nx, ny) or 1
        nx, ny = nx / ln, ny / ln
        for i in range(n):
            t = i / n
            total += 1
            wob = amount * (math.sin(total * 0.35 * freq + phase) * 0.7 + rng.uniform(-0.3, 0.3))
            out.append((x0 + (x1 - x0) * t + nx * wob, y0 + (y1 - y0) * t + ny * wob))
    out.append(points[-1])
    return out


def seeded(name):
    """A random source fixed by the picture's name, so every run draws the same."""
    return random.Random(sum((i + 1) * ord(c) for i, c in enumerate(name)) * 7919 + len(name))
