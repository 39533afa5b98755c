"""Stamps: six parts, their levels and sale value, three sets with grades, the temple's altars and its quests."""
import gear

SEAL_DUST = 330001
STAMP = 12  # The item_type of a stamp.
STAMP_TEMPLE_TASK = 23
TEMPLE_PROGRESS = 324
GOLD_DRAW, DIAMOND_DRAW = 1279, 1280

# By part: its name, its glyph and the stat its stamps give, with the amount a level of rarity 1 adds.
PARTS = {1: ("Brow", "👁", gear.HEALTH, 40), 2: ("Heart", "❤", gear.ATTACK, 6), 3: ("Hand", "✋", gear.CRITICAL, 4),
         4: ("Waist", "🎗", gear.ARMOUR, 5), 5: ("Foot", "🦶", gear.DODGE, 4), 6: ("Spirit", "🔮", gear.SPELL, 6)}
# The sets: a name, a rarity, the parts its stamps fit and the stats of its bonus at grade 1.
TIERS = {1: ("Ember", 3, (1, 2, 3, 4), ((gear.ATTACK, 20), (gear.HEALTH, 150))),
         2: ("Tide", 4, (3, 4, 5, 6), ((gear.ARMOUR, 25), (gear.WARD, 25))),
         3: ("Gale", 5, (1, 2, 5, 6), ((gear.DODGE, 20), (gear.CRITICAL, 20)))}
# Stamps of no set, by rarity.
PLAIN = {1: "Worn", 2: "Carved"}
LEVELS = 5
# Draws are refused once the player holds this many stamps, worn ones included.
BAG = 30
# By grade from 2: its price in gold and dust, the copies it takes and the stamp level it needs.
GRADES = {2: (5000, 20, 1, 2), 3: (15000, 50, 1, 3), 4: (40000, 100, 2, 5)}

# The altars, from the foot: a name, the chance that a draw climbs to the next, and the rarities they give, weighed.
ALTARS = [("Foot of the Stair", 0.5, {1: 6, 2: 3, 3: 1}), ("First Landing", 0.45, {2: 6, 3: 3, 4: 1}),
          ("Cloister", 0.4, {2: 3, 3: 6, 4: 1}), ("Bell Tower", 0.35, {3: 5, 4: 4, 5: 1}),
          ("High Nave", 0.3, {3: 2, 4: 6, 5: 2}), ("Summit Shrine", 0, {4: 4, 5: 6})]
# A day's draws: up to each purchase, its price. Gold draws have no limit.
PRICES = {GOLD_DRAW: (gear.GOLD, {-1: 2000}), DIAMOND_DRAW: (gear.DIAMOND, {10: 20, 30: 30})}
# The temple's quests: draws made, and their reward.
QUESTS = [(10, ((gear.DIAMOND, 30), (SEAL_DUST, 20))), (30, ((gear.GOLD, 20000), (SEAL_DUST, 50))),
          (60, ((gear.DIAMOND, 80), (SEAL_DUST, 100))), (100, ((gear.DIAMOND, 150), (SEAL_DUST, 200)))]
RARITY_NAMES = {1: "Common", 2: "Fine", 3: "Rare", 4: "Epic", 5: "Legendary"}


def kinds():
    """(id, name, part, rarity, tier)"""
    for rare, word in PLAIN.items():
        for part, (name, *_rest) in PARTS.items():
            yield 340000 + rare * 100 + part, f"{word} {name} Stamp", part, rare, 0
    for tier, (set_name, rare, parts, _) in TIERS.items():
        for part in parts:
            yield 341000 + tier * 100 + part, f"{set_name} {PARTS[part][0]} Stamp", part, rare, tier


def level_rows():
    for id, _, part, rare, _tier in kinds():
        _, _, stat, amount = PARTS[part]
        for level in range(1, LEVELS + 1):
            attrib = [(stat, amount * rare * level)]
            if rare >= 4:
                attrib.append((gear.HEALTH, 30 * rare * level))
            yield {"id": id * 10 + level, "stamp_id": id, "level": level,
                   "cost": gear.pairs((gear.GOLD, 400 * rare * level), (SEAL_DUST, 2 * rare * level)),
                   "attrib": gear.pairs(*attrib), "sell": gear.pairs((SEAL_DUST, rare * (level + 1)))}


