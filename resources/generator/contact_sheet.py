#!/usr/bin/python3
"""Renders every picture of resources/textures and resources/icons onto one
PNG, each with its name and size, under a few small scenes that put the
pictures together the way the program places them. For reviewing the look.

Usage: resources/generator/contact_sheet.py OUT.png [resources folder]
"""
import os
import sys

from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
SHEET_W = 1600
PAPER = (236, 232, 224)


def load(folder, name):
    return Image.open(os.path.join(folder, name)).convert("RGBA")


def tile(dst, pic, box):
    x0, y0, x1, y1 = box
    layer = Image.new("RGBA", (x1 - x0, y1 - y0))
    for x in range(0, x1 - x0, pic.width):
        for y in range(0, y1 - y0, pic.height):
            layer.paste(pic, (x, y))
    dst.alpha_composite(layer, (x0, y0))


def desk_scene(t):
    """The desk as the program draws it: mood, left menu, pad and shadows,
    notes (one scratched out, one focused), a photo and the desk tag."""
    w, h = 1100, 700
    img = Image.new("RGBA", (w, h))
    tile(img, load(t, "card.jpg"), (0, 0, w, h))
    # The docked menu column paints the mood once and its buttons over it.
    menu = ["desks2.png"] + [f"{c}_note2.png" for c in ("yellow", "blue", "green", "purple", "pink", "orange")] + [
        "mpic_on.png", "full_screen2.png", "flip_view_on.png", "pad_font2.png", "note_font2.png"]
    menu[2] = "blue_note.png"  # one of them pointed at
    y = 2
    for name in menu:
        img.alpha_composite(load(t, name), (2, y))
        y += 25
    ox = 47
    img.alpha_composite(load(t, "desk1o.png"), (ox + 4, 4))
    L, T, W, H = ox + 330, 14, 420, 594
    bottom, right = load(t, "bottom_drop.png"), load(t, "right_drop.png")
    img.alpha_composite(bottom.crop((0, 0, 27, 22)), (L, T + H))
    x = L + 27
    while x < L + W - 2:
        piece = min(370, L + W - 2 - x)
        img.alpha_composite(bottom.crop((27, 0, 27 + piece, 22)), (x, T + H))
        x += 370
    img.alpha_composite(bottom.crop((397, 0, 424, 22)), (L + W - 2, T + H))
    img.alpha_composite(right.crop((0, 0, 36, 25)), (L + W - 10, T))
    y = T + 25
    while y < T + H:
        piece = min(365, T + H - y)
        img.alpha_composite(right.crop((0, 25, 36, 25 + piece)), (L + W - 10, y))
        y += 365
    d = ImageDraw.Draw(img)
    d.rectangle([L - 1, T - 1, L + W + 1, T + H + 1], outline=(0, 0, 0))
    d.rectangle([L, T, L + W, T + H], fill=(255, 255, 255))
    font = ImageFont.truetype("/usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf", 19)
    lines = ["It was the kind of evening that asks for", "a pot of tea and a long chapter.", "",
             "Mara cleared the desk, pinned the plan", "to the left of the page and began."]
    for k in range(20):
        yy = T + 29 * (k + 1)
        d.line([(L, yy), (L + W - 2, yy)], fill=(200, 200, 200))
        if k < len(lines):
            d.text((L + 4, yy - 3), lines[k], font=font, fill=(20, 20, 30), anchor="ls")
    notes = [("sticky3b.png", 60 + ox, 60, "Plan: three acts,\nmeet at the bridge", 0),
             ("sticky_blue3b.png", 200 + ox, 150, "Ask Jo about\nthe old mill", 0),
             ("sticky_pink3b.png", 70 + ox, 250, "Cut the prologue?", 5),
             ("sticky_green3b.png", 790 + ox, 70, "Research:\ntide tables", 0),
             ("sticky_purple3b.png", 800 + ox, 470, "Title ideas...", 0)]
    hand = ImageFont.truetype("/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf", 14)
    for name, x, y, text, scratch in notes:
        img.alpha_composite(load(t, name), (x, y))
        ImageDraw.Draw(img).multiline_text((x + 12, y + 10), text, font=hand, fill=(30, 30, 40), spacing=6)
        if scratch:
            img.alpha_composite(load(t, f"scratch{scratch}.png"), (x + 4, y + 4))
    img.alpha_composite(load(t, "go_next.png"), (200 + ox + 140, 150))
    frame = load(t, "pic.png")
    photo = Image.new("RGBA", (155, 140))
    tile(photo, load(t, "bluesky.jpg").crop((300, 200, 455, 340)), (0, 0, 155, 140))
    img.alpha_composite(frame, (60 + ox, 420))
    img.alpha_composite(photo, (70 + ox, 430))
    img.alpha_composite(frame, (780 + ox, 250))
    img.alpha_composite(load(t, "cross_hover.png"), (780 + ox - 9, 250 - 9))
    return img


