"""Instruments and a compact notation for tunes and jingles, on top of synth.py.

A line is a run of steps of equal length: a note ("C5"), "-" to hold the note before, "." to rest.
Bar lines ("|") are for the reader. An instrument is a function of a MIDI number and seconds.
"""

import functools

from synth import (SAW, SINE, SQUARE, TRIANGLE, add, echo, gain, hertz, looped, midi, mix, noise,
                   struck, swell, tone, waveform)

_FLUTE = waveform(1, 0.28, 0.1, 0.03)
_STRING = waveform(1, 0.45, 0.22, 0.12, 0.05)
_BEATS_PER_BAR = 4


def flute(note, seconds):
    return swell(tone(hertz(note), seconds + 0.06, _FLUTE, vibrato=0.004), 0.04, 0.12)


def horn(note, seconds):
    return gain(swell(tone(hertz(note), seconds + 0.03, SAW, vibrato=0.003), 0.025, 0.08), 0.8)


def reed(note, seconds):
    return gain(swell(tone(hertz(note), seconds, SQUARE), 0.012, 0.06), 0.6)


def harp(note, seconds):
    return mix(struck(tone(hertz(note), seconds + 0.6, TRIANGLE)),
               gain(struck(tone(hertz(note), 0.25, _STRING)), 0.5))


def bell(note, seconds):
    pitch = hertz(note)
    return mix(struck(tone(pitch, seconds + 0.55, SINE)),
               gain(struck(tone(pitch * 2, 0.35, SINE)), 0.35),
               gain(struck(tone(pitch * 3.01, 0.12, SINE)), 0.15))


def bass(note, seconds):
    return struck(tone(hertz(note), seconds + 0.25, _STRING), 0.006)


def strings(note, seconds):
    pitch, length = hertz(note), seconds + 0.3
    voices = mix(tone(pitch * 0.997, length, _STRING), tone(pitch * 1.003, length, _STRING))
    return gain(swell(voices, 0.3, 0.45), 0.5)


@functools.cache
def drum(kind):
    """"K" is a bass drum, "T" a tom, "S" a snare and "h" a shaker."""
    if kind == "K":
        return struck(tone(150, 0.25, end=42))
    if kind == "T":
        return gain(struck(tone(190, 0.3, TRIANGLE, end=95)), 0.7)
    if kind == "S":
        return mix(gain(struck(noise(0.18, 2400)), 0.8), gain(struck(tone(210, 0.1, end=150)), 0.4))
    return gain(struck(noise(0.05, 3500, resonance=2)), 0.3)


@functools.cache
def _note(instrument, note, seconds, level):
    return gain(instrument(note, seconds), level)


def line(instrument, text, step, level=1.0, pitch=midi):
    """Plays a line whose steps last `step` seconds; `pitch` turns a step into a MIDI number."""
    steps = text.replace("|", " ").split()
    track = []
    for index, name in enumerate(steps):
        if name in "-.":
            continue
        length = 1
        while steps[index + length : index + length + 1] == ["-"]:
            length += 1
        add(track, _note(instrument, pitch(name), length * step, level), index * step)
    return track


def _chord_tone(chord, octave, degree):
    """Degree 0 is the root of a chord such as "Bb" or "F#m", 1 its third, 2 its fifth, 3 its octave."""
    triad = (0, 3 if chord.endswith("m") else 4, 7)
    return midi(chord.removesuffix("m") + str(octave)) + triad[degree % 3] + 12 * (degree // 3)


def tune(tempo, chords, lead, melody, figure, bass_line, drums=""):
    """A looping piece in four-four time, written in eighth notes, with one chord a bar.

    `figure` (harp) and `bass_line` are one bar of chord degrees, `drums` one bar of drum letters.
    """
    bar = 60 / tempo * _BEATS_PER_BAR
    step = bar / 8

    @functools.cache
    def backing(chord):
        def part(instrument, text, octave, level):
            return line(instrument, text, step, level,
                        lambda degree: _chord_tone(chord, octave, int(degree)))

        held = (part(strings, f"{degree} - - - - - - -", 3, 0.11) for degree in range(3))
        sound = mix(part(harp, figure, 3, 0.2), part(bass, bass_line, 2, 0.45), *held)
        for index, kind in enumerate(drums.split()):
            if kind != ".":
                add(sound, gain(drum(kind), 0.5), index * step)
        return sound

    track = echo(line(lead, melody, step, 0.33), step * 1.5, 0.22, 1)
    for index, chord in enumerate(chords.split()):
        add(track, backing(chord), index * bar)
    return looped(track, bar * len(chords.split()))
