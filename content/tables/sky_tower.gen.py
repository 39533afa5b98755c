"""The sky tower: a floor is one boss fight, and the first visit teaches the skill button."""
import gear
import roster
from challenges import boss, stage

SKY_TOWER_KIND = 2
FLOORS = 20
GUIDE_GROUP = 22


def floor_id(number):
    return 400000 + number


def floor_level(number):
    return 2 + 3 * number


def floors():
    for number in range(1, FLOORS + 1):
        yield stage(floor_id(number), f"Sky Tower, Floor {number}", SKY_TOWER_KIND, "Volcano", 2, floor_level(number),
                    floor_id(number), progress=number)


def bosses():
    for number in range(1, FLOORS + 1):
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


def generate():
    yield "tables/stage_config/sky_tower.json", list(floors())
    yield "tables/boss_config/sky_tower.json", list(bosses())
    yield "tables/guide_config/sky_tower.json", GUIDE
