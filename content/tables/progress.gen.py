"""Daily missions, achievements, the order in which systems open, sign-in rewards and recharge products."""
import runpy
from pathlib import Path

import gear

DAILY, ACHIEVEMENT = 1, 2
EXP, REBORN, POWER, STAGE_PROGRESS, LEVEL = 101, 105, 106, 107, 113
BISCUIT, SWEEP_TICKET, BEAR_SHARD = 600001, 390001, 500302

# Each with its condition, its target, the level that offers it, the panel that leads to it and its activity points,
# which add up to the last chest's 100.
MISSIONS = [
    ("Roll Call", "🗓", "Sign in today.", 1101, 1, 1, 3, 10),
    ("Well Honed", "🔨", "Raise an equipment slot 3 times.", 1107, 3, 3, 4, 15),
    ("Into the Furnace", "🔥", "Melt equipment once.", 1105, 1, 5, 20, 15),
    ("No Time to Lose", "⏩", "Fight a quick battle.", 1110, 1, 6, 11, 15),
    ("A Small Kindness", "🎁", "Send a friend a gift.", 1111, 1, 8, 2, 15),
    ("Crowd Pleaser", "🏟", "Fight in the arena 3 times.", 1104, 3, 12, 10, 15),
    ("Onward and Upward", "🏯", "Fight in the sky tower.", 1102, 1, 14, 6, 15),
]
# Each is a chain, whose next step shows once the last has been turned in.
ACHIEVEMENTS = [
    ("Seasoned", "📈", "Reach level {}.", LEVEL, (2, 5, 10, 20, 30, 45, 60, 80), 11),
    ("Trailblazer", "🗺", "Reach stage {}.", STAGE_PROGRESS, (3, 10, 20, 30, 40), 5),
    ("Force to Reckon With", "💪", "Reach {} power.", POWER, (1000, 3000, 10000, 30000), 4),
]

# The first steps of clearing stages each give the first cut of one jewel line, a fixed award with no draw: nothing
# else gives a topaz or an emerald.
JEWEL_STEPS = dict(enumerate(gear.FIRST_JEWELS))

# By the level that opens them. A system that is not listed is open from the start.
# A name is what the buttons it locks say: the town's Rankings and Exchange carry 36 and 37. A speed-up of a kind of
# fight, and a chapter of the campaign, open with what leads to them: the chapter's stages still wait for the stage
# before them.
SYSTEMS = {
    1: {1: "Bag", 2: "Character", 5: "Shop", 54: "Treasure Chests", 7: "Missions", 14: "Mail", 15: "Skills", 42: "Story", 44: "Chat",
        47: "Private Chat", 55: "Town", 56: "Stage Select", 90: "World Chat", 100: "Account Binding", 105: "Get Stronger",
        301: "Chapter 1", 302: "Chapter 2", 303: "Chapter 3"},
    2: {107: "Gift Codes"},
    3: {6: "Forge", 21: "Slot Upgrades"},
    4: {3: "Pets"},
    5: {19: "Melt", 20: "Smelter"},
    6: {38: "Quick Battle", 10: "Market"},
    8: {4: "Friends", 39: "Friend's Help", 37: "Exchange"},
    10: {22: "Jewels", 40: "Professions", 34: "Costumes"},
    12: {9: "Arena", 35: "Arena Shop", 36: "Rankings", 98: "Worship", 94: "Arena Speed-up"},
    14: {12: "Sky Tower", 16: "Runes", 17: "Rune Book", 97: "Sky Tower Speed-up"},
    15: {8: "Guild", 27: "Guild Prayer", 28: "Guild Raids", 29: "Guild Research", 30: "Guild Donations",
         31: "Guild Training", 45: "Guild Chat"},
    16: {24: "Treasure Hunt", 53: "Pet Wishes", 41: "Friends' Pets"},
    18: {11: "Demon Tower", 18: "Formations", 50: "Elite Stages", 96: "Elite Speed-up"},
    20: {52: "Maze", 13: "Plunder", 86: "Maze Defence", 87: "Maze Sweep", 32: "Wings", 51: "Wings", 91: "Potions"},
    25: {23: "Suits", 48: "Stars", 49: "Research", 85: "World Boss", 84: "World Boss Sweeps", 88: "Slot Stars",
         92: "Time-Rush Vaults"},
    30: {43: "Guild Battle", 89: "Pet Rebirth", 93: "Ranking Arena", 401: "Emblem", 402: "Adventurer Quests",
         95: "Ranking Arena Speed-up", 104: "Adventurer Quest Speed-up", 108: "Guild Battle Speed-up"},
    40: {25: "Pet Awakening", 403: "Stamps", 404: "Stamp Temple"},
    60: {33: "Rebirth"},
}
# The systems whose panels exist: each group lists its own in opened/GROUP.py. The others stay locked at any level.
READS = "opened/*.py"
BUILT = set().union(*(runpy.run_path(str(file))["OPENED"] for file in sorted(Path(__file__).parent.glob(READS))))
NEVER = 9999
# Locked texts that say more than the level. Guild chat, and the exchange's guild tab that it locks, need a guild too,
# which a player past the level may lack; the text keeps to the tab's short lock.
LOCKED_TEXTS = {45: "Join a guild from level 15."}
# What a lock names in place of the system. A new character's first pet fights beside it from the start, so what the
# pets' level opens is their care.
LOCKED_NAMES = {3: "Pet care"}
# These are announced when they open; the rest come with one of them. The wings are the hero page's elf button (51):
# their slot's lock (32) stands on no page.
ANNOUNCED = {6, 3, 19, 38, 10, 4, 22, 9, 12, 16, 8, 24, 11, 50, 52, 51, 23, 48, 85, 43, 401, 403, 33}

