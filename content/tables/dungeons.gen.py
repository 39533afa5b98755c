"""The wave dungeons: guild raids and the melting vaults (docs/modes.md). Each wave is one column of monster ids, with
its spawner in `monster_spawn`; the entry after the last wave's is the boss's."""
import gear
from challenges import boss, stage

GUILD_RAID, MELTING = 6, 11

# (name, land, chapter, waves, boss, level, picture); the raid's chapter is in RAID_CHAPTERS. Each stage has a picture
# of its own, and a chapter shows its first stage's.
RAIDS = [
    ("Goblin Warren", "Desert", 1, ["104,104,105", "104,105,105,104", "105,104,104,105,104"], 202, 8, "👺"),
    ("Frozen Hold", "Snow", 1, ["107,107,111", "111,107,111,107", "107,111,111,107,107"], 203, 14, "🏔️"),
    ("Burning Gate", "Volcano", 1, ["110,110,108", "108,110,110,108", "110,108,110,108,110"], 205, 20, "🔥"),
    ("Ashen Crypt", "Desert", 2, ["106,106,109", "109,106,106,109", "106,109,109,106,106"], 204, 26, "⚰️"),
    ("Night Glacier", "Snow", 2, ["109,111,109", "111,109,111,109", "109,111,109,111,109"], 203, 32, "🧊"),
    ("Molten Throne", "Volcano", 2, ["108,109,108", "109,108,109,108", "108,109,108,109,108"], 206, 38, "🌋"),
]
RAID_CHAPTERS = [1, 1, 1, 2, 2, 2]
# A raid stage's clear mail is 6000 + its number (guild_raid.gen.py); its background is its land's.
RAID_CLEAR_MAIL = 6000
# (name, land, chapter, waves, boss, level, seconds, what opens it)
VAULTS = [
    ("Slime Vault", "Meadow", 1, ["101,101,102", "102,103,101"], 201, 5, 120, ""),
    ("Bone Vault", "Desert", 2, ["106,106,109", "109,106,106,109"], 204, 12, 150, "(107>=20)"),
    ("Ember Vault", "Volcano", 2, ["110,109,110", "108,110,110,109"], 206, 18, 180, "(110>=3)"),
]


def stage_id(kind, number):
    return kind * 100000 + 1000 + number


def waves(rows):
    return {f"monster_id_{index}": ids for index, ids in enumerate(rows, 1)}


def spawners(rows):
    return ",".join(str(1 + index % 9) for index in range(len(rows) + 1))


def raid_picture(number):
    return f"Raid_Bg_{number}"


def raid_rows():
    for number, (_, _, _, rows, _, level, _) in enumerate(RAIDS, 1):
        yield {"id": stage_id(GUILD_RAID, number), "chapter": RAID_CHAPTERS[number - 1], "progress": number,
               "player_start": 1, "monster_spawn": spawners(rows), "total_hp": 0,
               "loot": gear.pairs((gear.WHETSTONE, 2 + number)), "mail": RAID_CLEAR_MAIL + number,
               "activity": 10 + 2 * number, "guild_money": 20 + 5 * number, "contribution": 15 + 5 * number,
               "img_bg": raid_picture(number), **waves(rows)}


def vault_rows():
    for number, (_, _, _, rows, boss_id, level, seconds, condition) in enumerate(VAULTS, 1):
        id = stage_id(MELTING, number)
        yield {"id": id, "difficult": ("Easy", "Hard", "Dire")[number - 1], "icon": f"Vault_{number}",
               "model": boss(id, boss_id, level)["monster_id"], "condition": condition,
               "power": 450 + 130 * level, "loot": gear.pairs((gear.WHETSTONE, 3 * number), (gear.STARSTONE, number)), "player_start": 2,
               "monster_spawn": spawners(rows), "limit_time": seconds, **waves(rows)}


def generate():
    raids = [(GUILD_RAID, number, name, key, chapter, boss_id, level)
             for number, (name, key, chapter, _, boss_id, level, _) in enumerate(RAIDS, 1)]
    vaults = [(MELTING, number, name, key, chapter, boss_id, level)
              for number, (name, key, chapter, _, boss_id, level, _, _) in enumerate(VAULTS, 1)]
    yield "tables/stage_config/dungeons.json", [
        stage(stage_id(kind, number), name, kind, key, chapter, level, stage_id(kind, number), progress=number,
              exp=20 * level, gold=40 * level, monster_type="", monster_number="1")
        for kind, number, name, key, chapter, _, level in raids + vaults]
    yield "tables/boss_config/dungeons.json", [boss(stage_id(kind, number), boss_id, level, bars=3)
                                               for kind, number, _, _, _, boss_id, level in raids + vaults]
    yield "tables/guild_stage_config/dungeons.json", list(raid_rows())
    yield "tables/melting_stage_config/dungeons.json", list(vault_rows())
    yield "ui/icons/guild_raid_stages.xml", gear.icon_library(
        {raid_picture(number): picture for number, (*_, picture) in enumerate(RAIDS, 1)})
