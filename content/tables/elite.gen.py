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
# The lesson of the way to the elite map, which its level opens (system 50 in progress.gen.py) once the first band is
# open too: from the battle screen to the town, the elite building and the map's first band still to be beaten.
GUIDE_GROUP = 28
ELITE_LEVEL = 18
# The town's label of the elite building, by its number among the town's buildings.
ELITE_BUILDING = 12
# Each step's button reports it; only the last records the group, and a skip records it at the step skipped. Step 1281
# points at the map's first band still to be beaten.
GUIDE = [
    {"id": 1279, "group": GUIDE_GROUP, "index": 1, "condition": f"(113>={ELITE_LEVEL})&(107>={BANDS[0][2]})",
     "panel_limit": "0", "panel_type": "CommonBottom", "panel_button": "Btn_Major", "content_confirm": 0,
     "hand_positon": 6, "complete": 0, "content_position": "0;260", "content_style": "1",
     "content": "The Elite Stages are open!\nTap to find them in town."},
    {"id": 1280, "group": GUIDE_GROUP, "index": 2, "panel_type": "MainTown", "panel_button": str(ELITE_BUILDING),
     "content_confirm": 0, "hand_positon": 8, "complete": 0, "content_position": "0;330", "content_style": "1",
     "content": "Champions wait at the Elite Stages.\nTap to go there."},
    {"id": 1281, "group": GUIDE_GROUP, "index": 3, "panel_type": "EliteStageMapMain", "panel_button": "Btn_GuideButton",
     "hollow_size": "240x240", "content_confirm": 0, "hand_positon": 2, "complete": 0, "content_position": "0;465",
     "content_style": "1",
     "content": "Each band is a line of champions. Beat one, and its land becomes a site where your pets gather loot."},
    {"id": 1282, "group": GUIDE_GROUP, "index": 4, "content_confirm": 1, "complete": 1, "content_position": "0;400",
     "content_style": "1", "content": "Place up to three pets beside you, then fight the band!"},
]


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
    yield "tables/guide_config/elite.json", GUIDE
