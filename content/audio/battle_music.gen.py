import tunes
from sound_bank import Sound, bank_files


def generate():
    yield from bank_files("battle_music", "bus:/music", [
        Sound("music/bgm_boss", tunes.boss, (100003,), 0.5, loop=True),
        Sound("music/bgm_arena", tunes.arena, (100004,), 0.5, loop=True),
        Sound("music/bgm_field", tunes.field, (100005,), 0.5, loop=True),
        Sound("music/bgm_skirmish", tunes.skirmish, (100008,), 0.5, loop=True),
        # Panels play these two as UI sounds as well, so they must end by themselves.
        Sound("music/bgm_lose", tunes.defeat, (100002,)),
        Sound("BGM/Bgm_win 1", tunes.victory, (100006,)),
    ], fade_out=0.3)
