"""The maze: its floors, resets, exploration chests, keys, potions, buffs, quiz, shops, the kinds of room and what stands in them, and the monsters met there (docs/maze.md)."""

import gear
from buffs import attack, buff, buff_files, debuff, defence, stat

MAZE_KIND = 7
TEMPLATE_ID = 31
MAP = "Map_Maze"
# Merchant, Portal, Chest, Altar and Treasure are the bystanders' monster rows.
MERCHANT, PORTAL, CHEST, ALTAR, TREASURE, GOBLIN = 601, 602, 603, 604, 605, 104

# Each floor is 3 rooms wide and 4 high, entered at the camp in the middle of its south row.
WIDTH, HEIGHT, START, BOSS = 3, 4, 2, 11
FLOORS = [(801, "The Sunken Halls", 1), (802, "The Lantern Crypt", 2)]
# What the floor choice says each floor can yield: item ids.
LOOT_SHOWN = {801: "1,310001", 802: "1,310001,310002,2"}
# The rooms between the camp and the guardian, in the order in which the server lays them out from the south-west.
ROOM_ORDER = {801: [5, 21, 14, 21, 8, 3, 2, 22, 20, 22], 802: [7, 21, 11, 6, 22, 12, 2, 3, 13, 19]}

# Object rows: id, type, model, place, title. The panels of the gambles, the goblin, the camp's help and the altar show
# the title under a heading of their own, so it says more than that heading does.
OBJECTS = [
    (1001, 54, MERCHANT, 1, "The camp healer knows the maze well. What would you hear?"),
    (1002, 55, MERCHANT, 2, "Camp Trader"), (1003, 53, ALTAR, 0, "The altar offers a blessing for your run."),
    (1010, 2, MERCHANT, 0, "Rival Raider"), (1020, 3, MERCHANT, 0, "Wandering Trader"),
    (1030, 5, ALTAR, 0, "The Hooded Gambler"),
    (1040, 8, GOBLIN, 0, "A goblin guards a heap of stolen coins and eyes you warily."),
    (1050, 14, CHEST, 0, "Old Chest"), (1051, 15, CHEST, 0, "Gilded Chest"),
    (1060, 20, TREASURE, 3, "Scattered Loot"), (1070, 51, 0, 0, "Lurking Monster"), (1080, 56, 0, 0, "Floor Guardian"),
    (1081, 57, PORTAL, 3, "Stair Down"), (1031, 6, ALTAR, 0, "The House's Dice"),
    (1032, 7, ALTAR, 0, "A stone face asks three riddles. Answer them well to be rewarded."),
    (1052, 11, CHEST, 0, "Bronze Chest"), (1053, 12, CHEST, 0, "Silver Chest"), (1054, 13, CHEST, 0, "Gold Chest"),
    (1055, 19, CHEST, 0, "Sealed Reliquary"),
]
# What a room's object panel says: its description, its words once opened, and its button. The gold chest's and the
# reliquary's panels say beneath how many keys they need, so their descriptions don't.
OBJECT_WORDS = {
    5: ("A hooded gambler shuffles his hands: stone, scissors or cloth?", "", "Play"),
    6: ("Two dice rattle in a cup. The higher throw takes the stake.", "", "Throw"),
    7: ("A stone face asks three riddles. Answer them well to be rewarded.", "", "Answer"),
    8: ("A goblin guards a heap of stolen coins and eyes you warily.", "", "Approach"),
    11: ("A bronze chest, locked tight. A bronze key opens it.", "", "Open"),
    12: ("A silver chest, locked tight. A silver key opens it.", "", "Open"),
    13: ("A gold chest, locked tight and heavier than the rest.", "", "Open"),
    14: ("An old chest, its lid ajar.", "Inside the old chest you find:", "Take"),
    15: ("A gilded chest, its lid ajar.", "Inside the gilded chest you find:", "Take"),
    19: ("A reliquary sealed by the maze's keepers, rich and well locked.", "", "Open"),
    53: ("The altar offers a blessing for your run.", "", "Take"),
}
# A monster room's loot is won with the fight; the scattered loot lies in a room of its own, taken at a touch.
ROOMS = {1: [1003, 1001, 1002], 2: [1010], 3: [1020], 5: [1030], 8: [1040], 14: [1050], 15: [1051], 20: [1060],
         21: [1070], 22: [1070], 24: [1080, 1081], 6: [1031], 7: [1032], 11: [1052], 12: [1053],
         13: [1054], 19: [1055]}
