"""The day's activity-point chests, which the daily missions' points open, and the gifts of the first week."""
import gear

DAILY, TASK_POINT_COUNT, MISSIONS_PANEL = 1, 1113, 23
SIGN_IN_ONCE, CREATE_DAYS = 4, 2209
BISCUIT, SWEEP_TICKET, BEAR_SHARD, PHOENIX_SHARD = 600001, 390001, 500302, 500306
# A gift for each day of a character's first week; the last is a pet's shards.
FIRST_WEEK = [(gear.DIAMOND, 100), (BEAR_SHARD, 20), (gear.GOLD, 20000), (gear.WHETSTONE, 50), (BISCUIT, 30),
              (gear.STARSTONE, 10), (PHOENIX_SHARD, 30)]
# The points each asks for, and what it holds.
CHESTS = [
    (25, [(gear.GOLD, 5000)]),
    (50, [(gear.GOLD, 10000), (gear.WHETSTONE, 5)]),
    (75, [(gear.DIAMOND, 30), (gear.WHETSTONE, 10)]),
    (100, [(gear.DIAMOND, 60), (gear.STARSTONE, 2)]),
]


def chests():
    for n, (points, award) in enumerate(CHESTS, 1):
        yield {"id": 1500 + n, "type": DAILY, "icon": "Icon_Item_1", "name": f"{points} Activity Points",
               "task_desc": f"Gather {points} activity points today.", "condition_type": TASK_POINT_COUNT,
               "condition_num": points, "ui_layer": MISSIONS_PANEL, "ui_layer_arg": 0, "order": 1500 + n,
               "award": gear.pairs(*award), "award_desc": "", "item_id": 0, "item_num": 0, "pre_task_id": 0,
               "pre_condition_task_id": 0, "point": 0, "level": 1}


def first_week():
    for day, reward in enumerate(FIRST_WEEK, 1):
        yield {"id": 4000 + day, "type": SIGN_IN_ONCE, "icon": "Icon_Item_1", "name": f"Day {day} Gift",
               "task_desc": f"Play on {day} days.", "condition_type": CREATE_DAYS, "condition_num": day,
               "ui_layer": 0, "ui_layer_arg": 0, "order": 4000 + day, "award": gear.pairs(reward), "award_desc": "",
               "item_id": 0, "item_num": 0, "pre_task_id": 0, "pre_condition_task_id": 0, "point": 0, "level": 1}


def generate():
    yield "tables/task_config/activity.json", list(chests()) + list(first_week())
