from sound_bank import Sound, bank_files
from sound_effects import (blast, chime, clang, fanfare, flame, footstep, frost, growl, pluck, shimmer, thud, twang,
                           whoosh, wind, zap)
from synth import delayed, mix

# Metres from the listener, who hovers over the player, at which a sound has died away.
RANGE = 60

GROUPS = {
    "weapon_whoosh": [
        Sound("weapon/swing", lambda: (whoosh(), whoosh(650, 2600, 0.19), whoosh(420, 1900)), volume=0.4),
        Sound("weapon/swing_heavy", lambda: whoosh(220, 1100, 0.36), volume=0.5),
        Sound("weapon/spin", lambda: mix(*(delayed(0.18 * n, whoosh()) for n in range(3))), volume=0.45),
        Sound("weapon/shoot", twang, volume=0.45),
    ],
    "weapon_impact": [
        Sound("weapon/hit", lambda: (thud(170), thud(145), thud(195)), (600201,), 0.45),
        Sound("weapon/hit_blade", lambda: mix(thud(210, 0.14, 1), clang(1700)), volume=0.35),
        Sound("weapon/hit_heavy", lambda: thud(95, 0.4, 0.9), volume=0.7),
        Sound("weapon/parry", clang, volume=0.45),
    ],
    "Reverb": [
        Sound("skill/cast", lambda: shimmer(440, 990, 0.35), volume=0.35),
        Sound("skill/charge", lambda: shimmer(110, 660, 1.1), volume=0.4),
        Sound("skill/fire", flame),
        Sound("skill/ice", frost, volume=0.5),
        Sound("skill/lightning", zap, volume=0.45),
        Sound("skill/explosion", blast, volume=0.75),
        Sound("skill/heal", lambda: chime("F5 A5 C6 F6", 0.09), volume=0.45),
        Sound("skill/buff", lambda: shimmer(262, 523, 0.5), volume=0.4),
        Sound("skill/curse", lambda: shimmer(415, 104, 0.7), volume=0.4),
        Sound("skill/summon", lambda: mix(shimmer(98, 392, 0.6), delayed(0.45, thud(110)))),
    ],
    "charactor": [
        Sound("charactor/universal/footstep", lambda: (footstep(), footstep(520)), (600101,), 0.12),
        Sound("charactor/universal/death", lambda: mix(pluck("A4 F4 D4", 0.12), delayed(0.35, thud(90, 0.35)))),
        Sound("charactor/universal/revive", lambda: mix(shimmer(), chime("C5 G5 C6 E6", 0.12))),
        Sound("charactor/universal/win", lambda: fanfare("C5 G5 - -", 0.09), volume=0.4),
        Sound("charactor/universal/lose", lambda: thud(70, 0.6)),
        Sound("charactor/universal/character_exit_click", lambda: mix(thud(120, 0.25), chime(". D5 A5"))),
        Sound("charactor/universal/character_exit_flash", lambda: shimmer(220, 2200, 0.55), volume=0.45),
    ],
    "monster": [
        Sound("monster/death", lambda: mix(growl(150, 0.3, 0.4), whoosh(1500, 300, 0.4)), (600301,), 0.45),
        Sound("monster/growl", lambda: (growl(), growl(105, 0.4)), volume=0.3),
        Sound("monster/squeak", lambda: (growl(520, 0.18, 1.5), growl(640, 0.15, 0.7)), volume=0.18),
        Sound("monster/roar", lambda: growl(58, 1.1), volume=0.55),
    ],
}


def generate():
    for bus, sounds in GROUPS.items():
        yield from bank_files(bus.lower(), "bus:/" + bus, sounds, range=RANGE)
    yield from bank_files("ambience", "bus:/AMB", [Sound("AMB/wind", wind, volume=0.15, loop=True)], fade_out=1)