ROOM_NAMES = {1: "Camp", 2: "Raider's Den", 3: "Trader's Nook", 5: "Gambling Hall", 8: "Goblin Hoard", 14: "Treasure Room",
              15: "Treasure Room", 20: "Scattered Loot", 21: "Monster Lair", 22: "Monster Den", 24: "Guardian's Hall",
              6: "Dice Hall", 7: "Riddle Hall", 11: "Bronze Vault", 12: "Silver Vault", 13: "Gold Vault", 19: "Reliquary"}
# How each kind of room shows on the map (content/ui/maze/map_plunder_main.xml).
ROOM_ICONS = {1: "Camp", 2: "Raid", 3: "Shop", 5: "Gamble", 8: "Goblin", 14: "Chest", 15: "Chest", 20: "Loot",
              21: "Monster", 22: "Monster", 24: "Boss", 6: "Gamble", 7: "Gamble", 11: "Chest", 12: "Chest", 13: "Chest", 19: "Chest"}
# A locked chest, and its room on the map, is drawn as its opening shows it: bronze, silver and gold each look their own.
LOCKED_CHEST_ICONS = {11: "UI_Icon_Plunder_gift_01", 12: "UI_Icon_Plunder_gift_02", 13: "UI_Icon_Plunder_gift_03",
                      19: "UI_Icon_Plunder_gift_04"}
ROOM_WORDS = {1: "A quiet camp: rest, trade and take a blessing.", 2: "Another adventurer's hideout, open to a raid.",
              3: "A trader who sells what the maze needs.", 5: "A gambling hall: try your luck at the dice.",
              8: "A goblin sits on a hoard of its own.", 14: "A chest waits to be opened.",
              15: "A gilded chest waits to be opened.", 20: "Loot lies scattered on the floor, free for the taking.",
              21: "Monsters lurk here, guarding their loot.",
              22: "Fiercer monsters hold this den.", 24: "The floor's guardian bars the way down.",
              6: "A dice table: throw higher than the house.", 7: "A riddle stone: three questions, three prizes.",
              11: "A locked bronze chest.", 12: "A locked silver chest.", 13: "A locked gold chest.",
              19: "A sealed reliquary, rich and well locked."}

# Bosses the room fights are made of: id, monster, level, name. The monster room's cells name the monster, and its
# held detail the boss, so the two names are one.
FIGHTERS = [(8001, 103, 1, "Wild Boar"), (8002, 101, 1, "Slime"), (8003, 104, 3, "Goblin"),
            (8004, 105, 3, "Goblin Shaman"), (8005, 202, 5, "Goblin King")]
# Monster rows: id, group, level, boss.
MONSTERS = [(1, "8001,8002", 1, 0), (2, "8003,8004", 3, 0), (3, "8005", 5, 1)]

# The riddles answered all at once, for VIP players of this level.
FAST_ANSWER, IS_VIP, FAST_ANSWER_VIP = 80, 110, 3

# Resets of a floor: free ones a day (daily limit 1064), then bought ones (1264) at a price in diamonds up to each
# purchase of the day.
FREE_RESETS, RESET_LIMIT, RESET_PURCHASE = 2, 1064, 1264
RESET_PRICES = {2: 20, 5: 50}
DIAMOND = 2
POTION = 7
MAZE_MARKET = 2
# The chests earned by opening a floor's rooms: the rooms to open and what each gives.
ROOMS_OPENED, MAZE_ROOM_TASK = 460, 17
CHESTS = [(6, "(1,500)&(2,10)"), (9, "(1,800)&(2,15)"), (12, "(1,1200)&(2,30)")]

# Keys of the locked chests, bought for diamonds; the chests' loot rows name the key and how many open them.
KEYS = [(380101, "Bronze Key", "🗝", 2, 10), (380102, "Silver Key", "🔑", 3, 20), (380103, "Gold Key", "🔐", 4, 40)]
# Loot rows: id, the kind of chest it stands for, its cost and its loot.
LOOT = [(9011, 11, "(380101,1)", "(1,800)&(310001,3)"), (9012, 12, "(380102,1)", "(1,1500)&(310002,1)"),
        (9013, 13, "(380103,2)", "(2,40)&(310002,2)"), (9019, 19, "(380103,3)", "(2,80)&(320002,2)"),
        (9014, 14, "", "(1,150)&(310001,2)"), (9015, 15, "", "(1,300)&(310001,3)")]
