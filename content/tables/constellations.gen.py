"""Constellations: twelve lit star by star for stardust, each with its trial, its set bonus and its award task."""
import gear

STARDUST = 332001
CONSTELLATION_TASK, CONSTELLATION_PROGRESS, LEVEL = 19, 466, 113
FIRST_TASK = 19000
NAMES = ["The Lantern", "The Stag", "The Anvil", "The Serpent", "The Crown", "The Harp", "The Wolf", "The Ship",
         "The Owl", "The Tower", "The Phoenix", "The Dragon"]
# What each star raises, in turn, for the warrior, the mage and the assassin.
STAR_STATS = [(gear.HEALTH, gear.HEALTH, gear.HEALTH), (gear.ATTACK, gear.SPELL, gear.ATTACK),
              (gear.ARMOUR, gear.ARMOUR, gear.ARMOUR), (gear.WARD, gear.WARD, gear.WARD)]
STAT_SIZE = {gear.HEALTH: 60, gear.ATTACK: 8, gear.SPELL: 8, gear.ARMOUR: 6, gear.WARD: 6}


def total_stars(number):
    return 5 + (number - 1) // 3


def level_needed(number):
    return 25 + 3 * (number - 1)


def constellation(number):
    return {"id": number, "name": NAMES[number - 1], "condition": f"({LEVEL}>={level_needed(number)})",
            "award": gear.pairs((gear.DIAMOND, 20 * number), (STARDUST, 5 * number)),
            "attrib": gear.pairs((gear.HEALTH, 200 * number), (gear.ATTACK, 20 * number)),
            "total_star": total_stars(number)}


def star(number, star_id):
    stats = STAR_STATS[(star_id - 1) % len(STAR_STATS)]
    bonus = [gear.pairs((stat, STAT_SIZE[stat] * number)) for stat in stats]
    # Keyed constellation x 100 + star: the stat bonus of the whole track is summed in key order.
    return {"id": number * 100 + star_id, "constellation_id": number, "star_id": star_id, "attrib_zs": bonus[0],
            "attrib_fs": bonus[1], "attrib_ck": bonus[2], "cost": gear.pairs((STARDUST, number + star_id))}


def task(number):
    return {"id": FIRST_TASK + number, "type": CONSTELLATION_TASK, "icon": "", "name": f"{NAMES[number - 1]} Shines",
            "task_desc": f"Light every star of {NAMES[number - 1]}.", "level": 1,
            "condition_type": CONSTELLATION_PROGRESS, "condition_num": number, "condition": "",
            "award": constellation(number)["award"], "award_desc": "", "item_id": 0, "item_num": 0, "pre_task_id": 0,
            "pre_condition_task_id": 0, "point": 0, "order": number, "ui_layer": 0, "ui_layer_arg": 0}


def generate():
    numbers = range(1, len(NAMES) + 1)
    yield "tables/constellation_config/constellations.json", [constellation(number) for number in numbers]
    yield "tables/constellation_star_config/constellations.json", [
        star(number, star_id) for number in numbers for star_id in range(1, total_stars(number) + 1)]
    yield "tables/task_config/constellations.json", [task(number) for number in numbers]
    yield "tables/item_config/constellations.json", [
        gear.item(STARDUST, "Stardust", f"Icon_Item_{STARDUST}", gear.MATERIAL, 3, "Lights a constellation's star.",
                  diamond_cost=5)]
    yield "ui/icons/constellations.xml", gear.icon_library({f"Icon_Item_{STARDUST}": "✨"})