def dialog_scene(t):
    """A warning box as a covering dialog, with the program's glow buttons."""
    w, h = 700, 420
    img = Image.new("RGBA", (w, h))
    tile(img, load(t, "space.jpg"), (0, 0, w, h))
    img.alpha_composite(Image.new("RGBA", (w, h), (0, 0, 0, 200)))
    L, P = (w - 500) // 2, 250
    T = (h - 70) // 2 - P // 2 + 30
    d = ImageDraw.Draw(img)
    d.line([(L, T), (L + 500, T)], fill=(120, 120, 120), width=2)
    d.line([(L, T + P + 10), (L + 500, T + P + 10)], fill=(120, 120, 120), width=2)
    img.alpha_composite(load(t, "warn.png"), (L, T + 5 + 20))
    f = ImageFont.truetype(FONT, 17)
    d.multiline_text((L + 175 + 150, T + 5 + 60), "Do You Want To Save\nYour Changed\nDocument?", font=f,
                     fill=(255, 255, 255), anchor="ma", align="center", spacing=8)
    img.alpha_composite(load(t, "close_hover.png"), (w - 86, 5))
    labels = [("Yes, Save", "g"), ("No", "ng"), ("Cancel Close", "gp")]
    B = 500 // len(labels)
    for i, (label, kind) in enumerate(labels):
        btn = Image.new("RGBA", (B, 50), (0, 0, 0, 255))
        btn.alpha_composite(load(t, f"{kind}_l.png"), (0, 0))
        for x in range(30, B, 30):
            btn.alpha_composite(load(t, f"{kind}_m.png"), (x, 0))
        btn.alpha_composite(load(t, f"{kind}_r.png"), (B - 30, 0))
        ImageDraw.Draw(btn).text((B // 2, 22), label, font=ImageFont.truetype(FONT, 13), fill=(255, 255, 255),
                                 anchor="mm")
        img.alpha_composite(btn, (L + i * B, T + P + 20))
    return img


def clock_scene(t):
    img = Image.new("RGBA", (149, 77), (0, 0, 0, 255))
    for name, x, y in (("mins5_on", 2, 2), ("mins10_hover", 49, 2), ("mins15_on", 98, 2), ("rewind_on", 2, 60),
                       ("play_pressed", 36, 60), ("pause_on", 53, 60), ("info_on", 132, 60)):
        img.alpha_composite(load(t, name + ".png"), (x, y))
    for name, x in (("one", 25), ("two", 48), ("four", 79), ("seven", 102)):
        img.alpha_composite(load(t, name + ".png"), (x, 24))
    img.alpha_composite(load(t, "dots.png"), (71, 34))
    return img.resize((298, 154), Image.Resampling.NEAREST)


def picker_scene(t):
    """Three cells of the paper picker, one under the pointer, and a font
    list row with its selection bar."""
    img = Image.new("RGBA", (500, 260), (0, 0, 0, 255))
    f = ImageFont.truetype(FONT, 12)
    d = ImageDraw.Draw(img)
    for c, (pic, name) in enumerate((("paper_sheets_2.png", "Lined"), ("paper_sheet.png", "A5, 20 lines"),
                                     ("paper_sheet.png", "A4, 30 lines"))):
        img.alpha_composite(load(t, pic), (c * 150 + 50, 25))
        d.text((c * 150 + 100, 151), name, font=f, fill=(255, 255, 255), anchor="mm")
    img.alpha_composite(load(t, "paper_glow.png"), (150 + 16, -1))
    img.alpha_composite(load(t, "cool_bar.png"), (0, 190 - 11))
    for j, face in enumerate(("DejaVu Sans", "DejaVu Serif", "Comic Neue")):
        y = 170 + 20 * j
        d.text((13, y + 11), face, font=f, fill=(255, 255, 255), anchor="lm")
    return img


def label(draw, x, y, text, bold=False, size=11, fill=(60, 50, 40)):
    draw.text((x, y), text, font=ImageFont.truetype(BOLD if bold else FONT, size), fill=fill)


def checker(w, h):
    img = Image.new("RGBA", (w, h), (255, 255, 255, 255))
    d = ImageDraw.Draw(img)
    for y in range(0, h, 8):
        for x in range(0, w, 8):
            if (x // 8 + y // 8) % 2:
                d.rectangle([x, y, x + 7, y + 7], fill=(214, 214, 214, 255))
    return img


def read_manifest(folder):
    entries = []
    with open(os.path.join(folder, "pictures.txt"), encoding="utf-8") as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                name, w, h, kind = line.split()
                entries.append((name, int(w), int(h), kind))
    return entries


def grid(folder, entries, cell_w, draw_on):
    """Lays the pictures out in rows; returns the height used."""
    x, y, row_h = 20, 0, 0
    placed = []
    for name, w, h, kind in entries:
        pic = load(folder, name)
        scale = min(1.0, 300 / w, 260 / h)
        if scale < 1:
            pic = pic.resize((max(1, int(w * scale)), max(1, int(h * scale))), Image.Resampling.LANCZOS)
        name_w = ImageFont.truetype(BOLD, 10).getlength(name)
        cw = int(max(pic.width, cell_w, name_w)) + 16
        if x + cw > SHEET_W - 10:
            x, y, row_h = 20, y + row_h, 0
        placed.append((name, w, h, kind, pic, x, y))
        x += cw
        row_h = max(row_h, pic.height + 40)
    if draw_on is not None:
        sheet, top = draw_on
        d = ImageDraw.Draw(sheet)
        for name, w, h, kind, pic, x, y in placed:
            back = checker(pic.width, pic.height) if kind == "alpha" else None
            if back is not None:
                sheet.alpha_composite(back, (x, top + y))
            sheet.alpha_composite(pic, (x, top + y))
            label(d, x, top + y + pic.height + 4, name, bold=True, size=10)
            label(d, x, top + y + pic.height + 17, f"{w} x {h}" + ("" if pic.width == w else "  (shown smaller)"),
                  size=9, fill=(120, 110, 100))
    return y + row_h


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    here = os.path.dirname(os.path.abspath(__file__))
    resources = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else os.path.dirname(here)
    t, icons = os.path.join(resources, "textures"), os.path.join(resources, "icons")
    textures = read_manifest(t)
    icon_list = read_manifest(icons)
    scenes = [desk_scene(t), dialog_scene(t), clock_scene(t), picker_scene(t)]
    h_textures = grid(t, textures, 90, None)
    h_icons = grid(icons, icon_list, 60, None)
    height = 60 + 720 + 440 + 60 + h_textures + 60 + h_icons + 20
    sheet = Image.new("RGBA", (SHEET_W, height), PAPER + (255,))
    d = ImageDraw.Draw(sheet)
    label(d, 20, 16, "Penwick pictures", bold=True, size=22)
    sheet.alpha_composite(scenes[0], (20, 60))
    sheet.alpha_composite(scenes[2], (1140, 60))
    label(d, 1140, 222, "free-write clock (2x)", size=10)
    sheet.alpha_composite(scenes[3], (1140 - 20, 250))
    label(d, 1120, 514, "paper picker and font list", size=10)
    sheet.alpha_composite(scenes[1], (20, 780))
    top = 780 + 440 + 20
    label(d, 20, top, f"textures ({len(textures)} pictures)", bold=True, size=16)
    grid(t, textures, 90, (sheet, top + 36))
    top += 40 + h_textures + 20
    label(d, 20, top, "icons", bold=True, size=16)
    grid(icons, icon_list, 60, (sheet, top + 36))
    sheet.convert("RGB").save(out, "PNG")


if __name__ == "__main__":
    main()
