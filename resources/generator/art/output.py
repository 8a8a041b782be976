"""Writing pictures so that a second run gives byte-identical files, and
keeping the list of everything written for the manifest."""
import os

from PIL import Image

written = []  # (output root, name inside it, width, height, "alpha" or "opaque")


def _opaque(img):
    return img.mode != "RGBA" or img.getchannel("A").getextrema()[0] == 255


def save_png(img, root, name, keep_alpha=None):
    """Saves a PNG without time stamps or text chunks. A picture whose alpha
    is fully opaque is stored as RGB unless keep_alpha says otherwise."""
    alpha = not _opaque(img) if keep_alpha is None else keep_alpha
    out = img.convert("RGBA" if alpha else "RGB")
    path = os.path.join(root, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    out.save(path, "PNG", optimize=False, compress_level=9)
    written.append((root, name, out.width, out.height, "alpha" if alpha else "opaque"))
    return out


def save_jpg(img, root, name, quality=88):
    out = img.convert("RGB")
    path = os.path.join(root, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    out.save(path, "JPEG", quality=quality, optimize=True, progressive=False, subsampling=0)
    written.append((root, name, out.width, out.height, "opaque"))
    return out


def clear_hidden(img, colour=(0, 0, 0)):
    """Gives fully transparent pixels a fixed colour (smaller files, and a sane
    look where a picture is drawn without its alpha)."""
    if img.mode != "RGBA":
        return img
    bg = Image.new("RGBA", img.size, colour + (0,))
    mask = img.getchannel("A").point(lambda v: 255 if v > 0 else 0)
    return Image.composite(img, bg, mask)


def write_manifest(root, path, header):
    """Lists every picture written under `root`: name, width, height, kind."""
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(header)
        for where, name, w, h, kind in sorted(written):
            if where == root:
                f.write(f"{name} {w} {h} {kind}\n")