WEEK = [(gear.GOLD, 2000), (gear.WHETSTONE, 10), (gear.DIAMOND, 30), (BISCUIT, 5), (SWEEP_TICKET, 3),
        (gear.STARSTONE, 2), (gear.DIAMOND, 100)]
FIRST_WEEK = [(gear.DIAMOND, 100), (BEAR_SHARD, 20), (gear.GOLD, 20000), (gear.WHETSTONE, 50), (BISCUIT, 30),
              (gear.STARSTONE, 10), (gear.DIAMOND, 500)]
MONTH_DAYS, CYCLES = 35, 12

PACKS = [("Pinch", 60, "0.99"), ("Pouch", 300, "4.99"), ("Purse", 680, "9.99"), ("Casket", 1280, "19.99"),
         ("Chest", 3280, "49.99"), ("Hoard", 6480, "99.99")]
# Subscriptions past the packs' counted ids: (id, type, name, price, the diamonds that the first card bought brings,
# which the VIP card's page promises).
SUBSCRIPTIONS = [(10, 2, "VIP", "9.99", 300), (11, 4, "SVIP", "29.99", 0)]


def task(id, kind, icon, name, text, condition, target, panel, award, **fields):
    return {"id": id, "type": kind, "icon": f"Icon_Task_{icon}", "name": name, "task_desc": text,
            "condition_type": condition, "condition_num": target, "ui_layer": panel, "ui_layer_arg": 0, "order": id,
            "award": gear.pairs(*award), "award_desc": "", "item_id": 0, "item_num": 0, "pre_task_id": 0,
            "pre_condition_task_id": 0, "point": 0, **fields}


def tasks():
    for id, (name, _, text, condition, target, level, panel, points) in enumerate(MISSIONS, 1001):
        yield task(id, DAILY, condition, name, text, condition, target, panel, [(gear.GOLD, 1000), (EXP, 100)],
                   level=level, point=points)
    for chain, (name, _, text, condition, targets, panel) in enumerate(ACHIEVEMENTS):
        for step, target in enumerate(targets):
            id = 2001 + 100 * chain + step
            jewel = [(JEWEL_STEPS[step], 1)] if condition == STAGE_PROGRESS and step in JEWEL_STEPS else []
            yield task(id, ACHIEVEMENT, condition, f"{name} {step + 1}", text.format(target), condition, target, panel,
                       [(gear.DIAMOND, 20 * (step + 1)), *jewel], pre_task_id=id - 1 if step else 0)


def opening(level):
    """A rebirth starts the level again, while what the player has earned stays: what opened stays open."""
    return f"({LEVEL}>={level})" if level <= 1 else f"({LEVEL}>={level})|({REBORN}>=1)"


def unlocks():
    for level, systems in SYSTEMS.items():
        for id, name in systems.items():
            locked = LOCKED_TEXTS.get(id, f"{LOCKED_NAMES.get(id, name)}: opens at level {level}.")
            yield {"id": id, "description": name, "condition": opening(level) if id in BUILT else f"({LEVEL}>={NEVER})",
                   "show_unlock": int(id in ANNOUNCED),
                   "locked_text": locked if id in BUILT else f"{name}: not open yet.",
                   "unlocked_text": f"Unlocked: {name}!"}
    yield {"id": 101, "description": "Each skill", "locked_text": "%skill_name% has not been learnt yet.",
           "unlocked_text": "You have learnt %skill_name%!"}
    yield {"id": 102, "description": "Each tower level", "unlocked_text": "Sky tower level %tower_level% is open!",
           "locked_text": "Clear more stages to open level %tower_level%."}


def sign_in_day(id, kind, day, reward):
    return {"id": id, "type": kind, "day": day, "awardid": reward[0], "num": reward[1], "vip_num": 2 * reward[1],
            "description": f"Day {day}"}


def sign_in():
    for index in range(MONTH_DAYS * CYCLES):
        yield sign_in_day(index + 1, 1, index % MONTH_DAYS + 1, WEEK[index % len(WEEK)])
    for day, reward in enumerate(FIRST_WEEK, 1):
        yield sign_in_day(10000 + day, 2, day, reward)


def products():
    for id, (name, diamonds, price) in enumerate(PACKS, 1):
        yield {"id": id, "name": f"{name} of Diamonds", "description": f"{diamonds} diamonds", "num": diamonds,
               "first_time": diamonds, "price": f"${price}", "product_id": f"diamonds_{diamonds}", "extra_info": f"pack{id}"}
    for id, kind, name, price, gift in SUBSCRIPTIONS:
        yield {"id": id, "type": kind, "name": f"{name} card", "description": f"{name} privileges for 30 days",
               "num": 0, "first_time": gift, "price": f"${price}", "product_id": f"{name.lower()}_month",
               "extra_info": f"{name.lower()}_month"}


def generate():
    yield "tables/task_config/progress.json", list(tasks())
    yield "tables/system_unlock_config/progress.json", list(unlocks())
    yield "tables/signin_config/progress.json", list(sign_in())
    yield "tables/iap_product_config/packs.json", list(products())
    yield "ui/icons/tasks.xml", gear.icon_library({f"Icon_Task_{row[3]}": row[1] for row in MISSIONS + ACHIEVEMENTS})
