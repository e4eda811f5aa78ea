#!/usr/bin/env python3
"""Writes the lobby screens' symbols into assets/art/: the message box and its button, the header
bar, the tab strip, the stepper field, the big create button, the open-tables header and row, the
tournament card row, the details background and the wide orange button face.

Sizes are in the lobby's 1080-wide portrait design units. Named parts are the children the views
look up (see assets/art/README.md). Run it again after changing a colour or a size; the SVG files
are committed.
"""
import os

ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "art")
ORANGE, ORANGE_DARK = "#ff7a1a", "#d9520b"
PANEL, PANEL_EDGE = "#2a2c2f", "#4a4d52"
GREY_TEXT = "#8a8a8a"
FONT = 'font-family="engFont" font-weight="700"'


def write(name, body, box, comment):
    x, y, w, h = box
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="{x} {y} {w} {h}">\n  <!-- {comment} -->\n{body}</svg>\n')
    with open(os.path.join(ART, name + ".svg"), "w", encoding="utf-8") as out:
        out.write(text)


def orange_gradient(gid):
    return (f'  <defs><linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="#ffa04d"/><stop offset="0.5" stop-color="{ORANGE}"/>'
            f'<stop offset="1" stop-color="{ORANGE_DARK}"/></linearGradient></defs>\n')


def message_box():
    body = (f'  <rect id="bg" x="-299" y="-149" width="598" height="298" rx="24" fill="{PANEL}"/>\n'
            f'  <g id="label"><text id="label" x="0" y="-60" {FONT} font-size="40" fill="#ffffff" '
            'text-anchor="middle">message</text></g>\n')
    write("messageBox", body, (-300, -150, 600, 300), "origin at the centre; bg stretches to the content")


def message_box_button():
    body = (orange_gradient("okOrange") +
            '  <rect id="orange" x="1" y="1" width="218" height="68" rx="16" fill="url(#okOrange)"/>\n'
            '  <rect id="grey" x="1" y="1" width="218" height="68" rx="16" fill="#6b6e73"/>\n'
            f'  <text id="label" x="110" y="47" {FONT} font-size="32" fill="#ffffff" '
            'text-anchor="middle" data-width="200" data-height="44">OK</text>\n')
    write("messageBoxButton", body, (0, 0, 220, 70), "two faces under one caption")


def header():
    body = ('  <g id="bg"><rect x="0" y="0" width="1080" height="100" fill="#1b1d20"/>'
            f'<rect x="0" y="96" width="1080" height="4" fill="{ORANGE}"/></g>\n'
            f'  <g id="back" transform="translate(10, 10)"><circle cx="40" cy="40" r="39" fill="{PANEL_EDGE}"/>'
            '<path d="M48 18 L24 40 L48 62 L54 56 L37 40 L54 24 Z" fill="#ffffff"/></g>\n'
            f'  <g id="title"><text id="title" x="540" y="64" {FONT} font-size="40" fill="#ffffff" '
            'text-anchor="middle">Lobby</text></g>\n'
            f'  <g id="avatar" transform="translate(990, 10)"><circle cx="40" cy="40" r="39" fill="{ORANGE}"/>'
            '<circle cx="40" cy="31" r="14" fill="#ffffff"/><path d="M16 66 C20 48 60 48 64 66 Z" fill="#ffffff"/></g>\n')
    write("header", body, (0, 0, 1080, 100), "back button, title holder and avatar over the bar")


def lobby_tabs():
    body = (f'  <text id="textBox" x="0" y="34" {FONT} font-size="24" fill="#707171">Tab</text>\n'
            '  <rect id="divider" x="0" y="66" width="1080" height="3" fill="#494949"/>\n'
            f'  <rect id="focus" x="0" y="63" width="200" height="6" fill="{ORANGE}"/>\n')
    write("lobbyTabs", body, (0, 0, 1080, 70), "tab template field, divider line and focus bar")