# Potions for a room fight (buff type 7, a maze battle's) with their buffs.
POTIONS = [(380201, 961, "Draught of Fury", "🧪", "Attack +30% for a maze fight.", attack(0.3)),
           (380202, 962, "Ironbark Tonic", "🍶", "Armour and magic defence +40% for a maze fight.", defence(0.4))]
# Trap potions (buff type 4, a maze trap's), laid in the player's maze against raiders. Each potion's id is its buff's
# too: the maze keeps the laid one by that id, which the defence shows as a buff and the potion panel picks as an item.
TRAPS = [(380211, "Thorn Snare", "🪤", "Raiders of the maze where it is laid fight with attack -15%.", attack(-0.15)),
         (380212, "Mire Trap", "🕸️", "Raiders of the maze where it is laid fight with armour and magic defence -20%.",
          defence(-0.2))]
# The blessings of the buff camp and the buff shop, which last half an hour.
MAZE_BUFFS = [(951, "Hunter's Focus", "🏹", "Attack +10% while you explore.", attack(0.1)),
              (952, "Stoneskin", "🪨", "Armour and magic defence +15% while you explore.", defence(0.15)),
              (953, "Swift Step", "💨", "Attack speed +10% while you explore.", stat("AttackSpeed", 0.1)),
              (954, "Keen Eye", "👁", "Critical rate +8% while you explore.", stat("CriticalRate", 0.08, "TotalAdd"))]
BUFF_SECONDS = 1800
# The quiz's riddles by difficulty: question, answers, the right one (the same place for each difficulty).
QUESTIONS = [
    (1, "What do the maze's camps offer a weary explorer?", ["Rest and trade", "Only monsters", "A way out", ""], 1),
    (1, "How many rooms does a step open?", ["One", "None", "Three", "All of them"], 1),
    (2, "Which key opens a gold chest?", ["A bronze key", "A silver key", "Two gold keys", "No key at all"], 3),
    (2, "What lies at the far end of every floor?", ["The camp", "A shop", "The guardian's hall", ""], 3),
    (3, "Which blessing hardens your skin?", ["Hunter's Focus", "Stoneskin", "Swift Step", "Keen Eye"], 2),
    (3, "What does a Seer's Lantern reveal?", ["The guardian's weakness", "Hidden rivals' dens", "Gold",
                                              "Nothing"], 2),
]
# The maze's shops: (type, cost, award). 1 the camp's wares, 2 its keys, 3 the buff shop, 4 its potions, all in
# stars, as each tab shows the currency of its first good; 5 the map's Seer's Lantern, offered only there and for
# diamonds, as the map's price shows.
MAZE_STAR = 8
SHOP = [
    (1, "(8,5)", "(310001,5)"), (1, "(8,10)", "(310002,1)"), (1, "(8,20)", "(380211,1)"),
    (2, "(8,8)", "(380101,1)"), (2, "(8,15)", "(380102,1)"), (2, "(8,30)", "(380103,1)"),
    (3, "(8,20)", "(951,1)"), (3, "(8,20)", "(952,1)"), (3, "(8,25)", "(953,1)"), (3, "(8,25)", "(954,1)"),
    (4, "(8,10)", "(380201,1)"), (4, "(8,10)", "(380202,1)"),
    (5, "(2,30)", "(380001,1)"),
]
# The camp shop's tabs and the room shop's market (a type-2 market).
SHOP_TABS = {1: "Wares", 2: "Keys", 4: "Potions"}
MARKET_GOODS = [(390001, 2, 20), (310002, 1, 30), (380101, 1, 15), (380201, 1, 25)]
# The season's awards by the stars that a season ends with.
SEASON = [(1, "⭐", "Top 1 explorer", "(2,500)&(8,200)"), (2, "⭐", "Top 2 to 3", "(2,300)&(8,120)"),
          (3, "⭐", "Top 4 to 10", "(2,200)&(8,80)"), (4, "⭐", "Top 11 to 50", "(2,100)&(8,50)"),
          (5, "⭐", "Top 51 to 200", "(2,50)&(8,30)"), (6, "⭐", "Everyone with a star", "(1,5000)&(8,10)")]


