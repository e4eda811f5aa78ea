#!/usr/bin/env python3
"""Synthesises the sound effects under assets/sounds/ (mono, 16 bit, 22050 Hz WAV).

Each entry of SOUNDS is one sound symbol: the file is assets/sounds/<symbol>.wav and the app plays
it with soundPlayer().play("<symbol>"). Add a symbol by adding a line that names a recipe (or a new
recipe function), run this script and commit the WAV it writes. The output is the same on every run.

Usage: scripts/make-sounds.py [output-directory]
"""
import math
import os
import struct
import sys
import wave

RATE = 22050


class Noise:
    """A small fixed-seed generator, so the noise (and the files) never change."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state / 0x3FFFFFFF - 1.0


def silence(seconds):
    return [0.0] * int(RATE * seconds)


def tone(freq, seconds, volume=0.5, decay=0.0, fade=0.005):
    n = int(RATE * seconds)
    out = []
    for i in range(n):
        t = i / RATE
        env = math.exp(-decay * t) if decay else 1.0
        edge = min(1.0, t / fade, (seconds - t) / fade) if fade else 1.0
        out.append(volume * env * edge * math.sin(2 * math.pi * freq * t))
    return out


def burst(seconds, volume, decay, seed):
    noise = Noise(seed)
    n = int(RATE * seconds)
    return [volume * math.exp(-decay * i / RATE) * noise.next() for i in range(n)]


def mix(*parts):
    n = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(n)]


def click():
    return burst(0.03, 0.6, 180, seed=7)


def checker():
    return mix(tone(420, 0.09, 0.6, decay=45), burst(0.02, 0.25, 250, seed=11))


def dice():
    out = []
    for k, gap in enumerate([0.0, 0.05, 0.04, 0.06, 0.05, 0.07]):
        out += silence(gap)
        out += mix(burst(0.025, 0.5 - 0.05 * k, 200, seed=20 + k), tone(900 + 70 * k, 0.025, 0.15, decay=150))
    return out + silence(0.05)


def tick():
    return tone(880, 0.15, 0.45)


def win():
    out = []
    for f in (523.25, 659.25, 783.99, 1046.5):
        out += tone(f, 0.12, 0.4, decay=6)
    return out + tone(1046.5, 0.2, 0.35, decay=8)


SOUNDS = {
    # Generic effects; screens name their own symbols here (for example "DiceSound": dice).
    "click": click,
    "checker": checker,
    "dice": dice,
    "tick": tick,
    "win": win,
}


def write(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples)
        w.writeframes(frames)


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "sounds")
    os.makedirs(out_dir, exist_ok=True)
    for symbol, recipe in SOUNDS.items():
        write(os.path.join(out_dir, symbol + ".wav"), recipe())
        print("wrote", symbol + ".wav")


if __name__ == "__main__":
    main()
