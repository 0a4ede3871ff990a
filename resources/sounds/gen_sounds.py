#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Synthesises the three built-in sounds of Vendax.

The sounds are made from sine partials and a little noise, so they can be
rebuilt byte for byte on any machine with Python 3 and nothing else.  The
program reads them as plain PCM WAVE; 8-bit mono at 11025 Hz keeps the
resource file tiny and is plenty for a hum, a fanfare and a dying whine.

Run from anywhere:  python3 gen_sounds.py
The files are written next to this script.
"""

import math
import os
import random
import struct
import wave

RATE = 11025
TAU = 2.0 * math.pi

# Durations in milliseconds.  Frame counts are rounded half up in integer
# arithmetic, so they match what C++ code computes with std::lround and do
# not depend on how a decimal fraction happens to be stored in a double.
DURATIONS_MS = {
    "START": 3760,
    "TUTUT": 580,
    "ZDOC": 2740,
}

# Peak level after normalisation, as a fraction of full scale.  Leaves
# headroom for the dither and for resampling in the sound server.
PEAK = 0.86

# How long the start sound's clunk takes to rise to full strength.
START_ATTACK_S = 0.018

# Every random number comes from this one generator so a rerun is identical.
rng = random.Random(20240611)


def frames_for(ms):
    return (ms * RATE + 500) // 1000


def smoothstep(x):
    x = min(max(x, 0.0), 1.0)
    return x * x * (3.0 - 2.0 * x)


def fade_edges(samples, fade_in_s, fade_out_s):
    """Short raised-cosine ramps so the sound neither starts nor stops with a click."""
    n = len(samples)
    fi = max(1, int(fade_in_s * RATE))
    fo = max(1, int(fade_out_s * RATE))
    for i in range(min(fi, n)):
        samples[i] *= 0.5 - 0.5 * math.cos(math.pi * i / fi)
    for i in range(min(fo, n)):
        samples[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fo)
    return samples


def one_pole_lowpass(samples, cutoff_hz):
    a = math.exp(-TAU * cutoff_hz / RATE)
    out = []
    y = 0.0
    for x in samples:
        y = (1.0 - a) * x + a * y
        out.append(y)
    return out


def remove_dc(samples):
    mean = sum(samples) / len(samples)
    return [s - mean for s in samples]


def normalise(samples, peak=PEAK):
    top = max(abs(s) for s in samples) or 1.0
    return [s * peak / top for s in samples]


def write_u8_wave(path, samples):
    """Writes mono unsigned 8-bit PCM with triangular dither."""
    data = bytearray()
    for s in samples:
        d = (rng.random() - rng.random()) / 127.0
        v = int(round(128.0 + 127.0 * (s + d)))
        data.append(min(255, max(0, v)))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(RATE)
        w.setcomptype("NONE", "not compressed")
        w.writeframes(bytes(data))


# ---------------------------------------------------------------------------
# START: the machine is switched on.  A relay clunks, then a motor hum spins
# up: the pitch and loudness climb together, and a faint whine an octave
# group above rides on top the way it does on a real drive.
# ---------------------------------------------------------------------------
def make_start(n):
    out = [0.0] * n
    dur = n / RATE

    # The clunk: a damped low thump plus a burst of filtered noise.
    clunk_len = int(0.22 * RATE)
    noise = one_pole_lowpass([rng.uniform(-1.0, 1.0) for _ in range(clunk_len)], 900.0)
    for i in range(clunk_len):
        t = i / RATE
        thump = math.sin(TAU * (70.0 * t - 60.0 * t * t)) * math.exp(-t / 0.045)
        click = noise[i] * 3.0 * math.exp(-t / 0.012)
        out[i] += 0.9 * thump + 0.5 * click

    # The hum starts just after the clunk has had its moment.
    hum_start = 0.12
    f_lo, f_hi = 48.0, 132.0
    partials = [(1, 1.00), (2, 0.62), (3, 0.40), (4, 0.22), (5, 0.14), (6, 0.08), (7, 0.05)]
    phase = 0.0
    whine_phase = 0.0
    wobble_phase = 0.0
    for i in range(n):
        t = i / RATE
        if t < hum_start:
            continue
        x = (t - hum_start) / (dur - hum_start)
        # Spin-up: fast at first, settling towards the running speed.
        rise = 1.0 - (1.0 - x) ** 2.2
        f = f_lo + (f_hi - f_lo) * rise
        phase += TAU * f / RATE
        # A slow wobble that speeds up with the motor makes it sound mechanical.
        wobble_phase += TAU * (2.0 + 9.0 * rise) / RATE
        wobble = 1.0 + 0.12 * math.sin(wobble_phase)

        # Higher partials grow as the motor gets going: the tone brightens.
        bright = 0.35 + 0.65 * rise
        s = 0.0
        for k, w in partials:
            s += w * (bright ** (k - 1)) * math.sin(k * phase + 0.3 * k)

        whine_phase += TAU * (f * 8.0) / RATE
        whine = 0.05 * smoothstep((x - 0.25) / 0.6) * math.sin(whine_phase)

        level = 0.2 + 0.8 * smoothstep(x / 0.85)
        attack = smoothstep((t - hum_start) / 0.25)
        out[i] += 0.55 * attack * level * wobble * s + whine

    # A whisper of airflow noise, following the hum level.
    air = one_pole_lowpass([rng.uniform(-1.0, 1.0) for _ in range(n)], 1400.0)
    for i in range(n):
        x = i / n
        out[i] += 0.06 * smoothstep(x / 0.9) * air[i]

    # The relay is struck at full force, and that sets the level of the whole sound, but the
    # first milliseconds of the strike are eased in: a jump to near full scale pops on small
    # speakers.  Only the clunk's onset changes; the hum keeps the level it had.
    top = max(abs(s) for s in remove_dc(out))
    for i in range(min(int(START_ATTACK_S * RATE), n)):
        out[i] *= smoothstep(i / (START_ATTACK_S * RATE))
    out = remove_dc(out)
    out = [s * PEAK / top for s in out]
    return fade_edges(out, 0.003, 0.09)


# ---------------------------------------------------------------------------
# TUTUT: a short two-note fanfare, "tu-tut", the second note a fourth higher.
# Brass is approximated by a rich harmonic series whose upper partials open
# up during the attack, with a touch of vibrato on the held note.
# ---------------------------------------------------------------------------
def brass_note(n, freq, vibrato):
    out = []
    phase = 0.0
    attack = 0.028
    release = 0.05
    dur = n / RATE
    for i in range(n):
        t = i / RATE
        env = smoothstep(t / attack) * smoothstep((dur - t) / release)
        # A slight droop after the attack, as a player's breath settles.
        env *= 0.85 + 0.15 * math.exp(-t / 0.06)
        # Brightness follows the envelope: loud brass is brighter brass.
        bright = 0.25 + 0.7 * smoothstep(t / (attack * 1.6))
        vib = 1.0 + vibrato * smoothstep((t - 0.08) / 0.1) * math.sin(TAU * 5.5 * t)
        # The pitch scoops up into the note by a few cents.
        scoop = 1.0 - 0.02 * math.exp(-t / 0.015)
        phase += TAU * freq * vib * scoop / RATE
        s = 0.0
        for k in range(1, 11):
            if freq * k > RATE * 0.45:
                break
            s += (bright ** (k - 1)) / k * math.sin(k * phase)
        out.append(env * s)
    return out


def make_tutut(n):
    out = [0.0] * n
    first_len = int(0.19 * RATE)
    gap = int(0.045 * RATE)
    second_start = first_len + gap
    second_len = n - second_start

    for i, s in enumerate(brass_note(first_len, 392.00, 0.0)):        # G4
        out[i] += 0.9 * s
    for i, s in enumerate(brass_note(second_len, 523.25, 0.006)):     # C5
        out[second_start + i] += s

    out = remove_dc(out)
    out = normalise(out)
    return fade_edges(out, 0.002, 0.02)


# ---------------------------------------------------------------------------
# ZDOC: the machine gives up.  A tone glides down from a whine to a growl,
# its vibrato slowing as it loses power, turning rougher and quieter until
# nothing is left.
# ---------------------------------------------------------------------------
def make_zdoc(n):
    out = []
    f_start, f_end = 620.0, 42.0
    phase = 0.0
    vib_phase = 0.0
    for i in range(n):
        x = i / n
        # Exponential glide, sagging faster towards the end.
        g = x ** 1.35
        f = f_start * (f_end / f_start) ** g
        vib_phase += TAU * (6.5 - 4.5 * x) / RATE
        f *= 1.0 + 0.035 * (1.0 - x) * math.sin(vib_phase)
        phase += TAU * f / RATE

        # Rougher as it dies: odd harmonics grow, like a square wave coming in.
        rough = 0.2 + 0.7 * x
        s = math.sin(phase)
        for k in (3, 5, 7, 9):
            if f * k < RATE * 0.45:
                s += (rough ** ((k - 1) / 2)) / k * math.sin(k * phase)
        s += 0.25 * math.sin(2 * phase + 0.5)

        env = (1.0 - x) ** 1.6 * smoothstep(x / 0.02)
        # The last gasps stutter, faster and faster, like a motor catching.
        flutter = 0.5 + 0.5 * math.sin(TAU * 21.0 * x * x)
        stutter = 1.0 - 0.35 * smoothstep((x - 0.55) / 0.3) * flutter
        out.append(env * stutter * s)

    out = remove_dc(out)
    out = normalise(out)
    return fade_edges(out, 0.004, 0.12)


MAKERS = {
    "START": make_start,
    "TUTUT": make_tutut,
    "ZDOC": make_zdoc,
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name in ("START", "TUTUT", "ZDOC"):
        n = frames_for(DURATIONS_MS[name])
        samples = MAKERS[name](n)
        assert len(samples) == n
        path = os.path.join(here, name + ".wav")
        write_u8_wave(path, samples)
        print("%s: %d frames, %.3f s" % (path, n, n / RATE))


if __name__ == "__main__":
    main()
