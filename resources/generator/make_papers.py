#!/usr/bin/python3
"""Writes the paper tree resources/paper/: one description file per paper and
a "folders.xml" in every folder, which the paper picker reads. Running it
again writes the same bytes.

Usage: resources/generator/make_papers.py [resources folder]
"""
import os
import sys
from xml.sax.saxutils import escape

# Sheet sizes in millimetres (width, height).
A4, A5, A6 = (210, 297), (148, 210), (105, 148)
LETTER, LEGAL, HALF_LETTER = (216, 279), (216, 356), (140, 216)
CARD_4X6, CARD_3X5 = (152, 102), (127, 76)

# Margins in millimetres: left, right, top, bottom.
WIDE = (25, 15, 20, 15)
NORMAL = (20, 12, 15, 12)
SMALL = (12, 8, 10, 8)
CARD = (8, 6, 12, 6)


def paper(file, name, desc, size, lines, ruled, margins):
    return {"file": file, "name": name, "desc": desc, "size": size, "lines": lines, "ruled": ruled,
            "margins": margins}


TREE = {
    "name": "Paper",
    "folders": [
        ("int_paper", "International", "A4, A5 and A6: the paper sizes used almost everywhere outside North America.", {
            "folders": [
                ("lined", "Lined", "Ruled pages. Each line holds one line of your text, so fewer lines mean "
                 "bigger writing.", {
                     "papers": [
                         paper("lined_a5_20.xml", "A5, 20 lines", "A notebook page with 20 roomy lines. "
                               "Penwick's standard paper: easy on the eyes for long sessions.", A5, 20, True, NORMAL),
                         paper("lined_a5_15.xml", "A5, 15 lines", "Big, airy lines for first drafts, poems and "
                               "anyone who likes large type.", A5, 15, True, NORMAL),
                         paper("lined_a5_25.xml", "A5, 25 lines", "Closer lines: more of your story on each page.",
                               A5, 25, True, NORMAL),
                         paper("lined_a4_25.xml", "A4, 25 lines", "A full sheet with wide lines, for letters and "
                               "essays you can read from across the room.", A4, 25, True, WIDE),
                         paper("lined_a4_30.xml", "A4, 30 lines", "A full sheet with everyday lines: the shape of "
                               "a school exercise book.", A4, 30, True, WIDE),
                         paper("lined_a4_35.xml", "A4, 35 lines", "A full sheet with narrow lines, for long "
                               "chapters and small, neat type.", A4, 35, True, WIDE),
                         paper("lined_a6_12.xml", "A6, 12 lines", "A pocket notebook: a few lines at a time, for "
                               "ideas, lists and scenes on the go.", A6, 12, True, SMALL),
                     ]}),
                ("plain", "Plain", "Blank pages without rules. The text still keeps an even line height.", {
                    "papers": [
                        paper("plain_a5.xml", "A5", "A blank notebook page, sized for 20 lines of text.", A5, 20,
                              False, NORMAL),
                        paper("plain_a4.xml", "A4", "A blank full sheet, sized for 30 lines of text.", A4, 30, False,
                              WIDE),
                        paper("plain_a6.xml", "A6", "A blank pocket page, sized for 12 lines of text.", A6, 12, False,
                              SMALL),
                    ]}),
            ]}),
        ("us_paper", "US Sizes", "Letter, Legal, Half Letter and index cards: the paper sizes of North America.", {
            "folders": [
                ("lined", "Lined", "Ruled pages. Each line holds one line of your text, so fewer lines mean "
                 "bigger writing.", {
                     "papers": [
                         paper("lined_letter_25.xml", "Letter, 25 lines", "A Letter sheet with wide rules, like a "
                               "wide-ruled notebook.", LETTER, 25, True, WIDE),
                         paper("lined_letter_33.xml", "Letter, 33 lines", "A Letter sheet with college rules: "
                               "more words on every page.", LETTER, 33, True, WIDE),
                         paper("lined_legal_35.xml", "Legal, 35 lines", "A long Legal pad, for outlines and "
                               "lists that keep on going.", LEGAL, 35, True, WIDE),
                         paper("lined_half_letter.xml", "Half Letter", "A Half Letter (statement) page with 18 "
                               "lines: the size of many journals.", HALF_LETTER, 18, True, NORMAL),
                         paper("lined_card_4x6.xml", "Card 4x6", "A 4 by 6 inch index card with 10 lines: one "
                               "scene or one idea per card.", CARD_4X6, 10, True, CARD),
                         paper("lined_card_3x5.xml", "Card 3x5", "A 3 by 5 inch index card with 7 lines, for "
                               "quick notes and character sketches.", CARD_3X5, 7, True, CARD),
                     ]}),
                ("plain", "Plain", "Blank pages without rules. The text still keeps an even line height.", {
                    "papers": [
                        paper("plain_letter.xml", "Letter", "A blank Letter sheet, sized for 28 lines of text.",
                              LETTER, 28, False, WIDE),
                        paper("plain_legal.xml", "Legal", "A blank Legal sheet, sized for 35 lines of text.", LEGAL,
                              35, False, WIDE),
                        paper("plain_half_letter.xml", "Half Letter", "A blank Half Letter page, sized for 18 "
                              "lines of text.", HALF_LETTER, 18, False, NORMAL),
                    ]}),
            ]}),
    ],
}


def paper_xml(p):
    left, right, top, bottom = p["margins"]
    return (
        '<?xml version="1.0" encoding="utf-8"?>\n'
        "<paper>\n"
        f"  <width_mm>{p['size'][0]}</width_mm>\n"
        f"  <height_mm>{p['size'][1]}</height_mm>\n"
        f"  <visible_lines>{1 if p['ruled'] else 0}</visible_lines>\n"
        f"  <name>{escape(p['name'])}</name>\n"
        f"  <desc>{escape(p['desc'])}</desc>\n"
        f"  <lines>{p['lines']}</lines>\n"
        "  <margins>\n"
        f"    <left>{left}</left>\n"
        f"    <right>{right}</right>\n"
        f"    <top>{top}</top>\n"
        f"    <bottom>{bottom}</bottom>\n"
        "  </margins>\n"
        "  <caret_para>-1</caret_para>\n"
        "  <caret_char>-1</caret_char>\n"
        "</paper>\n")


def folders_xml(node):
    out = ['<?xml version="1.0" encoding="utf-8"?>', "<folders>"]
    for sub, name, desc, _ in node.get("folders", []):
        out += ["  <folder>", f"    <name>{escape(name)}</name>", f"    <desc>{escape(desc)}</desc>",
                f"    <f>{escape(sub)}</f>", "  </folder>"]
    for p in node.get("papers", []):
        out += ["  <paper>", f"    <name>{escape(p['name'])}</name>", f"    <desc>{escape(p['desc'])}</desc>",
                f"    <f>{escape(p['file'])}</f>", "  </paper>"]
    out.append("</folders>")
    return "\n".join(out) + "\n"


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def write_tree(folder, node):
    write(os.path.join(folder, "folders.xml"), folders_xml(node))
    for p in node.get("papers", []):
        write(os.path.join(folder, p["file"]), paper_xml(p))
    for sub, _, _, child in node.get("folders", []):
        write_tree(os.path.join(folder, sub), child)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    resources = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.dirname(here)
    write_tree(os.path.join(resources, "paper"), TREE)


if __name__ == "__main__":
    main()
