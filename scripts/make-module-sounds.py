#!/usr/bin/env python3
"""Synthesises the game modules' sound symbols under assets/sounds/ (mono, 16 bit, 22050 Hz WAV).

The backgammon and domino games look their effects up by these symbol names. The sounds are built
from the recipes of make-sounds.py (same rate, same fixed-seed noise), so every run writes the same
bytes. Add a symbol by adding a line to MODULE_SOUNDS, run this script and commit the WAV.

Usage: scripts/make-module-sounds.py [output-directory]
"""
import importlib.util
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("make_sounds", os.path.join(HERE, "make-sounds.py"))
base = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(base)

tone, burst, mix, silence = base.tone, base.burst, base.mix, base.silence


def lost():
    out = []
    for f in (392.0, 349.23, 311.13, 261.63):
        out += tone(f, 0.16, 0.4, decay=5)
    return out + tone(196.0, 0.35, 0.35, decay=4)


def incoming():
    return tone(660, 0.12, 0.4, decay=10) + silence(0.04) + tone(990, 0.2, 0.4, decay=8)


def stone_move():
    return mix(tone(300, 0.08, 0.5, decay=55), burst(0.03, 0.35, 220, seed=31))


def game_request():
    return tone(784, 0.1, 0.4, decay=12) + tone(1046.5, 0.1, 0.4, decay=12) + tone(1318.5, 0.22, 0.4, decay=7)


def click_market():
    return mix(burst(0.025, 0.5, 240, seed=41), tone(1200, 0.03, 0.2, decay=120))


def activate_market():
    out = []
    for k in range(5):
        out += tone(440 * (1.12 ** k), 0.06, 0.35, decay=18)
    return out


def turn():
    return tone(587.33, 0.14, 0.35, decay=12)


def set_market():
    return mix(burst(0.05, 0.4, 90, seed=51), tone(250, 0.06, 0.3, decay=40))


def change_turn():
    return tone(523.25, 0.08, 0.35, decay=14) + tone(698.46, 0.12, 0.35, decay=10)


MODULE_SOUNDS = {
    # Backgammon game.
    "DiceSound": base.dice,
    "SoundOfWon": base.win,
    "SoundOfLost": lost,
    "Beep": base.tick,
    "IncommingSound": incoming,
    # Domino game.
    "Sound_Turn": turn,
    "Sound_SetMarket": set_market,
    "Sound_Move": stone_move,
    "Sound_GameRequest": game_request,
    "Sound_ClickMarket": click_market,
    "Sound_ChangeTurn": change_turn,
    "Sound_ActivateMarket": activate_market,
}


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "assets", "sounds")
    os.makedirs(out_dir, exist_ok=True)
    for symbol, recipe in MODULE_SOUNDS.items():
        base.write(os.path.join(out_dir, symbol + ".wav"), recipe())
        print("wrote", symbol + ".wav")


if __name__ == "__main__":
    main()