def fighter(id, monster, level, name):
    return {"id": id, "monster_id": monster, "stat_id": 0, "name": name, "level": level, "player_level": level,
            "power": 300 + 120 * level, "gold": 40 * level, "exp": 20 * level, "hp_bar_count": 1 + (level >= 5),
            "skills": "", "equip_loot": 0}


def generate():
    # No campaign progress (which is 1 unless given): the campaign's stages are looked up by theirs, and a floor's id
    # sorts before them.
    yield "tables/stage_config/maze.json", [
        {"id": id, "name": name, "type_enum": MAZE_KIND, "chapter_id": 1, "map": MAP, "map_id": TEMPLATE_ID,
         "level": level, "progress": 0, "monster_level": level} for id, name, level in FLOORS]
    yield "databases/StageDatabase/maze.json", [
        {"id": TEMPLATE_ID, "Name": "Maze", "stageType": "Template", "MapName": MAP, "OverwriteMap": True,
         "FogColor": "#1c1a2a", "FogStart": 24, "FogEnd": 60, "AmbientSC": "#8c86b8", "AmbientEC": "#5a5478",
         "AmbientGC": "#3a3450", "OverwriteCharcterLight": True, "CharacterLightColor": "#ffe2b0",
         "CharacterLightIntensity": 0.4, "CharacterLightRange": 20}]
    yield "tables/maze_map_config/maze.json", [
        {"id": id, "width": WIDTH, "height": HEIGHT, "name": name, "description": f"Floor {level} of the maze.",
         "chapter": 1, "pvp": 1, "start_point": START, "boss_point": BOSS, "level": level,
         "loot_display": LOOT_SHOWN[id]} for id, name, level in FLOORS]
    yield "tables/maze_room_refresh_config/maze.json", [
        {"id": 100 * number + i, "maze_map": id, "room_type": kind, "room_count": "1"}
        for number, (id, _, _) in enumerate(FLOORS, 1) for i, kind in enumerate(ROOM_ORDER[id], 1)]
    yield "tables/maze_room_config/maze.json", [
        {"id": kind, "name": ROOM_NAMES[kind], "description": ROOM_WORDS[kind], "need_roll": 0,
         "icon": LOCKED_CHEST_ICONS.get(kind, f"UI_Icon_Maze{ROOM_ICONS[kind]}"),
         "object_ids": ",".join(map(str, ids)), "style_roll": "1,2,3,4,5"} for kind, ids in ROOMS.items()]
    yield "tables/maze_object_config/maze.json", [
        {"id": id, "type": kind, "chapter": 0, "model": model, "pos_id_roll": str(place), "title": title,
         "description": OBJECT_WORDS.get(kind, (title,))[0], "msg_opened": OBJECT_WORDS.get(kind, ("", ""))[1],
         "msg_button": OBJECT_WORDS.get(kind, ("", "", ""))[2], "icon": LOCKED_CHEST_ICONS.get(kind, f"UI_Icon_Maze{ROOM_ICONS.get(kind, 'Camp')}")}
        for id, kind, model, place, title in OBJECTS]
    yield "tables/maze_monster_config/maze.json", [
        {"id": id, "chapter": 1, "monster_group": group, "monster_level": level, "power": 400 * level, "is_boss": boss,
         "name": f"Maze monsters {id}"} for id, group, level, boss in MONSTERS]
    yield "tables/boss_config/maze.json", [fighter(*row) for row in FIGHTERS]
    yield "tables/item_config/maze.json", [
        gear.item(id, name, f"Icon_Item_{id}", gear.OTHER, rare, "Opens a locked chest of the maze.",
                  diamond_cost=price) for id, name, _, rare, price in KEYS] + [
        gear.item(id, name, f"Icon_Item_{id}", POTION, 3, text, diamond_cost=15) for id, _, name, _, text, _ in POTIONS] + [
        gear.item(id, name, f"Icon_Item_{id}", POTION, 3, text, diamond_cost=20) for id, name, _, text, _ in TRAPS] + [
        # A blessing sold in the buff shop is shown as an item of its own id.
        gear.item(id, name, f"Icon_Buff_{id}", gear.OTHER, 3, text) for id, name, _, text, _ in MAZE_BUFFS]
    yield "ui/icons/maze_items.xml", gear.icon_library(
        {**{f"Icon_Item_{id}": glyph for id, _, glyph, _, _ in KEYS},
         **{f"Icon_Item_{id}": glyph for id, _, _, glyph, _, _ in POTIONS},
         **{f"Icon_Item_{id}": glyph for id, _, glyph, _, _ in TRAPS}})
    yield "tables/potion_config/maze.json", [
        {"id": id, "potion_type": 1, "effect": "", "level": 1, "buff_id": buff_id, "limit_time": 0, "use_now": 0}
        for id, buff_id, _, _, _, _ in POTIONS] + [
        {"id": id, "potion_type": 1, "effect": "", "level": 1, "buff_id": id, "limit_time": 0, "use_now": 0}
        for id, _, _, _, _ in TRAPS]
    yield from buff_files("maze", [
        buff(id, name, glyph, BUFF_SECONDS, text, effects, source="MazeBuff") for id, name, glyph, text, effects
        in MAZE_BUFFS] + [buff(buff_id, name, glyph, 0, text, effects, source="MazeBattle")
                          for _, buff_id, name, glyph, text, effects in POTIONS] + [
        debuff(id, name, glyph, 0, text, effects, source="MazeTrapBuff") for id, name, glyph, text, effects in TRAPS])
    yield "tables/maze_loot_config/maze.json", [
        {"id": id, "chapter": 1, "loot_type": kind, "cost": cost, "loot": loot} for id, kind, cost, loot in LOOT]
    yield "tables/maze_question_config/maze.json", [
        {"id": n, "title": "Riddle", "question": question, "difficult": level, **{f"answer{i}": answer for i, answer
                                                                                   in enumerate(answers, 1)},
         "correct": correct} for n, (level, question, answers, correct) in enumerate(QUESTIONS, 1)]
    yield "tables/maze_shop_config/maze.json", [
        {"id": n, "type": kind, "slot": n, "condition": "", "cost": cost, "award": award, "batch": 1}
        for n, (kind, cost, award) in enumerate(SHOP, 1)]
    yield "tables/market_config/maze.json", [
        {"id": 9200 + n, "market_type": MAZE_MARKET, "item_id": item, "num": num, "type": 1, "weight": 1,
         "diamond": price} for n, (item, num, price) in enumerate(MARKET_GOODS, 1)]
    yield "tables/star_season_award_config/maze.json", [
        {"id": id, "icon": f"UI_Icon_MazeSeason{id}", "description": text, "condition": "", "award": award}
        for id, _, text, award in SEASON]
    yield "ui/icons/maze_season.xml", gear.icon_library({f"UI_Icon_MazeSeason{id}": glyph for id, glyph, _, _ in SEASON})
    yield "tables/system_unlock_config/maze.json", [
        {"id": FAST_ANSWER, "description": "Answer All", "condition": f"({IS_VIP}>={FAST_ANSWER_VIP})",
         "show_unlock": 0, "locked_text": f"Answering all at once opens at VIP {FAST_ANSWER_VIP}.",
         "unlocked_text": "You may answer the riddles all at once."}]
    yield "tables/dailyrefresh_config/maze.json", [
        {"id": RESET_LIMIT * 100, "module": RESET_LIMIT, "is_vip": 0, "num": FREE_RESETS}]
    yield "tables/dailycost_config/maze.json", [
        {"id": RESET_PURCHASE * 100 + n, "module": RESET_PURCHASE, "times": times, "cost": f"{DIAMOND}*{price}",
         "award": "0"} for n, (times, price) in enumerate(RESET_PRICES.items())]
    yield "tables/task_config/maze.json", [
        {"id": 17000 + n, "type": MAZE_ROOM_TASK, "icon": "", "name": f"Explorer's Chest {n}", "chapter": 1,
         "task_desc": f"Open {rooms} rooms of a floor.", "level": 1, "condition_type": ROOMS_OPENED,
         "condition_num": rooms, "condition": "", "award": award, "award_desc": "", "item_id": 0, "item_num": 0,
         "pre_task_id": 0, "pre_condition_task_id": 0, "point": 0, "order": n, "ui_layer": 0, "ui_layer_arg": 0}
        for n, (rooms, award) in enumerate(CHESTS, 1)]
