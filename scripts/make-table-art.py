#!/usr/bin/env python3
"""Writes the card game's table symbols into assets/art/.

- BuraTableBG (1500 x 1000): the felt, stretched to the table area; its child `logo` is drawn
  around its own origin, because the table view takes it out and centres it unstretched.
- BuraRightPanel (540 x 1080): the panel with five captions (`balanceLabel`, `gameLabel`,
  `betLabel`, `gameIdLabel`, `maliutkaLabel`) and their values (`...Value`), right-aligned.
- BuraUserBar (490 x 90): a player's bar with `userName` and `score`.
- BuraTimerView (490 x 44): the countdown: `slider` (489 wide when full, drawn from x 0) and the
  time text `label` above its right end.
- BuraScoreLabel: the hand-end score line `label`, centred on the origin.
- BuraPanelButton (240 x 180): the action button: backs `bg_Green`, `bg_orange`, `bg_grey`, the
  caption `label`, and the icon group `Icon` (backs `bg_red`, `bg_orange`, `bg_green`, `bg_grey`,
  the marks `icon_Double` (text), `icon_Surrender`, `icon_Accept`, and its own `label`).

The panel's places (bars, info box, button grid) are the ones TablePanel.h names; change both
together. Run it again after changing a colour or a size; the SVGs are committed. The art library
measures a piece one unit wider on each side than its drawing, so drawings stay inside their box.
"""
import os

ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "art")
FONT = 'font-family="Noto Sans"'
LIGHT = "#f2efe6"
GOLD = "#e7c46a"


def svg(name, width, height, comment, body, view_box=None):
    box = view_box or f"0 0 {width} {height}"
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="{box}">\n'
            f'  <!-- {comment} Written by scripts/make-table-art.py. -->\n{body}</svg>\n')
    with open(os.path.join(ART, f"{name}.svg"), "w", encoding="utf-8") as out:
        out.write(text)


def table_bg():
    w, h = 1500, 1000
    body = (f'  <defs><radialGradient id="buraFelt" cx="50%" cy="45%" r="70%">'
            f'<stop offset="0" stop-color="#2f7d4f"/><stop offset="0.7" stop-color="#1f5c3a"/>'
            f'<stop offset="1" stop-color="#143d27"/></radialGradient></defs>\n'
            f'  <rect x="1" y="1" width="{w - 2}" height="{h - 2}" fill="url(#buraFelt)"/>\n'
            f'  <rect x="24" y="24" width="{w - 48}" height="{h - 48}" rx="40" fill="none" '
            f'stroke="#d9c27a" stroke-opacity="0.35" stroke-width="4"/>\n'
            f'  <g id="logo" transform="translate({w / 2},{h / 2})" opacity="0.22">\n'
            f'    <ellipse cx="0" cy="0" rx="230" ry="120" fill="none" stroke="{GOLD}" stroke-width="6"/>\n'
            f'    <g fill="{GOLD}">'
            f'<rect x="-70" y="-70" width="60" height="84" rx="8" transform="rotate(-18 -40 -28)"/>'
            f'<rect x="-30" y="-78" width="60" height="84" rx="8"/>'
            f'<rect x="10" y="-70" width="60" height="84" rx="8" transform="rotate(18 40 -28)"/></g>\n'
            f'    <text x="0" y="70" {FONT} font-size="64" font-weight="bold" fill="{GOLD}" '
            f'text-anchor="middle" letter-spacing="12">BURA</text>\n'
            f'  </g>\n')
    svg("BuraTableBG", w, h, "The card table's felt and its logo.", body)


# The five info rows of the panel: (caption id, value id, baseline).
INFO_TOP = 172
INFO_ROWS = [("balanceLabel", "balanceValue"), ("gameLabel", "gameValue"), ("betLabel", "betValue"),
             ("gameIdLabel", "gameIdValue"), ("maliutkaLabel", "maliutkaValue")]


def right_panel():
    w, h = 540, 1080
    rows = []
    for i, (caption, value) in enumerate(INFO_ROWS):
        y = INFO_TOP + 44 + i * 52
        rows.append(f'  <text id="{caption}" x="48" y="{y}" {FONT} font-size="25" fill="#b9c2c8"></text>\n'
                    f'  <text id="{value}" x="492" y="{y}" {FONT} font-size="25" font-weight="bold" '
                    f'fill="{LIGHT}" text-anchor="end"></text>\n')
    body = (f'  <defs><linearGradient id="buraPanel" x1="0" y1="0" x2="1" y2="0">'
            f'<stop offset="0" stop-color="#1b2126"/><stop offset="1" stop-color="#283139"/>'
            f'</linearGradient></defs>\n'
            f'  <rect x="1" y="1" width="{w - 2}" height="{h - 2}" fill="url(#buraPanel)"/>\n'
            f'  <rect x="1" y="1" width="6" height="{h - 2}" fill="#0e1215"/>\n'
            f'  <rect x="25" y="{INFO_TOP}" width="490" height="280" rx="18" fill="#12171b" '
            f'stroke="#3a454e" stroke-width="2"/>\n'
            + "".join(rows))
    svg("BuraRightPanel", w, h, "The card table's right panel.", body)


