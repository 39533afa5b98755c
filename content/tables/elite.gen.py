"""Elite stages: the player and up to three pets against a lined-up band of champions."""
import gear
from challenges import boss, stage

ELITE_KIND = 8
# Each band: its land, and the creatures that stand in its line.
BANDS = [("Meadow", (103, 102, 101)), ("Desert", (104, 105, 106)), ("Snow", (107, 111, 109)),
         ("Volcano", (110, 108, 202))]


def stage_id(number):
    return 800000 + number


def level(number):
    return 6 + 8 * (number - 1)


def member_id(number, place):
    return 800000 + 100 * number + place


def generate():
    stages, bosses, rows = [], [], []
    for number, (land, line) in enumerate(BANDS, 1):
        stages.append(stage(stage_id(number), f"Elite Band {number}", ELITE_KIND, land, 1, level(number),
                            member_id(number, 1)))
        ids = [member_id(number, place) for place in range(1, len(line) + 1)]
        bosses += [boss(id, creature, level(number), strength=0.5, bars=2) for id, creature in zip(ids, line)]
        rows.append({"id": stage_id(number), "monster_group": ",".join(map(str, ids)), "power": 3 * level(number) * 130,
                     "loot": gear.pairs((gear.WHETSTONE, 3 * number), (gear.GOLD, 500 * number))})
    yield "tables/stage_config/elite.json", stages
    yield "tables/boss_config/elite.json", bosses
    yield "tables/elite_stage_config/elite.json", rows
