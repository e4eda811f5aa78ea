#!/usr/bin/env python3
"""Writes the card game's tournament screen symbols into assets/art/: the details panel, the
prize panel and the detail row that the players and tables lists share.

The panels are drawn small (their captions are registered at text size 17) and the screen scales
them to its width; the row is drawn 1080 wide like the lobby's rows. Named parts are the children
the views look up (see assets/art/README.md). Run it again after changing a colour or a size; the
SVG files are committed.
"""
import os

ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "art")
PANEL, PANEL_EDGE, ORANGE = "#2a2c2f", "#4a4d52", "#ff7a1a"
CAPTION, VALUE = "#9a9a9a", "#ffffff"
FONT = 'font-family="engFont"'


def write(name, body, box, comment):
    x, y, w, h = box
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="{x} {y} {w} {h}">\n  <!-- {comment} -->\n{body}</svg>\n')
    with open(os.path.join(ART, name + ".svg"), "w", encoding="utf-8") as out:
        out.write(text)


def field(name, x, y, size, fill, sample, bold=False, anchor="start"):
    weight = ' font-weight="700"' if bold else ""
    return (f'    <text id="{name}" x="{x}" y="{y}" {FONT}{weight} font-size="{size}" fill="{fill}" '
            f'text-anchor="{anchor}">{sample}</text>\n')


def background(w, h):
    return (f'  <rect x="1" y="1" width="{w - 2}" height="{h - 2}" rx="14" fill="{PANEL}" '
            f'stroke="{PANEL_EDGE}" stroke-width="2"/>\n')


def details_panel():
    rows = ["regStart", "regEnd", "tournamentStart", "minPlayers", "maxPlayers", "buyIn", "game", "threeOfAKind"]
    parts = field("status", 250, 34, 20, ORANGE, "State", bold=True, anchor="middle")
    y = 74
    for name in rows:
        parts += field(name, 20, y, 17, CAPTION, "Caption: ")
        parts += field(name + "Val", 120, y, 17, VALUE, "value")
        y += 30
    body = background(500, 320) + '  <g id="tournamentDetails">\n' + parts + '  </g>\n'
    write("bura.tournamentpanel", body, (0, 0, 500, 320), "state line, then a caption and a value per row")


def prize_panel():
    parts = ""
    y = 34
    for name in ("wholePrize", "registered", "prizePlaces"):
        parts += field(name, 20, y, 17, CAPTION, "Caption: ")
        parts += field(name + "Val", 120, y, 17, VALUE, "value")
        y += 30
    rule = f'  <rect x="20" y="{y - 14}" width="460" height="2" fill="{PANEL_EDGE}"/>\n'
    y += 14
    for i in range(1, 7):
        parts += field(f"item{i}_place", 40, y, 17, ORANGE, "1", bold=True)
        parts += field(f"item{i}_prize", 120, y, 17, VALUE, "0")
        y += 28
    body = background(500, 320) + rule + parts
    write("bura.tournamentsPrizePanel", body, (0, 0, 500, 320), "prize, registered and places; six place rows")


def detail_item():
    cells = "".join(
        f'  <text id="item{i}" x="{x}" y="58" {FONT} font-size="34" fill="#fdfdfd" text-anchor="middle" '
        f'data-width="{w}" data-height="56">{sample}</text>\n'
        for i, x, w, sample in [(1, 150, 280, "player"), (2, 420, 250, "status"), (3, 660, 220, "0"),
                                (4, 900, 300, "0")])
    body = ('  <rect x="0" y="0" width="1080" height="90" fill="#262626"/>\n'
            '  <rect x="0" y="88" width="1080" height="2" fill="#3a3a3a"/>\n' + cells)
    write("bura.detailItem", body, (0, 0, 1080, 90), "one player or table of a tournament: four columns")


for make in (details_panel, prize_panel, detail_item):
    make()
