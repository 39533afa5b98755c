"""Recipes for the game's sound effects. Each returns a sound (see synth.py)."""

from score import bell, drum, harp, horn, line
from synth import SAW, SQUARE, TRIANGLE, delayed, echo, gain, looped, mix, noise, struck, swell, tone


def chime(notes, step=0.07):
    return line(bell, notes, step)


def pluck(notes, step=0.06):
    return line(harp, notes, step)


def fanfare(notes, step=0.1):
    return echo(mix(line(horn, notes, step), line(bell, notes, step, 0.4), gain(drum("T"), 0.8)))


def click(pitch=900):
    return mix(struck(tone(pitch, 0.07, TRIANGLE, end=pitch * 1.3)), gain(struck(noise(0.02, 3000)), 0.3))


def refusal():
    buzz = swell(tone(196, 0.09, SQUARE, end=175), 0.005, 0.04)
    return mix(buzz, delayed(0.11, buzz))


def coins(count=1):
    coin = mix(struck(tone(1976, 0.07)), delayed(0.05, struck(tone(2637, 0.3))))
    return mix(*(delayed(0.075 * n, gain(coin, 0.8**n)) for n in range(count)))


def whoosh(start=500, end=2200, seconds=0.22):
    return swell(noise(seconds, start, end, resonance=2.5), seconds * 0.45, seconds * 0.55)


def thud(pitch=160, seconds=0.2, grit=0.6):
    return mix(struck(tone(pitch, seconds, end=pitch * 0.35)),
               gain(struck(noise(seconds * 0.6, pitch * 9, pitch * 3, seed=pitch)), grit))


def clang(pitch=880):
    partials = ((1, 0.45), (1.47, 0.35), (2.09, 0.3), (2.76, 0.2))
    return mix(struck(noise(0.04, 3200)),
               *(gain(struck(tone(pitch * ratio, seconds)), 0.4) for ratio, seconds in partials))


def blast(seconds=0.8):
    return mix(struck(noise(seconds, 900, 90, resonance=0.8)), struck(tone(110, seconds * 0.7, end=32)))


def flame():
    return mix(whoosh(250, 1100, 0.5), gain(swell(noise(0.55, 160, seed=3), 0.1, 0.4), 0.7))


def frost():
    return mix(gain(chime("B6 F#6 A6 E6", 0.04), 0.5), gain(struck(noise(0.45, 3400, 2200, 5)), 0.7))


def zap():
    return echo(mix(struck(tone(1900, 0.22, SAW, 140, 0.35, 70)), struck(noise(0.25, 3200))), 0.06)


def shimmer(start=330, end=1320, seconds=0.7):
    voices = (tone(start * ratio, seconds, TRIANGLE, end * ratio, 0.025, 13) for ratio in (1, 1.5))
    return echo(swell(mix(*voices), seconds * 0.3, seconds * 0.6))


def twang():
    return mix(struck(tone(260, 0.16, SAW, end=190)), delayed(0.03, gain(whoosh(2600, 1200, 0.18), 0.5)))


def growl(pitch=85, seconds=0.55, end=0.7):
    voice = tone(pitch, seconds, SAW, pitch * end, vibrato=0.14, vibrato_rate=27)
    return swell(mix(voice, gain(noise(seconds, pitch * 6, pitch * 3, 3), 0.6)), 0.07, seconds * 0.6)


def footstep(pitch=420):
    return mix(struck(noise(0.09, pitch, pitch * 0.5, seed=pitch)), gain(struck(tone(90, 0.06)), 0.5))


def drum_roll(hits="T T T T K"):
    return mix(*(delayed(0.11 * n, drum(kind)) for n, kind in enumerate(hits.split())))


def war_horn():
    return echo(mix(line(horn, "D3 - A3 - - - - -", 0.13), line(horn, "A2 - D3 - - - - -", 0.13),
                    drum_roll("K . K")), 0.18)


def wind():
    gusts = (delayed(2 * n, swell(noise(4, 260 + 90 * n, 420, 2, seed=n), 2, 2)) for n in range(3))
    return looped(mix(*gusts), 6)
