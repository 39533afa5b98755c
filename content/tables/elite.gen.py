"""Elite stages: the player and up to three pets against a lined-up band of champions. An elite stage's id is 700000
plus the campaign stage that opens it; once beaten it is a site where a pet team gathers resources."""
import gear
from challenges import boss, stage

ELITE_KIND = 8
# Each band: its land, the creatures that stand in its line, and the campaign stage that opens it.
BANDS = [("Meadow", (103, 102, 101), 5), ("Desert", (104, 105, 106), 15), ("Snow", (107, 111, 109), 25),
         ("Volcano", (110, 108, 202), 35)]
# What the boss panel lists of each band's champions.
TRAITS = ["Swift Packed", "Armoured Relentless", "Frost-hardened Patient", "Fire-born Savage"]
# A site's team earns the full rate at this score times the band's number, and gathers this many hours' worth.
FULL_RATE_SCORE, HOURS_HELD = 60, 8


def stage_id(number):
    return 700000 + 101000 + BANDS[number - 1][2]


def level(number):
    return 6 + 8 * (number - 1)


def member_id(number, place):
    return 800000 + 100 * number + place


def site(number):
    return {"gather_base_power": FULL_RATE_SCORE * number, "gather_min_power": 0, "gather_loot_max": HOURS_HELD,
            "gather_loot_per_hour": gear.pairs((gear.GOLD, 300 * number), (gear.WHETSTONE, number)),
            "gather_boost_diamond": 20 * number}


def generate():
    stages, bosses, rows = [], [], []
    for number, (land, line, opening) in enumerate(BANDS, 1):
        stages.append(stage(stage_id(number), f"Elite Band {number}", ELITE_KIND, land, 1, level(number),
                            member_id(number, 1)))
        ids = [member_id(number, place) for place in range(1, len(line) + 1)]
        bosses += [{**boss(id, creature, level(number), strength=0.5, bars=2), "attrib_desc": TRAITS[number - 1]}
                   for id, creature in zip(ids, line)]
        rows.append({"id": stage_id(number), "monster_group": ",".join(map(str, ids)), "power": 3 * level(number) * 130,
                     "loot": gear.pairs((gear.WHETSTONE, 3 * number), (gear.GOLD, 500 * number)),
                     "condition": f"(107>={opening})", **site(number)})
    yield "tables/stage_config/elite.json", stages
    yield "tables/boss_config/elite.json", bosses
    yield "tables/elite_stage_config/elite.json", rows
