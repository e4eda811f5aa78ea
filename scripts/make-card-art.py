#!/usr/bin/env python3
"""Writes the card game's card symbol into assets/art/BuraCard.svg.

One symbol, two named children: `front` (the face: `bg` and `types`, a layer with one child per
deck card named by its code, such as "C0A") and `back`. A view shows the face or the back and,
on the face, only the child of the card's code; a code without a child shows an empty face.
The face is 150 wide and 200 high from the symbol's origin. Suit signs are drawn as paths, ranks
as text in the corners. Run it again after changing a colour or a size; the SVG is committed.

The art library measures a piece one unit wider on each side than its drawing, so every drawing
stays one unit inside its box.
"""
import os

ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "art")
W, H = 150, 200
SUITS = {"C": "#1c1c1c", "H": "#c0262d", "S": "#1c1c1c", "D": "#c0262d"}
RANKS = [("06", "6"), ("07", "7"), ("08", "8"), ("09", "9"), ("10", "10"), ("0J", "J"), ("0Q", "Q"),
         ("0K", "K"), ("0A", "A")]


def suit_path(suit):
    """A suit sign 40 units high centred on (0, 0)."""
    if suit == "H":
        return "M0,18 C-26,0 -22,-20 -10,-20 C-4,-20 0,-15 0,-10 C0,-15 4,-20 10,-20 C22,-20 26,0 0,18 Z"
    if suit == "D":
        return "M0,-20 L16,0 L0,20 L-16,0 Z"
    if suit == "S":
        return ("M0,-20 C-24,-2 -22,14 -10,14 C-5,14 -2,11 -1,8 L-5,20 L5,20 L1,8 C2,11 5,14 10,14 "
                "C22,14 24,-2 0,-20 Z")
    return ("M0,-20 C-8,-20 -10,-10 -6,-5 C-14,-9 -20,-2 -18,5 C-16,12 -6,12 -2,6 L-5,20 L5,20 L2,6 "
            "C6,12 16,12 18,5 C20,-2 14,-9 6,-5 C10,-10 8,-20 0,-20 Z")


def face(suit, rank_code, rank_text):
    colour = SUITS[suit]
    path = suit_path(suit)
    corner = (f'<text x="14" y="34" font-family="Noto Sans" font-size="28" font-weight="bold" '
              f'fill="{colour}">{rank_text}</text>'
              f'<path d="{path}" transform="translate(26,54) scale(0.45)" fill="{colour}"/>')
    mirrored = (f'<g transform="rotate(180 {W / 2} {H / 2})">{corner}</g>')
    big = f'<path d="{path}" transform="translate({W / 2},{H / 2 + 8}) scale(1.3)" fill="{colour}"/>'
    return f'      <g id="{suit}{rank_code}">{corner}{mirrored}{big}</g>\n'


def main():
    faces = "".join(face(s, code, text) for s in "CHSD" for code, text in RANKS)
    body = (f'  <g id="front">\n'
            f'    <g id="bg"><rect x="1" y="1" width="{W - 2}" height="{H - 2}" rx="10" fill="#9a968a"/>'
            f'<rect x="3" y="3" width="{W - 6}" height="{H - 6}" rx="9" fill="#fbfaf5"/></g>\n'
            f'    <g id="types">\n{faces}    </g>\n'
            f'  </g>\n'
            f'  <g id="back" display="none">\n'
            f'    <rect x="1" y="1" width="{W - 2}" height="{H - 2}" rx="10" fill="#f3efe4"/>\n'
            f'    <rect x="8" y="8" width="{W - 16}" height="{H - 16}" rx="7" fill="#24506b"/>\n'
            f'    <rect x="16" y="16" width="{W - 32}" height="{H - 32}" rx="5" fill="#d9b45a"/>\n'
            f'    <rect x="19" y="19" width="{W - 38}" height="{H - 38}" rx="4" fill="#24506b"/>\n'
            f'    <path d="M{W / 2},40 L{W - 40},{H / 2} L{W / 2},{H - 40} L40,{H / 2} Z" fill="#d9b45a" '
            f'fill-opacity="0.8"/>\n'
            f'  </g>\n')
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">\n'
            f'  <!-- The card game\'s card: face with one child per deck card, and the back. '
            f'Written by scripts/make-card-art.py. -->\n{body}</svg>\n')
    with open(os.path.join(ART, "BuraCard.svg"), "w", encoding="utf-8") as out:
        out.write(text)


if __name__ == "__main__":
    main()
