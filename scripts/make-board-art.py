#!/usr/bin/env python3
"""Writes the backgammon table's board, checker, marker, cube and dice symbols into assets/art/.

The sizes follow the board geometry: a 998 x 800 board whose points are 72.4 wide from x 35,
with a 59 px bar after the sixth point, 70 x 70 checkers and 28 x 66 borne-off checkers.
Run it again after changing a colour or a size; the SVG files are committed.

The art library measures a piece one unit wider on each side than its drawing (and more with
strokes), so every drawing here stays one unit inside its box and uses no strokes: the measured
size is then exactly the box.
"""
import os

ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "art")
W, H = 998, 800
MARGIN, INSET, COLUMN, BAR = 35, 36, 72.4, 59
POINT_DEPTH = 310
CHECKER = 70
BORN_W, BORN_H = 28, 66
DIE = 84


def write(name, body, width, height, view_box=None):
    box = view_box or f"0 0 {width} {height}"
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="{box}">\n'
            f"{body}</svg>\n")
    with open(os.path.join(ART, name + ".svg"), "w", encoding="utf-8") as out:
        out.write(text)


def column_left(i):
    """Left edge of point i's column (the place's x less the 1.2 px of its hit strip)."""
    if i <= 12:
        x = (12 - i) * COLUMN + MARGIN + (BAR if i < 7 else 0)
    else:
        x = (i - 13) * COLUMN + MARGIN + (BAR if i > 18 else 0)
    return x - 1.2


def board():
    left_end = MARGIN + 6 * COLUMN - 1.2
    right_start = left_end + BAR
    field_bottom = H - 34
    parts = ['  <defs>\n'
             '    <linearGradient id="wood" x1="0" y1="0" x2="1" y2="1">\n'
             '      <stop offset="0" stop-color="#6b3d1e"/><stop offset="1" stop-color="#3f2210"/>\n'
             '    </linearGradient>\n'
             '    <linearGradient id="felt" x1="0" y1="0" x2="0" y2="1">\n'
             '      <stop offset="0" stop-color="#2f6b45"/><stop offset="1" stop-color="#245536"/>\n'
             '    </linearGradient>\n'
             '  </defs>\n',
             f'  <rect x="1" y="1" width="{W - 2}" height="{H - 2}" rx="18" fill="url(#wood)"/>\n',
             f'  <rect x="{MARGIN - 1.2}" y="{INSET}" width="{left_end - MARGIN + 1.2}" '
             f'height="{field_bottom - INSET}" fill="url(#felt)"/>\n',
             f'  <rect x="{right_start}" y="{INSET}" width="{W - MARGIN - right_start}" '
             f'height="{field_bottom - INSET}" fill="url(#felt)"/>\n',
             f'  <rect x="{left_end}" y="{INSET}" width="{BAR}" height="{field_bottom - INSET}" fill="#4a2a14"/>\n']
    for i in range(1, 25):
        x = column_left(i)
        colour = "#e8d3a8" if i % 2 else "#9c2f24"
        if i <= 12:
            base, tip = field_bottom, field_bottom - POINT_DEPTH
        else:
            base, tip = INSET, INSET + POINT_DEPTH
        parts.append(f'  <polygon points="{x + 2:.1f},{base} {x + COLUMN - 2:.1f},{base} '
                     f'{x + COLUMN / 2:.1f},{tip}" fill="{colour}"/>\n')
    return "".join(parts)


def checker(face, rim, shine):
    c = CHECKER / 2
    return ('  <defs>\n'
            f'    <radialGradient id="face" cx="0.4" cy="0.35" r="0.7">\n'
            f'      <stop offset="0" stop-color="{shine}"/><stop offset="1" stop-color="{face}"/>\n'
            '    </radialGradient>\n'
            '  </defs>\n'
            f'  <circle cx="{c}" cy="{c}" r="{c - 1}" fill="{rim}"/>\n'
            f'  <circle cx="{c}" cy="{c}" r="{c - 5}" fill="url(#face)"/>\n'
            f'  <circle cx="{c}" cy="{c}" r="{c - 14}" fill="{rim}" opacity="0.35"/>\n'
            f'  <circle cx="{c}" cy="{c}" r="{c - 16}" fill="url(#face)"/>\n')


def born(face, rim):
    return (f'  <rect x="1" y="1" width="{BORN_W - 2}" height="{BORN_H - 2}" rx="5" fill="{rim}"/>\n'
            f'  <rect x="4" y="4" width="{BORN_W - 8}" height="{BORN_H - 8}" rx="3" fill="{face}"/>\n')


PIPS = {1: [(0, 0)], 2: [(-1, -1), (1, 1)], 3: [(-1, -1), (0, 0), (1, 1)],
        4: [(-1, -1), (1, -1), (-1, 1), (1, 1)], 5: [(-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)],
        6: [(-1, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (1, 1)]}


def die_face(face, squash=1.0):
    """One face drawn in the 84 x 84 box; squash < 1 narrows it as it tumbles."""
    c = DIE / 2
    w = (DIE - 2) * squash
    x0 = c - w / 2
    pips = "".join(f'<circle cx="{c + dx * 21 * squash:.1f}" cy="{c + dy * 21}" r="7" fill="#1b1b1b"/>'
                   for dx, dy in PIPS[face])
    return (f'<rect x="{x0:.1f}" y="1" width="{w:.1f}" height="{DIE - 2}" rx="{14 * squash:.1f}" fill="#b9b4a6"/>'
            f'<rect x="{x0 + 2:.1f}" y="3" width="{w - 4:.1f}" height="{DIE - 6}" rx="{12 * squash:.1f}" '
            f'fill="#fbfaf5"/>{pips}')


def dice(face):
    # A short tumble through other faces, ending on the face itself (the clip stops there).
    order = [(face % 6) + 1, ((face + 2) % 6) + 1, ((face + 4) % 6) + 1, ((face + 1) % 6) + 1, face]
    squash = [0.35, 0.7, 0.45, 0.85, 1.0]
    frames = "".join(f'  <g id="frame{n + 1}">{die_face(f, s)}</g>\n'
                     for n, (f, s) in enumerate(zip(order, squash)))
    # An invisible box keeps every frame the same size, so the clip measures the same on any frame.
    return f'  <rect id="box" x="1" y="1" width="{DIE - 2}" height="{DIE - 2}" fill="#000000" fill-opacity="0"/>\n' + frames


def main():
    write("visualOfBoard", board(), W, H)
    write("VisualOfCheckerWhite", checker("#e9e4d6", "#8a8270", "#ffffff"), CHECKER, CHECKER)
    write("VisualOfCheckerBlack", checker("#2a2a2a", "#0d0d0d", "#5a5a5a"), CHECKER, CHECKER)
    write("VisualOfCheckerWhiteBeared", born("#e9e4d6", "#8a8270"), BORN_W, BORN_H)
    write("VisualOfCheckerBlackBeared", born("#2a2a2a", "#0d0d0d"), BORN_W, BORN_H)
    write("VisualOfHighlight",
          '  <rect x="1" y="1" width="58" height="20" rx="10" fill="#ffe14d"/>\n'
          '  <rect x="7" y="6" width="46" height="10" rx="5" fill="#fff6b8"/>\n', 60, 22)
    write("VisualOfDoublingCube",
          '  <rect x="1" y="1" width="62" height="62" rx="10" fill="#6b5f45"/>\n'
          '  <rect x="4" y="4" width="56" height="56" rx="8" fill="#f7f3e6"/>\n',
          64, 64)
    for face in range(1, 7):
        write(f"dice_{face}", dice(face), DIE, DIE)


if __name__ == "__main__":
    main()
