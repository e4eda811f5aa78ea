#!/usr/bin/env python3
"""Writes the card game's lobby rows into assets/art/: the open-table row (owner, score, stake,
three-of-a-kind rule over the option crown, play button) and the tournament card.

Sizes are in the lobby's 1080-wide portrait design units; the columns stand on the centres that
the five-caption grid header spreads over 1080. Named parts are the children the rows look up
(see assets/art/README.md). Run it again after changing a colour or a size; the SVG files are
committed.
"""
import os

ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "art")
ORANGE, ORANGE_DARK = "#ff7a1a", "#d9520b"
FONT = 'font-family="engFont" font-weight="700"'
PLAIN = 'font-family="engFont"'
COLUMNS = [108, 324, 540, 756, 972]


def write(name, body, box, comment):
    x, y, w, h = box
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="{x} {y} {w} {h}">\n  <!-- {comment} -->\n{body}</svg>\n')
    with open(os.path.join(ART, name + ".svg"), "w", encoding="utf-8") as out:
        out.write(text)


def field(name, x, y, size, colour, anchor, width, sample, weight=FONT):
    return (f'  <text id="{name}" x="{x}" y="{y}" {weight} font-size="{size}" fill="{colour}" '
            f'text-anchor="{anchor}" data-width="{width}" data-height="{int(size * 1.5)}">{sample}</text>\n')


def table_row():
    # Drawn taller than the 80 px the list allows: the row's parts take the art's vertical scale,
    # so the rule text, bound at 44, fits its half of the row.
    user, score, amount, rule, play = COLUMNS
    body = ('  <rect x="0" y="0" width="1080" height="160" fill="#262626"/>\n'
            '  <rect x="0" y="156" width="1080" height="4" fill="#3a3a3a"/>\n'
            + field("user", user, 98, 56, "#fdfdfd", "middle", 210, "player")
            + field("score", score, 98, 56, "#fdfdfd", "middle", 180, "5")
            + field("amount", amount, 98, 56, "#fdfdfd", "middle", 200, "0.50")
            # Sized to its text: the rule's words differ by language.
            + f'  <text id="maliutka" x="{rule}" y="55" {PLAIN} font-size="44" fill="#c8c8c8" '
              'text-anchor="middle">rule</text>\n'
            # White, so that the row's tint gives it its colour.
            + f'  <g id="crown" transform="translate({rule - 30}, 89)"><path d="M1 40 L1 9 L16 23 L30 1 L44 23 '
              'L59 9 L59 40 Z" fill="#ffffff"/><rect x="1" y="43" width="58" height="8" fill="#ffffff"/></g>\n'
            + '  <defs><linearGradient id="buraPlayFace" x1="0" y1="0" x2="0" y2="1">'
              f'<stop offset="0" stop-color="#ffa04d"/><stop offset="0.5" stop-color="{ORANGE}"/>'
              f'<stop offset="1" stop-color="{ORANGE_DARK}"/></linearGradient></defs>\n'
            + f'  <g id="playBtn" transform="translate({play - 95}, 25)"><rect x="1" y="1" width="188" height="108" '
              'rx="24" fill="url(#buraPlayFace)"/><path d="M80 30 L120 55 L80 80 Z" fill="#ffffff"/></g>\n')
    write("bura.lobby.tableRow", body, (0, 0, 1080, 160),
          "an open table: owner, score, stake, three-of-a-kind rule over the option crown, play button")


def tournament_row():
    # The localised fields (labels, game and state) are drawn at the size they are bound at, 44.
    body = ('  <rect x="1" y="1" width="1078" height="298" rx="18" fill="#34373b"/>\n'
            f'  <rect x="1" y="1" width="10" height="298" rx="5" fill="{ORANGE}"/>\n'
            + field("tName", 40, 66, 48, "#ffffff", "start", 640, "Tournament")
            + field("tDate", 1040, 66, 36, "#a0a0a0", "end", 340, "2026-01-01", PLAIN)
            + field("gameLabel", 40, 142, 44, "#8a8a8a", "start", 320, "Game", PLAIN)
            + field("gameValue", 40, 200, 44, "#ffffff", "start", 320, "3 cards")
            + field("buyInLabel", 380, 142, 44, "#8a8a8a", "start", 320, "Buy-in", PLAIN)
            + field("buyInValue", 380, 200, 40, "#ffffff", "start", 320, "1.00 + 0.10")
            + field("prizeLabel", 720, 142, 44, "#8a8a8a", "start", 320, "Prize", PLAIN)
            + field("prizeValue", 720, 200, 40, "#ffcc33", "start", 320, "100")
            + field("players", 40, 272, 36, "#c8c8c8", "start", 300, "0/8", PLAIN)
            + field("stats", 1040, 272, 44, "#ec1c24", "end", 460, "state"))
    write("bura.lobby.tournamentRow", body, (0, 0, 1080, 300),
          "a tournament card: name, date, game, buy-in, prize, players and state")


if __name__ == "__main__":
    table_row()
    tournament_row()
