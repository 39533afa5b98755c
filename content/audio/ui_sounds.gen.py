from sound_bank import Sound, bank_files
from sound_effects import (chime, clang, click, coins, drum_roll, fanfare, flame, growl, pluck, refusal, shimmer, thud,
                           war_horn, whoosh)
from synth import delayed, mix

SET = "ui/ui_sound_2017_09_25/"

SOUNDS = [
    Sound("ui/ui_click_01", click, (700101,), 0.45),
    Sound("ui/ui_click_02", refusal, (700104,), 0.3),
    Sound("ui/tip", lambda: chime("E5 A5"), (900001,), 0.4),
    Sound("ui/feed", lambda: click(520), (900003,), 0.4),
    Sound("ui/gold", lambda: coins(3), (600302,), 0.35),
    Sound("ui/diamond", lambda: chime("E6 B6 G#6 E7", 0.05), (600303, 910017), 0.4),
    Sound("ui/collect", lambda: mix(coins(2), chime("G5 C6")), (900007, 910014)),
    Sound("ui/buy", lambda: mix(thud(220, 0.08), delayed(0.05, coins(4))), (910009, 910010, 910011), 0.45),
    Sound("ui/gift", lambda: pluck("C5 E5 A5"), (910013, 910016)),
    Sound("ui/reward", lambda: chime("C5 E5 G5 C6 E6"), (700301, 700503)),
    Sound("ui/triumph", lambda: fanfare("G4 C5 E5 G5 - E5 G5 - - -"), (700302, 700509, 700511)),
    Sound("ui/setback", lambda: pluck("E4 D4 C4 A3 - -", 0.16), (700510, 700512)),
    Sound("ui/honour", lambda: fanfare("D4 A4 D5 - - -"), (900022,)),
    Sound("ui/level_up", lambda: mix(shimmer(), chime("G4 B4 D5 G5 B5 D6", 0.06)), (910004,)),
    Sound("ui/star_up", lambda: chime("D5 A5 F#5 D6 A5 F#6 - A6", 0.08), (700402,)),
    Sound("ui/forge", lambda: mix(clang(660), delayed(0.16, chime("E5 B5"))), (910005, 910007), 0.5),
    Sound("ui/wear", lambda: mix(thud(180, 0.12), delayed(0.06, clang(1250))), (910008,), 0.45),
    Sound("ui/jewel", lambda: mix(click(1400), chime(". B6 E7", 0.05)), (910015,), 0.4),
    Sound("ui/blessing", lambda: shimmer(392, 784, 0.9), (700505, 910012), 0.45),
    Sound("ui/monster_room", lambda: mix(drum_roll("K . K"), growl(70, 0.8)), (700501,)),
    Sound("ui/chest", lambda: mix(thud(130), delayed(0.12, pluck("A4 E5"))), (700502,)),
    Sound("ui/mystery", lambda: chime("A4 C5 D#5 A5", 0.12), (700504,), 0.5),
    Sound("ui/raid", drum_roll, (700506, 700507)),
    Sound("ui/melting", lambda: mix(flame(), delayed(0.4, clang(520)))),
    Sound("ui/show_level", lambda: mix(whoosh(300, 1800, 0.35), delayed(0.25, pluck("A4 D5"))), volume=0.5),
    Sound("ui/show_level_end", lambda: whoosh(1800, 300, 0.35), volume=0.35),
    Sound("ui/ui_fight_boss", war_horn, volume=0.7),
    Sound(SET + "UI_7_gh_ghfb_xy", lambda: fanfare("A3 E4 A4 - -")),
    Sound(SET + "UI_12_mg_cq_sl", lambda: mix(coins(3), chime("C5 G5 C6"))),
    Sound(SET + "UI_23_cw_wycw_sj", lambda: chime("C5 E5 G5 C6", 0.06)),
    Sound(SET + "UI_25_wybq_jdt", lambda: pluck("C4 D4 E4 G4 A4 C5 D5 E5", 0.07), volume=0.5),
    Sound(SET + "UI_29_tongyong_zhandou", lambda: mix(whoosh(), delayed(0.15, clang(740)), drum_roll(". K"))),
]


def generate():
    yield from bank_files("ui", "bus:/ui", SOUNDS)
