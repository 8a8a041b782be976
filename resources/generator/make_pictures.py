#!/usr/bin/python3
"""Draws every picture Penwick shows and writes them into resources/:
textures/ (with the list textures/pictures.txt) and icons/ (the program's
icon and the icons of its two kinds of file, as PNGs and SVG). Needs Debian's python3-pil, fonts-urw-base35,
fonts-dejavu-core and fonts-comic-neue. Running it again writes the same
bytes.

Usage: resources/generator/make_pictures.py [resources folder]
"""
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from art import brand, controls, desk, dialogs, moods  # noqa: E402
from art.output import clear_hidden, save_jpg, save_png, write_manifest  # noqa: E402

NOTE_COLOURS = {  # the menu column's note buttons (no red one there)
    "yellow": (234, 222, 87), "blue": (137, 190, 216), "green": (123, 231, 151),
    "purple": (195, 117, 225), "pink": (247, 146, 144), "orange": (237, 168, 103),
}

ICON_SIZES = [16, 22, 24, 32, 48, 64, 128, 256]

MANIFEST_HEADER = """\
# Every picture in this folder: file name, width, height, and whether it has
# an alpha channel ("alpha") or not ("opaque"). Written by
# resources/generator/make_pictures.py; do not edit by hand.
"""


def png(root, name, img, hidden=(0, 0, 0)):
    save_png(clear_hidden(img, hidden), root, name)


def make_moods(t):
    for name, fn in moods.MOODS:
        save_jpg(fn(), t, name, quality=86)


def make_desk(t):
    for suffix, colour in desk.STICKY_COLOURS:
        note = desk.sticky(colour)
        png(t, f"sticky{suffix}3b.png", note)
        if suffix == "":
            save_png(desk.sticky_mask(note), t, "sticky_mask.png")
    for n in range(1, 8):
        png(t, f"scratch{n}.png", desk.scratch(n))
    png(t, "pic.png", desk.photo_frame())
    for n in range(1, 5):
        png(t, f"desk{n}o.png", desk.desk_tag(n))
        png(t, f"desk{n}.png", desk.desk_label(n, lit=False))
        png(t, f"desk{n}h.png", desk.desk_label(n, lit=True))
    bottom, right = desk.pad_shadows()
    png(t, "bottom_drop.png", bottom)
    png(t, "right_drop.png", right)
    for state in ("on", "hover", "pressed"):
        png(t, f"cross_{state}.png", desk.cross(state))
    png(t, "go_next.png", desk.go_next())
    png(t, "midpage.png", desk.midpage())


def make_menu_column(t):
    for colour, value in NOTE_COLOURS.items():
        png(t, f"{colour}_note2.png", controls.menu_note(value, "on"))
        png(t, f"{colour}_note.png", controls.menu_note(value, "hover"))
    triples = {
        ("desks2.png", "desks_hover.png", "desks_pressed.png"): controls.menu_desks,
        ("mpic_on.png", "mpic_hover.png", "mpic_pressed.png"): controls.menu_photo,
        ("full_screen2.png", "full_hover.png", "full_pressed.png"): controls.menu_full_screen,
        ("flip_view_on.png", "flip_view_hover.png", "flip_view_pressed.png"): controls.menu_flip_view,
    }
    for names, fn in triples.items():
        for name, state in zip(names, controls.STATES):
            png(t, name, fn(state))
    for names, on_note in ((("pad_font2.png", "font_hover.png", "font_pressed.png"), False),
                           (("note_font2.png", "note_font.png", "note_font_down.png"), True)):
        for name, state in zip(names, controls.STATES):
            png(t, name, controls.menu_font(state, on_note))


def make_controls(t):
    for kind in ("xclose", "edit", "plus", "minus"):
        states = controls.STATES + (("disabled",) if kind != "xclose" else ())
        for state in states:
            png(t, f"{kind}_{state}.png", controls.small_button(kind, state))
    png(t, "rp_grey.png", controls.remove_icon(red=False))
    png(t, "rp_red.png", controls.remove_icon(red=True))
    png(t, "right_arrow.png", controls.right_arrow())
    png(t, "empty_box.png", controls.check_box(False))
    png(t, "ticked_box.png", controls.check_box(True))
    png(t, "slider.png", controls.slider(False))
    png(t, "slider2.png", controls.slider(True))
    for kind in ("ng", "g", "gp"):
        for part, img in zip(("l", "m", "r"), controls.glow_slices(kind)):
            png(t, f"{kind}_{part}.png", img)


def make_dialogs(t):
    for state in ("on", "hover", "pressed"):
        png(t, f"close_{state}.png", dialogs.close_button(state))
        png(t, f"Done_{state}.png", dialogs.done_button(state))
        png(t, f"fonts_{state}.png", dialogs.tab_button("fonts", state))
        png(t, f"font_size_{state}.png", dialogs.tab_button("font_size", state))
    png(t, "cool_bar.png", dialogs.cool_bar())
    png(t, "paper_sheet.png", dialogs.paper_sheet())
    png(t, "paper_sheets_2.png", dialogs.paper_folder())
    png(t, "paper_glow.png", dialogs.paper_glow())
    png(t, "warn.png", dialogs.warn_sign())
    for n, name in enumerate(dialogs.DIGIT_NAMES):
        png(t, f"{name}.png", dialogs.digit(n))
    png(t, "dots.png", dialogs.dots())
    for kind in ("mins5", "mins10", "mins15", "rewind", "play", "pause", "info"):
        for state in ("on", "hover", "pressed"):
            png(t, f"{kind}_{state}.png", dialogs.clock_button(kind, state))


def make_brand(t, icons):
    png(t, "about.png", brand.about(t))
    left, middle, right = brand.twitter_bar()
    png(t, "twb_left.png", left)
    png(t, "twb_middle.png", middle)
    png(t, "twb_right.png", right)
    for kind in ("twitter", "refresh", "settings"):
        png(t, f"{kind}.png", brand.twitter_button(kind))
    png(t, "to_sticky.png", brand.to_sticky())
    png(t, "twitter_main.png", brand.twitter_icon())
    for size in ICON_SIZES:
        png(icons, f"penwick-{size}.png", brand.icon_png(size))
    with open(os.path.join(icons, "penwick.svg"), "w", encoding="utf-8", newline="\n") as f:
        f.write(brand.icon_svg())
    # The file types' icons carry the desktop's names for them.
    for kind in ("notebook", "project"):
        name = f"application-x-penwick-{kind}"
        for size in ICON_SIZES:
            png(icons, f"{name}-{size}.png", brand.document_icon_png(kind, size))
        with open(os.path.join(icons, f"{name}.svg"), "w", encoding="utf-8", newline="\n") as f:
            f.write(brand.document_icon_svg(kind))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    resources = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.dirname(here)
    textures = os.path.join(resources, "textures")
    icons = os.path.join(resources, "icons")
    make_moods(textures)
    make_desk(textures)
    make_menu_column(textures)
    make_controls(textures)
    make_dialogs(textures)
    make_brand(textures, icons)  # after the moods and notes: the About picture shows them
    write_manifest(textures, os.path.join(textures, "pictures.txt"), MANIFEST_HEADER)
    write_manifest(icons, os.path.join(icons, "pictures.txt"), MANIFEST_HEADER)


if __name__ == "__main__":
    main()
