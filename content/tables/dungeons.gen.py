"""The wave dungeons: guild raids and the melting vaults (docs/modes.md). Each wave is one column of monster ids, with
its spawner in `monster_spawn`; the entry after the last wave's is the boss's."""
import drawing
import gear
from bestiary import figures
from challenges import CREATURES, boss, stage
from portrait import figure_parts, yaw_for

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

# A vault's doorway is of its land's stone, and its land's light glows inside: (stone, its shade, glow).
VAULT_STONE = {"Meadow": ("8a9a7a", "55634a", "8fe07a"), "Desert": ("c2a474", "7c6440", "ffd070"),
               "Volcano": ("7a5048", "4a2c28", "ff6a30")}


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


def vault_picture(number):
    return f"Vault_{number}"


VAULT_SIDE = 128
# The vault's arch and its keystone, drawn in its picture and, darkened, over the picture of a locked vault.
VAULT_ARCH = f"M10 {VAULT_SIDE - 4}V66A54 54 0 0 1 118 66V{VAULT_SIDE - 4}Z"
VAULT_KEYSTONE = "M56 10L72 10L68 24L60 24Z"


def svg_open(side=VAULT_SIDE):
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{side}" height="{side}" viewBox="0 0 {side} {side}">'


def vault_shade():
    """What dims a locked vault's picture: the shape of its arch in a dark veil, over the boss that stands in it."""
    return "\n".join([svg_open(), f'<path d="{VAULT_ARCH}{VAULT_KEYSTONE}" fill="#0a0f22" stroke="#0a0f22" stroke-width="5" '
                                   f'stroke-linejoin="round" opacity="0.62"/>', "</svg>"])


def vault_art(land, body, side=VAULT_SIDE):
    """The vault's boss standing in the arched doorway of its vault, as the page above the strip shows it."""
    stone, shade, glow = VAULT_STONE[land]
    outline = "1a1424"
    door = f"M26 {side - 6}V68A38 38 0 0 1 102 68V{side - 6}Z"
    return "\n".join([
        svg_open(side),
        drawing.gradient("light", ((0, "#0c0a14"), (0.55, "#1c1826"), (1, f"#{glow}")), 30, side - 6),
        f'<path d="{VAULT_ARCH}" fill="#{stone}" stroke="#{outline}" stroke-width="3" stroke-linejoin="round"/>',
        # The stones of the arch, as lines from the doorway out to its rim.
        *(f'<path d="M{64 + 38 * dx:.1f} {68 - 38 * dy:.1f}L{64 + 54 * dx:.1f} {66 - 54 * dy:.1f}" stroke="#{shade}" '
          f'stroke-width="2.5"/>' for dx, dy in ((-1, 0), (-0.71, 0.71), (0, 1), (0.71, 0.71), (1, 0))),
        f'<path d="M10 {side - 30}H26M102 {side - 30}H118" stroke="#{shade}" stroke-width="2.5"/>',
        f'<path d="{door}" fill="url(#light)" stroke="#{outline}" stroke-width="2.5"/>',
        f'<path d="{VAULT_KEYSTONE}" fill="#{shade}" stroke="#{outline}" stroke-width="2" '
        f'stroke-linejoin="round"/>',
        # The boss stands a little smaller than the picture, on the doorway's sill, so that a crown or horns stay under
        # the arch's top.
        f'<g transform="translate({side * 0.1:.1f} {side * 0.17:.1f}) scale(0.8)">',
        *figure_parts(body, side, yaw_for(body), margin=0.1),
        "</g>",
        "</svg>"])


def vault_rows():
    for number, (_, _, _, rows, boss_id, level, seconds, condition) in enumerate(VAULTS, 1):
        id = stage_id(MELTING, number)
        yield {"id": id, "difficult": ("Easy", "Hard", "Dire")[number - 1], "icon": vault_picture(number),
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
    bodies = figures()
    sprites = ['<Sprite name="Vault_Shade" file="vaults/shade.svg"/>']
    yield "ui/icons/vaults/shade.svg", vault_shade()
    for number, (_, land, _, _, boss_id, *_) in enumerate(VAULTS, 1):
        yield f"ui/icons/vaults/{number}.svg", vault_art(land, bodies[CREATURES[boss_id].model])
        sprites.append(f'<Sprite name="{vault_picture(number)}" file="vaults/{number}.svg"/>')
    yield "ui/icons/vaults.xml", "<Library>\n  " + "\n  ".join(sprites) + "\n</Library>\n"
