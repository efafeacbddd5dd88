#!/usr/bin/env python3
"""Writes the two end-of-level jingles, assets/Sound/Clips/Win.wav and Lose.wav.

Both are synthesised here from a few notes (no samples), so they are ours to ship. The win is a
rising major arpeggio that lands on a held chord with a little sparkle; the lose a falling minor
line that ends on a low, soft wobble. 22,050 Hz, 16-bit mono; the game converts on load.

  tools/jingles/make_jingles.py [ASSETS_DIR]
"""
import math
import os
import struct
import sys
import wave

RATE = 22050


def note(name):
    """Frequency of a note such as 'C5' or 'Eb4' (A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = steps[name[0]]
    rest = name[1:]
    if rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    elif rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    return 440.0 * 2 ** ((semis + 12 * (int(rest) - 4)) / 12)


def tone(freq, seconds, attack=0.01, release=0.12, vibrato=0.0, bright=0.35):
    """A soft bell-like tone: a sine with a touch of its octave and fifth, shaped by an envelope."""
    out = []
    n = int(seconds * RATE)
    for i in range(n):
        t = i / RATE
        f = freq * (1 + vibrato * math.sin(2 * math.pi * 5.5 * t))
        phase = 2 * math.pi * f * t
        v = math.sin(phase) + bright * 0.5 * math.sin(2 * phase) + bright * 0.25 * math.sin(3 * phase)
        env = min(1.0, t / attack) * min(1.0, (seconds - t) / release) * math.exp(-1.6 * t)
        out.append(v * max(env, 0.0))
    return out


def mix(track, samples, at, gain):
    start = int(at * RATE)
    if len(track) < start + len(samples):
        track.extend([0.0] * (start + len(samples) - len(track)))
    for i, s in enumerate(samples):
        track[start + i] += s * gain


def win():
    track = []
    for i, n in enumerate(["C5", "E5", "G5"]):
        mix(track, tone(note(n), 0.22), 0.11 * i, 0.5)
    for n in ["C5", "E5", "G5", "C6"]:
        mix(track, tone(note(n), 0.9, release=0.5), 0.36, 0.3)
    for i, n in enumerate(["G6", "C7"]):
        mix(track, tone(note(n), 0.18, bright=0.1), 0.5 + 0.1 * i, 0.12)
    return track


def lose():
    track = []
    for i, n in enumerate(["G4", "F#4", "F4"]):
        mix(track, tone(note(n), 0.3, bright=0.6), 0.26 * i, 0.5)
    mix(track, tone(note("E4"), 0.8, release=0.45, vibrato=0.012, bright=0.6), 0.78, 0.5)
    mix(track, tone(note("E3"), 0.8, release=0.45, bright=0.3), 0.78, 0.3)
    return track


def write(path, track):
    peak = max(abs(s) for s in track) or 1.0
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(32767 * 0.8 * s / peak)) for s in track))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    clips = os.path.join(root, "Sound", "Clips")
    write(os.path.join(clips, "Win.wav"), win())
    write(os.path.join(clips, "Lose.wav"), lose())


if __name__ == "__main__":
    main()
