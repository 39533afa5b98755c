"""The maze: its floors, resets, exploration chests, the kinds of room and what stands in them, and the monsters met there (docs/maze.md)."""

MAZE_KIND = 7
TEMPLATE_ID = 31
MAP = "Map_Maze"
# Merchant, Portal, Chest, Altar and Treasure are the bystanders' monster rows.
MERCHANT, PORTAL, CHEST, ALTAR, TREASURE, GOBLIN = 601, 602, 603, 604, 605, 104

# Each floor is 3 rooms wide and 4 high, entered at the camp in the middle of its south row.
WIDTH, HEIGHT, START, BOSS = 3, 4, 2, 11
FLOORS = [(801, "The Sunken Halls", 1), (802, "The Lantern Crypt", 2)]
# The rooms between the camp and the guardian, in the order in which the server lays them out from the south-west.
ROOM_ORDER = [5, 21, 14, 21, 8, 22, 2, 3, 15, 22]

# Object rows: id, type, model, place, title.
OBJECTS = [
    (1001, 54, MERCHANT, 1, "Camp Healer"), (1002, 55, MERCHANT, 2, "Camp Trader"), (1003, 53, ALTAR, 0, "Blessing Altar"),
    (1010, 2, MERCHANT, 0, "Rival Raider"), (1020, 3, MERCHANT, 0, "Wandering Trader"), (1030, 5, ALTAR, 0, "Dice Altar"),
    (1040, 8, GOBLIN, 0, "Goblin Hoarder"), (1050, 14, CHEST, 0, "Old Chest"), (1051, 15, CHEST, 0, "Gilded Chest"),
    (1060, 20, TREASURE, 3, "Scattered Loot"), (1070, 51, 0, 0, "Lurking Monster"), (1080, 56, 0, 0, "Floor Guardian"),
    (1081, 57, PORTAL, 3, "Stair Down"),
]
ROOMS = {1: [1003, 1001, 1002], 2: [1010], 3: [1020], 5: [1030], 8: [1040], 14: [1050], 15: [1051],
         21: [1070, 1060], 22: [1070, 1060], 24: [1080, 1081]}
ROOM_NAMES = {1: "Camp", 2: "Raider's Den", 3: "Trader's Nook", 5: "Gambling Hall", 8: "Goblin Hoard", 14: "Treasure Room",
              15: "Treasure Room", 21: "Monster Lair", 22: "Monster Den", 24: "Guardian's Hall"}
# How each kind of room shows on the map (content/ui/maze/map_plunder_main.xml).
ROOM_ICONS = {1: "Camp", 2: "Raid", 3: "Shop", 5: "Gamble", 8: "Goblin", 14: "Chest", 15: "Chest", 21: "Monster",
              22: "Monster", 24: "Boss"}
ROOM_WORDS = {1: "A quiet camp: rest, trade and take a blessing.", 2: "Another adventurer's hideout, open to a raid.",
              3: "A trader who sells what the maze needs.", 5: "A gambling hall: try your luck at the dice.",
              8: "A goblin sits on a hoard of its own.", 14: "A chest waits to be opened.",
              15: "A gilded chest waits to be opened.", 21: "Monsters lurk here, guarding their loot.",
              22: "Fiercer monsters hold this den.", 24: "The floor's guardian bars the way down."}

# Bosses the room fights are made of: id, monster, level, name.
FIGHTERS = [(8001, 103, 1, "Lair Boar"), (8002, 101, 1, "Lair Slime"), (8003, 104, 3, "Den Goblin"),
            (8004, 105, 3, "Den Shaman"), (8005, 202, 5, "Guardian of the Halls")]
# Monster rows: id, group, level, boss.
MONSTERS = [(1, "8001,8002", 1, 0), (2, "8003,8004", 3, 0), (3, "8005", 5, 1)]

# Resets of a floor: free ones a day (daily limit 1064), then bought ones (1264) at a price in diamonds up to each
# purchase of the day.
FREE_RESETS, RESET_LIMIT, RESET_PURCHASE = 2, 1064, 1264
RESET_PRICES = {2: 20, 5: 50}
DIAMOND = 2
# The chests earned by opening a floor's rooms: the rooms to open and what each gives.
ROOMS_OPENED, MAZE_ROOM_TASK = 460, 17
CHESTS = [(6, "(1,500)&(2,10)"), (9, "(1,800)&(2,15)"), (12, "(1,1200)&(2,30)")]


def fighter(id, monster, level, name):
    return {"id": id, "monster_id": monster, "stat_id": 0, "name": name, "level": level, "player_level": level,
            "power": 300 + 120 * level, "gold": 40 * level, "exp": 20 * level, "hp_bar_count": 1 + (level >= 5),
            "skills": "", "equip_loot": 0}


def generate():
    yield "tables/stage_config/maze.json", [
        {"id": id, "name": name, "type_enum": MAZE_KIND, "chapter_id": 1, "map": MAP, "map_id": TEMPLATE_ID,
         "level": level, "progress": level, "monster_level": level} for id, name, level in FLOORS]
    yield "databases/StageDatabase/maze.json", [
        {"id": TEMPLATE_ID, "Name": "Maze", "stageType": "Template", "MapName": MAP, "OverwriteMap": True,
         "FogColor": "#1c1a2a", "FogStart": 24, "FogEnd": 60, "AmbientSC": "#8c86b8", "AmbientEC": "#5a5478",
         "AmbientGC": "#3a3450", "OverwriteCharcterLight": True, "CharacterLightColor": "#ffe2b0",
         "CharacterLightIntensity": 0.4, "CharacterLightRange": 20}]
    yield "tables/maze_map_config/maze.json", [
        {"id": id, "width": WIDTH, "height": HEIGHT, "name": name, "description": f"Floor {level} of the maze.",
         "chapter": 1, "pvp": 1, "start_point": START, "boss_point": BOSS, "level": level,
         "loot_display": "(20001,1)"} for id, name, level in FLOORS]
    yield "tables/maze_room_refresh_config/maze.json", [
        {"id": 100 * number + i, "maze_map": id, "room_type": kind, "room_count": "1"}
        for number, (id, _, _) in enumerate(FLOORS, 1) for i, kind in enumerate(ROOM_ORDER, 1)]
    yield "tables/maze_room_config/maze.json", [
        {"id": kind, "name": ROOM_NAMES[kind], "description": ROOM_WORDS[kind], "need_roll": 0,
         "icon": f"UI_Icon_Maze{ROOM_ICONS[kind]}",
         "object_ids": ",".join(map(str, ids)), "style_roll": "1,2,3,4,5"} for kind, ids in ROOMS.items()]
    yield "tables/maze_object_config/maze.json", [
        {"id": id, "type": kind, "chapter": 0, "model": model, "pos_id_roll": str(place), "title": title,
         "description": title} for id, kind, model, place, title in OBJECTS]
    yield "tables/maze_monster_config/maze.json", [
        {"id": id, "chapter": 1, "monster_group": group, "monster_level": level, "power": 400 * level, "is_boss": boss,
         "name": f"Maze monsters {id}"} for id, group, level, boss in MONSTERS]
    yield "tables/boss_config/maze.json", [fighter(*row) for row in FIGHTERS]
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
