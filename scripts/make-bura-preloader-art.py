#!/usr/bin/env python3
"""Writes the card game's loading screen, bura.preloaderView, into assets/art/: a 1280 x 720
backdrop that the screen stretches over the window, and its named part `logo`, drawn about its
own origin so that the screen can keep it centred, scale it evenly and turn it for the portrait
lobby. Run it again after changing a colour or a size; the SVG file is committed.
"""
import os

ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "art")
W, H = 1280, 720
GOLD = "#e7c46a"


def main():
    body = (
        '  <defs><linearGradient id="buraLoadingBack" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#2f7d4f"/><stop offset="1" stop-color="#1f5c3a"/>'
        '</linearGradient></defs>\n'
        f'  <rect x="0" y="0" width="{W}" height="{H}" fill="url(#buraLoadingBack)"/>\n'
        # Drawn about its origin; the screen places it, so the offset here only shows the design.
        f'  <g id="logo" transform="translate({W // 2},{H // 2})">\n'
        f'    <rect x="-220" y="-150" width="440" height="300" rx="36" fill="#0d2418" stroke="{GOLD}" stroke-width="6"/>\n'
        f'    <g fill="{GOLD}"><rect x="-110" y="-110" width="80" height="112" rx="10" transform="rotate(-18 -70 -54)"/>'
        '<rect x="-40" y="-122" width="80" height="112" rx="10"/>'
        '<rect x="30" y="-110" width="80" height="112" rx="10" transform="rotate(18 70 -54)"/></g>\n'
        f'    <rect x="-150" y="40" width="300" height="80" rx="12" fill="{GOLD}"/>\n'
        '    <g fill="#0d2418"><circle cx="-90" cy="80" r="14"/><circle cx="-30" cy="80" r="14"/>'
        '<circle cx="30" cy="80" r="14"/><circle cx="90" cy="80" r="14"/></g>\n'
        '  </g>\n')
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">\n'
            '  <!-- The card game\'s loading screen and its logo. Written by scripts/make-bura-preloader-art.py. -->\n'
            f'{body}</svg>\n')
    with open(os.path.join(ART, "bura.preloaderView.svg"), "w", encoding="utf-8") as out:
        out.write(text)


if __name__ == "__main__":
    main()
