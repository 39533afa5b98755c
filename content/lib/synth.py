"""A small synthesiser: oscillators, envelopes, a mixer and a WAV writer.

A sound is a list of floats in -1..1 at RATE samples a second. Functions return new lists and never
change their arguments, so results can be cached. Noise is seeded: a build always gives the same bytes.
"""

import array
import io
import itertools
import math
import operator
import random
import sys
import wave

RATE = 22050
_TABLE_SIZE = 1024
_SEMITONES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def samples(seconds):
    return int(seconds * RATE)


def midi(name):
    """The MIDI number of a note such as "A4", "F#3" or "Bb5"."""
    return 12 * (int(name[-1]) + 1) + _SEMITONES[name[0]] + name.count("#") - name.count("b")


def hertz(note):
    """The frequency of a note name or a MIDI number."""
    number = midi(note) if isinstance(note, str) else note
    return 440.0 * 2 ** ((number - 69) / 12)


def waveform(*harmonics):
    """One cycle holding the given amplitudes of the first, second, ... harmonic."""
    step = math.tau / _TABLE_SIZE
    cycle = [
        sum(level * math.sin(step * i * order) for order, level in enumerate(harmonics, 1))
        for i in range(_TABLE_SIZE)
    ]
    return normalised(cycle, 1.0)


def normalised(sound, peak):
    return gain(sound, peak / (max(map(abs, sound)) or 1.0))


def gain(sound, level):
    return [value * level for value in sound]


SINE = waveform(1)
TRIANGLE = waveform(1, 0, -0.11, 0, 0.04)
SQUARE = waveform(1, 0, 0.33, 0, 0.18, 0, 0.1)
SAW = waveform(1, 0.5, 0.32, 0.22, 0.15, 0.1, 0.06)


def tone(start, seconds, shape=SINE, end=None, vibrato=0.0, vibrato_rate=5.5):
    """An oscillator at `start` hertz, gliding to `end`; `vibrato` is a share of the pitch."""
    count = samples(seconds)
    step = start * _TABLE_SIZE / RATE
    if end is None and not vibrato:
        return [shape[int(i * step) % _TABLE_SIZE] for i in range(count)]
    glide = ((end or start) / start) ** (1 / count)
    wobble = math.tau * vibrato_rate / RATE
    steps = (step * glide**i * (1 + vibrato * math.sin(i * wobble)) for i in range(count))
    return [shape[int(phase) % _TABLE_SIZE] for phase in itertools.accumulate(steps)]


def noise(seconds, start, end=None, resonance=1.0, seed=1):
    """Noise in a band round `start` hertz, sweeping to `end`; more resonance narrows the band."""
    count = samples(seconds)
    draw = random.Random(seed).random
    centre = min(math.tau * start / RATE, 1.0)
    sweep = (min(math.tau * (end or start) / RATE, 1.0) / centre) ** (1 / count)
    low = band = 0.0
    sound = []
    for _ in range(count):
        low += centre * band
        band += centre * (2 * draw() - 1 - low - band / resonance)
        centre *= sweep
        sound.append(band)
    return normalised(sound, 1.0)


def swell(sound, attack, release):
    """Fades in over `attack` seconds and out over the last `release` seconds."""
    sound = list(sound)
    rise, fall = min(samples(attack), len(sound)), min(samples(release), len(sound))
    for i in range(rise):
        sound[i] *= i / rise
    for i in range(fall):
        sound[-1 - i] *= i / fall
    return sound


def struck(sound, attack=0.003):
    """Dies away like something hit or plucked, reaching silence at the sound's end."""
    fall = 0.01 ** (1 / len(sound))
    levels = itertools.accumulate(itertools.repeat(fall, len(sound)), operator.mul)
    return swell(map(operator.mul, sound, levels), attack, 0.01)


def add(track, sound, at=0.0):
    """Mixes `sound` into `track` in place, `at` seconds in, lengthening the track when needed."""
    begin = samples(at)
    end = begin + len(sound)
    track.extend([0.0] * (end - len(track)))
    track[begin:end] = map(operator.add, track[begin:end], sound)


def mix(*sounds):
    track = []
    for sound in sounds:
        add(track, sound)
    return track


def delayed(seconds, sound):
    return [0.0] * samples(seconds) + sound


def echo(sound, delay=0.11, level=0.3, repeats=2):
    return mix(sound, *(delayed(delay * n, gain(sound, level**n)) for n in range(1, repeats + 1)))


def looped(sound, seconds):
    """Cuts the sound to `seconds` and folds what rings on into its start, so it repeats seamlessly."""
    count = samples(seconds)
    track = [0.0] * count
    for begin in range(0, len(sound), count):
        add(track, sound[begin : begin + count])
    return track


def wav(sound, peak=0.8):
    """The bytes of a 16-bit mono WAV file whose loudest sample is `peak`."""
    pcm = array.array("h", map(int, normalised(sound, peak * 32767)))
    if sys.byteorder == "big":
        pcm.byteswap()
    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as file:
        file.setparams((1, 2, RATE, 0, "NONE", ""))
        file.writeframes(pcm.tobytes())
    return buffer.getvalue()
