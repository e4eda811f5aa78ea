#!/usr/bin/env python3
"""Writes the domino table's stone, pip, marker, rack, reserve and table symbols into assets/art/.

The sizes follow the line-of-play geometry: an upright stone face 60 wide and 120 long, side A
in the upper half; each half holds a 48 x 48 pip clip centred in it (6 units in from the face's
edges). Pip clips have three frames: 1 the ordinary look, 2 a second style, 3 the spinner's.
Run it again after changing a colour or a size; the SVG files are committed.

The art library measures a piece one unit wider on each side than its drawing, so every
drawing here stays one unit inside its box and uses no strokes, with an invisible box where a
clip must measure the same on every frame.
"""
import os

ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "art")
STONE_W, STONE_L = 60, 120
CLIP = 48
PIP_R = 5.5
PIP_STEP = 14  # from the clip's centre to an outer pip, on either axis
FACE = "#f6f1e2"
FACE_EDGE = "#c9c0a6"
DIVIDER = "#8c836b"
# Pip colour per frame: ordinary, a second style, the spinner's.
PIP_COLOURS = ["#1c1c1c", "#1d3f8f", "#b3261e"]
GREEN = "#3fdc5a"
TABLE_W, TABLE_H = 1920, 1080
RACK_W, RACK_H = 680, 165
RESERVE_W, RESERVE_H = 540, 310