def tier_rows():
    for tier, (_, _, _, bonus) in TIERS.items():
        for grade in range(1, 5):
            gold, dust, copies, level = GRADES.get(grade, (0, 0, 0, 0))
            yield {"id": tier * 10 + grade, "tier_id": tier, "tier_level": grade,
                   "cost": gear.pairs((gear.GOLD, gold), (SEAL_DUST, dust)) if gold else "", "cost_self": copies,
                   "level": level, "attrib": gear.pairs(*((stat, value * grade) for stat, value in bonus))}


def altar_rows():
    by_rarity = {}
    for id, _, _, rare, _ in kinds():
        by_rarity.setdefault(rare, []).append(id)
    for position, (name, rate, weights) in enumerate(ALTARS):
        loot = ",".join(f"({id}@1#{weight})" for rare, weight in weights.items() for id in by_rarity[rare])
        yield {"id": position + 1, "name": name, "upgrade_rate": rate, "income": loot}


def prices():
    for module, (currency, steps) in PRICES.items():
        for n, (times, price) in enumerate(steps.items()):
            yield {"id": module * 100 + n, "module": module, "times": times, "cost": f"{currency}*{price}"}


def quests():
    for n, (draws, award) in enumerate(QUESTS, 1):
        yield {"id": 23000 + n, "type": STAMP_TEMPLE_TASK, "icon": "Icon_Item_330001", "name": f"Pilgrim {n}",
               "task_desc": f"Draw {draws} stamps in the temple.", "condition_type": TEMPLE_PROGRESS,
               "condition_num": draws, "ui_layer": 0, "ui_layer_arg": 0, "order": n, "award": gear.pairs(*award),
               "award_desc": "", "item_id": 0, "item_num": 0, "pre_task_id": 0, "pre_condition_task_id": 0,
               "point": 0, "level": 1}


def items():
    yield gear.item(SEAL_DUST, "Seal Dust", f"Icon_Item_{SEAL_DUST}", gear.MATERIAL, 3,
                    "What is left of a sold stamp. Raises stamps' levels and grades.", level=1)
    for id, name, part, rare, tier in kinds():
        set_text = f" One of the {TIERS[tier][0]} set." if tier else ""
        yield gear.item(id, name, f"Icon_Stamp_{part}", STAMP, rare,
                        f"A {RARITY_NAMES[rare].lower()} stamp for the {PARTS[part][0].lower()}.{set_text}", level=1)


def generate():
    yield "tables/item_config/stamps.json", list(items())
    yield "tables/stamp_config/stamps.json", [{"id": id, "part": part, "rare": rare, "tier": tier, "condition": ""}
                                              for id, _, part, rare, tier in kinds()]
    yield "tables/stamp_level_config/stamps.json", list(level_rows())
    yield "tables/stamp_tier_config/stamps.json", list(tier_rows())
    yield "tables/stamp_temple_config/stamps.json", list(altar_rows())
    yield "tables/dailycost_config/stamps.json", list(prices())
    yield "tables/task_config/stamps.json", list(quests())
    yield "tables/profession_setting/stamps.json", {"stamp_temple_bag_slot_num": BAG, "stamp_sell_item": SEAL_DUST}
    yield "tables/message_config/science/stamp_names.json", [
        *({"id": 10770 + part, "chs": name} for part, (name, *_rest) in PARTS.items())]
    glyphs = {f"Icon_Stamp_{part}": glyph for part, (_, glyph, *_rest) in PARTS.items()}
    # The dust of sold stamps is kept in a jar: the feather is the wings' Elf Feather.
    yield "ui/icons/stamps.xml", gear.icon_library({**glyphs, f"Icon_Item_{SEAL_DUST}": "🫙"})
