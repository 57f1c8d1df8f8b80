#!/usr/bin/env python3
"""Synthesises the game's nine event sounds as 16-bit mono WAV files.

    python3 tools/soundgen/soundgen.py resources/sounds

Standard library only. Every sound starts and ends in silence behind short
fades (no clicks), is scaled to a fixed peak below full scale (no clipping)
and is built from seeded noise, so each run writes the same files.
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 22050
PEAK = 0.70          # -3.1 dBFS: loud enough to hear, never clipped
EDGE = 0.004         # seconds of fade at either end of every sound


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def mix(*parts):
    """Sums (offset seconds, samples, gain) parts into one track."""
    length = max(int(round(off * RATE)) + len(s) for off, s, _ in parts)
    out = [0.0] * length
    for off, samples, gain in parts:
        start = int(round(off * RATE))
        for i, v in enumerate(samples):
            out[start + i] += v * gain
    return out


def envelope(n, attack, decay, sustain=0.0, release=None):
    """Attack to 1, exponential decay towards `sustain`, then a release ramp."""
    a = max(1, int(attack * RATE))
    rel = int((release if release is not None else 0.03) * RATE)
    env = []
    for i in range(n):
        if i < a:
            v = 0.5 - 0.5 * math.cos(math.pi * i / a)
        else:
            t = (i - a) / RATE
            v = sustain + (1 - sustain) * math.exp(-t / decay)
        if i >= n - rel:
            v *= 0.5 - 0.5 * math.cos(math.pi * (n - i) / max(rel, 1))
        env.append(v)
    return env


def tone(seconds, freq, partials=((1, 1.0),), attack=0.005, decay=0.2, sustain=0.0,
         release=None, vibrato=(0.0, 0.0)):
    """A tone of harmonics; `freq` is a number or a function of time in seconds."""
    n = int(seconds * RATE)
    env = envelope(n, attack, decay, sustain, release)
    rate, depth = vibrato
    phases = [0.0] * len(partials)
    out = []
    for i in range(n):
        t = i / RATE
        f = freq(t) if callable(freq) else freq
        if depth:
            f *= 1 + depth * math.sin(2 * math.pi * rate * t)
        v = 0.0
        for k, (mult, amp) in enumerate(partials):
            phases[k] += 2 * math.pi * f * mult / RATE
            v += amp * math.sin(phases[k])
        out.append(v * env[i])
    return out


def noise(seconds, seed, cutoff_start, cutoff_end, attack=0.002, decay=0.15):
    """Low-passed white noise whose cut-off glides from start to end."""
    rng = random.Random(seed)
    n = int(seconds * RATE)
    env = envelope(n, attack, decay)
    out, y = [], 0.0
    for i in range(n):
        fc = cutoff_start + (cutoff_end - cutoff_start) * i / n
        alpha = 1 - math.exp(-2 * math.pi * fc / RATE)
        y += alpha * (rng.uniform(-1, 1) - y)
        out.append(y * env[i])
    return out


def note(name):
    """Frequency of a note such as 'C5' or 'F#4' (A4 = 440 Hz)."""
    steps = {'C': -9, 'D': -7, 'E': -5, 'F': -4, 'G': -2, 'A': 0, 'B': 2}
    semis = steps[name[0]] + (1 if '#' in name else 0) + 12 * (int(name[-1]) - 4)
    return 440.0 * 2 ** (semis / 12)


BELL = ((1, 1.0), (2, 0.35), (3, 0.12), (4.2, 0.06))
SOFT = ((1, 1.0), (2, 0.18), (3, 0.05))
REED = ((1, 1.0), (2, 0.45), (3, 0.30), (4, 0.15), (5, 0.08))


def glide(f0, f1, seconds, curve=1.0):
    return lambda t: f0 + (f1 - f0) * min(t / seconds, 1.0) ** curve


def sound_remove():
    # A short, bright pop: a falling blip over a click of filtered noise.
    pop = tone(0.16, glide(1250, 700, 0.12, 0.6), SOFT, attack=0.002, decay=0.045)
    tick = noise(0.03, 1, 5000, 1500, decay=0.008)
    return mix((0, pop, 1.0), (0, tick, 0.35))


def sound_chain():
    # The transport: a quick rising whoosh ending on a two-note sparkle.
    sweep = tone(0.12, glide(600, 1600, 0.12, 1.5), SOFT, attack=0.004, decay=0.2, release=0.02)
    ding1 = tone(0.14, note('E6'), BELL, attack=0.002, decay=0.05)
    ding2 = tone(0.14, note('B6'), BELL, attack=0.002, decay=0.05)
    return mix((0, sweep, 0.6), (0.08, ding1, 0.7), (0.13, ding2, 0.6))


def sound_nomove():
    # A soft, low "bonk-bonk" going down: nothing left to blast.
    a = tone(0.11, note('A3'), REED, attack=0.004, decay=0.06, release=0.02)
    b = tone(0.14, note('E3'), REED, attack=0.004, decay=0.07, release=0.03)
    return mix((0, a, 1.0), (0.12, b, 1.0))


def sound_bomb():
    # A thump falling in pitch under a burst of rumbling noise.
    thump = tone(0.55, glide(140, 38, 0.35, 0.7), ((1, 1.0), (2, 0.3)), attack=0.003, decay=0.16)
    crack = noise(0.12, 2, 7000, 2000, decay=0.02)
    rumble = noise(0.6, 3, 1400, 200, attack=0.004, decay=0.18)
    return mix((0, thump, 0.9), (0, crack, 0.45), (0, rumble, 0.9))


def arpeggio(names, step, hold, partials=BELL, decay=0.35):
    return mix(*[(i * step, tone(hold, note(n), partials, attack=0.004, decay=decay), 1.0)
                 for i, n in enumerate(names)])


def sound_cleared():
    # Board cleared: a bright major arpeggio that rings out.
    run = arpeggio(['C5', 'E5', 'G5', 'C6'], 0.09, 0.75)
    sparkle = arpeggio(['G6', 'C7'], 0.07, 0.4, SOFT, decay=0.12)
    return mix((0, run, 0.7), (0.3, sparkle, 0.25))


def sound_gameover():
    # The winner is named: a small fanfare closing on a held chord.
    lead = mix(
        (0.00, tone(0.16, note('G4'), REED, attack=0.006, decay=0.3, release=0.03), 0.8),
        (0.16, tone(0.16, note('G4'), REED, attack=0.006, decay=0.3, release=0.03), 0.8),
        (0.32, tone(0.16, note('G4'), REED, attack=0.006, decay=0.3, release=0.03), 0.8),
        (0.50, tone(0.85, note('C5'), REED, attack=0.01, decay=0.6, sustain=0.25, release=0.25,
                    vibrato=(5.5, 0.004)), 0.9),
    )
    chord = mix(*[(0.50, tone(0.85, note(n), SOFT, attack=0.02, decay=0.7, sustain=0.2, release=0.25), 0.45)
                  for n in ('E4', 'G4', 'C4')])
    return mix((0, lead, 1.0), (0, chord, 1.0))


def sound_gamestart():
    # A rising swell that lands on a two-note "ready" chime.
    swell = tone(0.45, glide(220, 880, 0.45, 2.0), SOFT, attack=0.25, decay=1.0, release=0.05)
    chime = arpeggio(['G5', 'D6'], 0.12, 0.45)
    return mix((0, swell, 0.45), (0.40, chime, 0.75))


def sound_outtime():
    # Time is up: three falling notes with a slow wobble.
    names = ['E5', 'C5', 'A4']
    return mix(*[(i * 0.22, tone(0.26 if i < 2 else 0.5, note(n), REED, attack=0.008,
                                 decay=0.12 if i < 2 else 0.25, release=0.04, vibrato=(7, 0.01)), 0.8)
                 for i, n in enumerate(names)])


def sound_turn():
    # Your turn: a gentle rising "ding-dong".
    return arpeggio(['E5', 'A5'], 0.14, 0.42, BELL, decay=0.18)


SOUNDS = {
    'bomb': sound_bomb,
    'chain': sound_chain,
    'cleared': sound_cleared,
    'gameover': sound_gameover,
    'gamestart': sound_gamestart,
    'nomove': sound_nomove,
    'outtime': sound_outtime,
    'remove': sound_remove,
    'turn': sound_turn,
}


def finish(samples):
    """Fades both ends, pads a little silence, scales to PEAK."""
    n = len(samples)
    edge = int(EDGE * RATE)
    for i in range(min(edge, n)):
        w = i / edge
        samples[i] *= w
        samples[n - 1 - i] *= w
    peak = max(abs(v) for v in samples) or 1.0
    scaled = [v * PEAK / peak for v in samples]
    return scaled + silence(0.01)


def write_wav(path, samples):
    frames = b''.join(struct.pack('<h', int(round(v * 32767))) for v in samples)
    with wave.open(path, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main(argv):
    if len(argv) != 2:
        print('usage: soundgen.py OUTDIR', file=sys.stderr)
        return 2
    os.makedirs(argv[1], exist_ok=True)
    for name, make in SOUNDS.items():
        samples = finish(make())
        write_wav(os.path.join(argv[1], name + '.wav'), samples)
        print(f'{name}.wav  {len(samples) / RATE:.3f} s')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
