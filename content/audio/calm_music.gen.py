import tunes
from sound_bank import Sound, bank_files


def generate():
    yield from bank_files("calm_music", "bus:/music", [
        Sound("music/bgm_title", tunes.title, (100001,), 0.5, loop=True),
        Sound("music/bgm_maze", tunes.maze, (100007,), 0.5, loop=True),
    ], fade_out=0.3)
    yield from bank_files("town_music", "bus:/maintown_music", [
        Sound("music/bgm_maintown", tunes.town, (100009,), 0.5, loop=True),
    ], fade_out=1)