def user_bar():
    w, h = 490, 90
    body = (f'  <rect x="1" y="1" width="{w - 2}" height="{h - 2}" rx="16" fill="#12171b" '
            f'stroke="#3a454e" stroke-width="2"/>\n'
            f'  <circle cx="45" cy="45" r="28" fill="#3b4a56"/>\n'
            f'  <circle cx="45" cy="36" r="11" fill="#9fb0bc"/>\n'
            f'  <path d="M25,64 C28,50 62,50 65,64 Z" fill="#9fb0bc"/>\n'
            f'  <text id="userName" x="88" y="56" {FONT} font-size="30" fill="{LIGHT}"></text>\n'
            f'  <rect x="380" y="16" width="94" height="58" rx="12" fill="#2a3640"/>\n'
            f'  <text id="score" x="427" y="58" {FONT} font-size="36" font-weight="bold" fill="{GOLD}" '
            f'text-anchor="middle">0</text>\n')
    svg("BuraUserBar", w, h, "A player's bar on the card table's panel.", body)


def timer_view():
    w, h = 490, 44
    body = (f'  <rect x="1" y="26" width="488" height="16" rx="8" fill="#0e1215"/>\n'
            f'  <rect id="slider" x="0" y="26" width="489" height="16" rx="8" fill="{GOLD}"/>\n'
            f'  <text id="label" x="486" y="20" {FONT} font-size="20" font-weight="bold" fill="{LIGHT}" '
            f'text-anchor="end"></text>\n')
    svg("BuraTimerView", w, h, "A player's countdown bar.", body)


def score_label():
    body = (f'  <text id="label" x="0" y="18" {FONT} font-size="26" font-weight="bold" fill="{GOLD}" '
            f'text-anchor="middle"></text>\n')
    svg("BuraScoreLabel", 400, 40, "The hand-end score line.", body, view_box="-200 -20 400 40")


def panel_button():
    w, h = 240, 180

    def back(name, colour, shown="none"):
        return (f'  <rect id="{name}" x="1" y="1" width="{w - 2}" height="{h - 2}" rx="22" fill="{colour}" '
                f'stroke="#0b0f12" stroke-opacity="0.5" stroke-width="2" display="{shown}"/>\n')

    def disc(name, colour):
        return f'    <circle id="{name}" cx="0" cy="0" r="44" fill="{colour}" display="none"/>\n'

    body = (back("bg_Green", "#2e8b57") + back("bg_orange", "#e0861c") + back("bg_grey", "#46515a", "inline")
            + f'  <text id="label" x="{w / 2}" y="{h / 2 + 11}" {FONT} font-size="32" font-weight="bold" '
              f'fill="{LIGHT}" text-anchor="middle"></text>\n'
            + f'  <g id="Icon" transform="translate({w / 2},66)" display="none">\n'
            + disc("bg_red", "#c0392b") + disc("bg_orange", "#e0861c") + disc("bg_green", "#2e8b57")
            + disc("bg_grey", "#6b7780")
            + f'    <text id="icon_Double" x="0" y="12" {FONT} font-size="34" font-weight="bold" fill="{LIGHT}" '
              f'text-anchor="middle" display="none"></text>\n'
            + f'    <path id="icon_Surrender" d="M-14,-24 L-14,26 M-14,-24 L18,-14 L-14,-2" fill="none" '
              f'stroke="{LIGHT}" stroke-width="7" stroke-linecap="round" stroke-linejoin="round" '
              f'display="none"/>\n'
            + f'    <path id="icon_Accept" d="M-22,2 L-6,18 L22,-16" fill="none" stroke="{LIGHT}" '
              f'stroke-width="9" stroke-linecap="round" stroke-linejoin="round" display="none"/>\n'
            + f'    <text id="label" x="0" y="92" {FONT} font-size="28" font-weight="bold" fill="{LIGHT}" '
              f'text-anchor="middle"></text>\n'
            + '  </g>\n')
    svg("BuraPanelButton", w, h, "The card table's action button.", body)


def main():
    table_bg()
    right_panel()
    user_bar()
    timer_view()
    score_label()
    panel_button()


if __name__ == "__main__":
    main()