def lobby_textfield():
    body = (f'  <text id="label" x="20" y="50" {FONT} font-size="50" fill="{GREY_TEXT}">Caption</text>\n'
            '  <path id="stroke" fill-rule="evenodd" fill="#ffffff" '
            'd="M1 64 H1039 V157 H1 Z M4 67 V154 H1036 V67 Z"/>\n'
            f'  <text id="field" x="24" y="130" {FONT} font-size="54" fill="#ffffff" '
            'data-width="900" data-height="80">0.00</text>\n'
            '  <g id="arrow_Up" transform="translate(980, 70)"><path d="M1 18 L13 1 L25 18 Z" fill="#ffffff"/></g>\n'
            '  <g id="arrow_Down" transform="translate(980, 113)"><path d="M1 1 L25 1 L13 18 Z" fill="#ffffff"/></g>\n')
    write("lobbyTextfield", body, (0, 0, 1040, 158), "caption, framed value and the two arrows")


def create_game_button():
    body = (orange_gradient("createFace") +
            '  <rect id="bg" x="1" y="1" width="1058" height="88" rx="20" fill="url(#createFace)"/>\n'
            f'  <g id="label"><text id="label" x="530" y="58" {FONT} font-size="40" fill="#ffffff" '
            'text-anchor="middle">Create</text></g>\n')
    write("createGameButton", body, (0, 0, 1060, 90), "face and caption holder")


def tables_header():
    body = ('  <rect id="bg" x="0" y="0" width="1080" height="80" fill="#141414"/>\n'
            f'  <rect x="0" y="76" width="1080" height="4" fill="{ORANGE}"/>\n'
            f'  <text id="textBox" x="0" y="50" {FONT} font-size="28" fill="{GREY_TEXT}">Column</text>\n')
    write("assets.lobby.tableGrid.header", body, (0, 0, 1080, 80), "bar and caption template")


def tables_row():
    fields = "".join(
        f'  <text id="{name}" x="{x}" y="50" {FONT} font-size="30" fill="#fdfdfd" text-anchor="{anchor}" '
        f'data-width="{w}" data-height="44">{sample}</text>\n'
        for name, x, anchor, w, sample in [("user", 150, "middle", 260, "player"), ("score", 330, "middle", 120, "75"),
                                           ("amount", 540, "middle", 180, "0.50"), ("hand", 750, "middle", 120, "1")])
    body = ('  <rect x="0" y="0" width="1080" height="80" fill="#262626"/>\n'
            '  <rect x="0" y="78" width="1080" height="2" fill="#3a3a3a"/>\n' + fields +
            orange_gradient("playFace") +
            '  <g id="playBtn" transform="translate(900, 10)"><rect x="1" y="1" width="158" height="58" rx="14" '
            'fill="url(#playFace)"/><g id="arrow" transform="translate(68, 12)">'
            '<path d="M1 1 L24 18 L1 35 Z" fill="#ffffff"/></g></g>\n')
    write("domino.lobby.assets.lobby.tableGrid.item", body, (0, 0, 1080, 80),
          "an open table: player, point, buy-in, score and the join button")


def tour_row():
    body = (f'  <rect x="1" y="1" width="1078" height="338" rx="18" fill="#34373b"/>\n'
            f'  <rect x="1" y="1" width="10" height="338" rx="5" fill="{ORANGE}"/>\n')
    write("VisualOfGridRowTour", body, (0, 0, 1080, 340), "a tournament card's row")


def main_back():
    body = '  <rect x="0" y="0" width="1080" height="1600" fill="#2b2d30"/>\n'
    write("VisualOfMainBack", body, (0, 0, 1080, 1600), "the details screen's background")


def orange_button():
    body = (orange_gradient("wideFace") +
            '  <rect x="1" y="1" width="998" height="143" rx="30" fill="url(#wideFace)"/>\n'
            '  <rect x="12" y="8" width="976" height="40" rx="20" fill="#ffffff" fill-opacity="0.18"/>\n')
    write("VisualOfCreateTable", body, (0, 0, 1000, 145), "wide orange face; nine-slice centre x 50, y 30, 900 x 85")


for make in (message_box, message_box_button, header, lobby_tabs, lobby_textfield, create_game_button,
             tables_header, tables_row, tour_row, main_back, orange_button):
    make()
