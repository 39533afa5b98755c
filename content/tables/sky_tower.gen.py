"""The sky tower: four floors of five layers, each layer one boss fight; the first visit teaches the skill button."""
import gear
import roster
from challenges import boss, stage

SKY_TOWER_KIND = 2
SKY_TOWER_TASK = 21
# The layers cleared on floor N are condition 120 + N.
FLOOR_PROGRESS = 120
FLOORS = 4
LAYERS = 5
STAGES = FLOORS * LAYERS
# The campaign progress each floor needs: the first opens after the first campaign fight.
FLOOR_UNLOCKS = [0, 10, 20, 30]
GUIDE_GROUP = 22
# The lesson of the tower's map, from the town to the first layer's fight, which the fight's own lesson then takes up.
MAP_GUIDE_GROUP = 7
# The level at which the tower opens (system 12 in progress.gen.py).
TOWER_LEVEL = 14
# The town's label of the tower, by its number among the town's buildings.
TOWER_BUILDING = 3


def floor_id(number):
    return 400000 + number


def floor_level(number):
    return 2 + 3 * number


def floor_and_layer(number):
    return (number - 1) // LAYERS + 1, (number - 1) % LAYERS + 1


def floors():
    for number in range(1, STAGES + 1):
        floor, layer = floor_and_layer(number)
        yield stage(floor_id(number), f"Sky Tower {floor}-{layer}", SKY_TOWER_KIND, "Volcano", 2, floor_level(number),
                    floor_id(number), progress=number)


def layers():
    """Layers 1, 3 and 5 of each floor grant lasting attack; layer 5 also gives a sweep ticket."""
    for number in range(1, STAGES + 1):
        floor, layer = floor_and_layer(number)
        loot = [(gear.STARSTONE, floor + layer), (gear.GOLD, 400 * number)] + ([(390001, 1)] if layer == LAYERS else [])
        desc = {1: f"Attack +{5 * floor}", 3: f"Attack +{5 * floor}", 5: f"Attack +{10 * floor}"}.get(layer, "")
        yield {"id": floor_id(number), "tower_level": floor, "sub_level": layer, "difficult": floor,
               "unlock_stage": FLOOR_UNLOCKS[floor - 1], "loot": gear.pairs(*loot), "task_id": task_id(number),
               "desc": desc}


def task_id(number):
    return 21000 + number


def tasks():
    """Each layer's box: claimed once the layer is cleared."""
    for number in range(1, STAGES + 1):
        floor, layer = floor_and_layer(number)
        yield {"id": task_id(number), "type": SKY_TOWER_TASK, "icon": "", "name": f"Tower {floor}-{layer}",
               "task_desc": f"Clear layer {layer} of floor {floor} of the sky tower.", "level": 1,
               "condition_type": FLOOR_PROGRESS + floor, "condition_num": layer, "condition": "",
               "award": gear.pairs((gear.DIAMOND, 5 * floor), (gear.WHETSTONE, 2 * layer)), "award_desc": "",
               "item_id": 0, "item_num": 0, "pre_task_id": 0, "pre_condition_task_id": 0, "point": 0, "order": number,
               "ui_layer": 0, "ui_layer_arg": 0}


def bosses():
    for number in range(1, STAGES + 1):
        creature = roster.BOSSES[(number - 1) % len(roster.BOSSES)]
        loot = [(gear.STARSTONE, 1 + number // 5), (gear.DIAMOND, 10 * (1 + number // 10))]
        yield boss(floor_id(number), creature.id, floor_level(number), strength=1.2, loot=loot)


# The lesson of the first visit: the boss's cast bar, then a skill button.
GUIDE = [
    {"id": 2201, "group": GUIDE_GROUP, "index": 1, "content_style": "1", "content_confirm": 1, "content_button": "Got it",
     "content": "The tower's guardian is gathering power. Watch its cast bar: a skill can break the blow before it lands."},
    {"id": 2202, "group": GUIDE_GROUP, "index": 2, "content_style": "0", "content_confirm": 0, "hand_positon": 8,
     "content": "Tap a skill now!"},
]

# Each step's button reports it; only the last records the group, and a skip records it at the step skipped.
MAP_GUIDE = [
    {"id": 1071, "group": MAP_GUIDE_GROUP, "index": 1, "condition": f"(113>={TOWER_LEVEL})", "panel_limit": "0",
     "panel_type": "CommonBottom", "panel_button": "Btn_Major", "content_confirm": 0, "hand_positon": 6,
     "complete": 0, "content_position": "0;260", "content_style": "1",
     "content": "The Sky Tower is open!\nTap to find it in town."},
    {"id": 1072, "group": MAP_GUIDE_GROUP, "index": 2, "panel_type": "MainTown", "panel_button": str(TOWER_BUILDING),
     "content_confirm": 0, "hand_positon": 8, "complete": 0, "content_position": "0;330", "content_style": "1",
     "content": "There it stands. Tap the tower to go in."},
    {"id": 1073, "group": MAP_GUIDE_GROUP, "index": 3, "panel_type": "ItemTowerFloor", "panel_button": "Btn_Check",
     "content_confirm": 0, "hand_positon": 8, "complete": 0, "content_position": "0;-575", "content_style": "1",
     "content": "Each floor holds five guardians,\nand each beaten one grants lasting\npower. Start at the bottom."},
    {"id": 1074, "group": MAP_GUIDE_GROUP, "index": 4, "panel_type": "TowerMain", "panel_button": "Btn_Enter",
     "content_confirm": 0, "hand_positon": 8, "complete": 0, "content_position": "0;465", "content_style": "1",
     "content": "These are the floor's spoils. Step inside!"},
    {"id": 1075, "group": MAP_GUIDE_GROUP, "index": 5, "panel_type": "ItemTowerStageDetail",
     "panel_button": "Btn_Challenge", "content_confirm": 0, "hand_positon": 8, "complete": 1,
     "content_position": "0;-587", "content_style": "1",
     "content": "Beat a guardian to climb to the next. Challenge the first!"},
]


def generate():
    yield "tables/stage_config/sky_tower.json", list(floors())
    yield "tables/boss_config/sky_tower.json", list(bosses())
    yield "tables/sky_tower_config/sky_tower.json", list(layers())
    yield "tables/task_config/sky_tower.json", list(tasks())
    yield "tables/guide_config/sky_tower.json", GUIDE + MAP_GUIDE