# Pip places in units of PIP_STEP from the clip's centre, as the art draws them.
PIPS = {1: [(0, 0)], 2: [(-1, -1), (1, 1)], 3: [(-1, -1), (0, 0), (1, 1)],
        4: [(-1, -1), (1, -1), (-1, 1), (1, 1)], 5: [(-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)],
        6: [(-1, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (1, 1)]}
CLIP_NAMES = {1: "DotOne", 2: "DotTwo", 3: "DotThree", 4: "DotFour", 5: "DotFive", 6: "DotSix"}


def write(name, body, width, height, comment):
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n  <!-- {comment} -->\n{body}</svg>\n')
    with open(os.path.join(ART, name + ".svg"), "w", encoding="utf-8") as out:
        out.write(text)


def pip_clip(count):
    c = CLIP / 2
    frames = []
    for n, colour in enumerate(PIP_COLOURS):
        pips = "".join(f'<circle cx="{c + dx * PIP_STEP}" cy="{c + dy * PIP_STEP}" r="{PIP_R}" fill="{colour}"/>'
                       for dx, dy in PIPS[count])
        frames.append(f'  <g id="frame{n + 1}">{pips}</g>\n')
    box = (f'  <rect id="box" x="1" y="1" width="{CLIP - 2}" height="{CLIP - 2}" '
           'fill="#000000" fill-opacity="0"/>\n')
    return box + "".join(frames)


def stone_face():
    return ('  <defs>\n'
            '    <linearGradient id="ivory" x1="0" y1="0" x2="1" y2="1">\n'
            f'      <stop offset="0" stop-color="#fffdf6"/><stop offset="1" stop-color="{FACE}"/>\n'
            '    </linearGradient>\n'
            '  </defs>\n'
            f'  <rect x="1" y="1" width="{STONE_W - 2}" height="{STONE_L - 2}" rx="7" fill="{FACE_EDGE}"/>\n'
            f'  <rect x="3" y="3" width="{STONE_W - 6}" height="{STONE_L - 6}" rx="6" fill="url(#ivory)"/>\n'
            f'  <rect x="8" y="{STONE_L / 2 - 1}" width="{STONE_W - 16}" height="2" fill="{DIVIDER}"/>\n')


def stone_back():
    return (f'  <rect x="1" y="1" width="{STONE_W - 2}" height="{STONE_L - 2}" rx="7" fill="#3b2514"/>\n'
            f'  <rect x="4" y="4" width="{STONE_W - 8}" height="{STONE_L - 8}" rx="5" fill="#6e4424"/>\n'
            f'  <rect x="10" y="10" width="{STONE_W - 20}" height="{STONE_L - 20}" rx="4" fill="#8a5a32"/>\n'
            f'  <circle cx="{STONE_W / 2}" cy="{STONE_L / 2}" r="6" fill="#c79a5b"/>\n')


def green_highlight():
    w, h = STONE_W + 12, STONE_L + 12
    return (f'  <rect x="1" y="1" width="{w - 2}" height="{h - 2}" rx="10" fill="{GREEN}" fill-opacity="0.45"/>\n'
            f'  <rect x="6" y="6" width="{w - 12}" height="{h - 12}" rx="7" fill="{GREEN}" fill-opacity="0.7"/>\n'), w, h


def table():
    return ('  <defs>\n'
            '    <radialGradient id="felt" cx="0.5" cy="0.5" r="0.75">\n'
            '      <stop offset="0" stop-color="#2f7a4d"/><stop offset="1" stop-color="#163d27"/>\n'
            '    </radialGradient>\n'
            '  </defs>\n'
            f'  <rect x="1" y="1" width="{TABLE_W - 2}" height="{TABLE_H - 2}" fill="url(#felt)"/>\n')


def logo():
    # Two crossed stones in outline tones, faint on the felt.
    # The invisible box keeps the logo's measured bounds at its full 400 x 200.
    return ('  <rect x="1" y="1" width="398" height="198" fill="#000000" fill-opacity="0"/>\n'
            '  <g opacity="0.35">\n'
            '    <rect x="120" y="20" width="80" height="160" rx="10" fill="#e6f2e9" transform="rotate(-20 160 100)"/>\n'
            '    <rect x="200" y="20" width="80" height="160" rx="10" fill="#cfe6d6" transform="rotate(20 240 100)"/>\n'
            '    <circle cx="140" cy="70" r="9" fill="#163d27"/><circle cx="262" cy="70" r="9" fill="#163d27"/>\n'
            '    <circle cx="168" cy="135" r="9" fill="#163d27"/><circle cx="234" cy="135" r="9" fill="#163d27"/>\n'
            '  </g>\n'), 400, 200


def rack(named_back):
    part = ' id="back"' if named_back else ""
    return (f'  <rect{part} x="1" y="1" width="{RACK_W - 2}" height="{RACK_H - 2}" rx="16" fill="#2a1a0e" '
            'fill-opacity="0.75"/>\n')


def reserve():
    return (f'  <rect x="1" y="1" width="{RESERVE_W - 2}" height="{RESERVE_H - 2}" rx="18" fill="#102a1b" '
            'fill-opacity="0.8"/>\n'
            f'  <rect x="6" y="6" width="{RESERVE_W - 12}" height="{RESERVE_H - 12}" rx="14" fill="#1d4a31" '
            'fill-opacity="0.8"/>\n')


def main():
    write("VisualOfStoneWhite", stone_face(), STONE_W, STONE_L, "An upright stone face; the pip clips lie over it.")
    write("StoneBack", stone_back(), STONE_W, STONE_L, "The back of a stone: face-down racks, reserve slots, marker size.")
    body, w, h = green_highlight()
    write("VisualOfGreenHighlight", body, w, h, "Where the dragged stone may go; centred on a stone back.")
    for count, name in CLIP_NAMES.items():
        write(name, pip_clip(count), CLIP, CLIP, f"{count} pips; frame 1 ordinary, 2 a second style, 3 the spinner's.")
    write("VisualOfBoardBackground", table(), TABLE_W, TABLE_H, "The domino table's felt; stretched to the stage.")
    body, w, h = logo()
    write("VisualOfLogo", body, w, h, "The table's logo, centred on the table area.")
    write("VisualOfGamblerOneStonesBack", rack(False), RACK_W, RACK_H, "The own rack's frame; stretched as a whole.")
    write("VisualOfGamblerTwoStonesBack", rack(True), RACK_W, RACK_H,
          "The opponent's rack frame; its back stretches through a nine-slice grid.")
    write("VisualOfReserveBack", reserve(), RESERVE_W, RESERVE_H, "The reserve's frame behind two rows of seven backs.")


if __name__ == "__main__":
    main()
