"""The game's music: eight-bar loops, and the two jingles that end a battle."""

from score import bell, drum, flute, harp, horn, line, reed, strings, tune
from synth import echo, gain, mix


def title():
    return tune(92, "D A Bm G D G Em A", horn,
                "D4 - - A4 A4 - F#4 A4 | E5 - - - C#5 - A4 - | B4 - - C#5 D5 - F#5 - | E5 - D5 - B4 - - . |"
                "A4 - - D5 F#5 - E5 D5 | G5 - - F#5 D5 - B4 - | E5 - - D5 B4 - G4 B4 | A4 - - - C#5 - E5 .",
                figure="0 2 3 4 5 4 3 2", bass_line="0 - - - 2 - - -", drums="T . . . . . T T")


def town():
    return tune(100, "G Em C D G Bm C D", flute,
                "B4 - D5 - G5 - - F#5 | E5 - - D5 B4 - - . | C5 - E5 - G5 - E5 C5 | D5 - - - A4 - - . |"
                "B4 - D5 - G5 - A5 B5 | F#5 - - D5 B4 - D5 - | E5 - G5 - E5 D5 C5 B4 | A4 - - - F#4 - A4 .",
                figure="0 2 4 2 3 2 4 2", bass_line="0 - - . 2 - - .", drums=". . h . . . h h")


def field():
    return tune(124, "Am F C G Am F G E", flute,
                "A4 - C5 E5 A5 - G5 E5 | F5 - - E5 C5 - A4 - | G4 - C5 E5 G5 - E5 C5 | D5 - - - B4 - G4 . |"
                "A4 - C5 E5 A5 - B5 C6 | A5 - - G5 F5 - C5 - | D5 - G5 - F5 E5 D5 C5 | B4 - - - G#4 - B4 .",
                figure="0 2 3 2 4 2 3 2", bass_line="0 . 0 0 . 0 2 .", drums="K h S h K K S h")


def boss():
    return tune(148, "Dm Dm Bb A Dm Gm Bb A", horn,
                "D4 - . D4 F4 - A4 - | D5 - - C5 A4 - F4 - | Bb4 - . Bb4 D5 - F5 - | E5 - - - C#5 - A4 . |"
                "F5 - E5 D5 A4 - D5 - | G5 - F5 D5 Bb4 - D5 - | F5 - - E5 D5 - Bb4 - | A4 - C#5 - E5 - A4 .",
                figure="3 2 0 2 3 2 4 2", bass_line="0 0 0 3 0 0 2 0", drums="K T S K K T S S")


def arena():
    return tune(136, "Em C G D Em C Am B", reed,
                "E5 - B4 E5 G5 - F#5 E5 | G5 - - E5 C5 - E5 - | D5 - B4 D5 G5 - A5 B5 | A5 - - F#5 D5 - - . |"
                "E5 - B4 E5 G5 - A5 B5 | C6 - - B5 G5 - E5 - | A5 - G5 E5 C5 - E5 - | F#5 - - - D#5 - B4 .",
                figure="0 3 2 3 0 3 2 4", bass_line="0 . 3 0 . 0 3 .", drums="K h S K h K S h")


def maze():
    return tune(80, "Cm Ab Fm G Cm Eb Fm G", bell,
                "G5 - - - Eb5 - C5 - | Eb5 - - - C5 - Ab4 - | F5 - - G5 Ab5 - C5 - | D5 - - - B4 - - . |"
                "C5 - Eb5 - G5 - C6 - | Bb5 - - - G5 - Eb5 - | Ab5 - G5 - F5 - C5 - | D5 - - - G4 - - .",
                figure="0 . 2 3 . 4 . 2", bass_line="0 - - - - - - -")


def skirmish():
    return tune(140, "Cm Ab Bb G Cm Fm Ab G", reed,
                "C5 . C5 Eb5 G5 - Eb5 C5 | Ab5 - G5 Eb5 C5 - - . | Bb4 . Bb4 D5 F5 - D5 Bb4 | G5 - F5 D5 B4 - - . |"
                "C5 . C5 Eb5 G5 - C6 - | Ab5 - G5 F5 C5 - F5 - | Eb5 - F5 G5 Ab5 - Eb5 - | D5 - B4 - G4 - B4 .",
                figure="0 2 0 3 0 2 4 3", bass_line="0 0 . 0 0 . 2 3", drums="K h S h K T S T")


def victory():
    step = 0.14
    return echo(mix(line(horn, "G4 G4 G4 C5 - - G4 - C5 E5 - D5 E5 G5 - - - - - -", step),
                    line(horn, "E4 E4 E4 G4 - - E4 - A4 C5 - B4 C5 E5 - - - - - -", step, 0.55),
                    line(harp, "C3 . . C3 . . . . F3 . . G3 . C3 G3 C4 E4 G4 C5 E5", step, 0.5),
                    gain(drum("T"), 0.8)), 0.2)


def defeat():
    step = 0.32
    return echo(mix(line(flute, "E5 - C5 - B4 - A4 G#4 A4 - - -", step),
                    line(strings, "A3 - - - F3 - E3 - A2 - - -", step, 0.7),
                    line(harp, "A3 E4 A4 . D4 F4 E4 B3 A3 . . .", step, 0.4)), 0.25)
