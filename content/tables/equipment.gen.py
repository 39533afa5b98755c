"""Equipment for every profession, slot, tier and quality; the slots' upgrade tables; the suits."""
from collections import namedtuple

import gear
import weapons
from gear import item, pairs

# `nouns` go by profession; each piece's icon, `Icon_Equip_NOUN`, is drawn by content/lib/item_icons.py. An item adds
# `share` of its strength to `stat`, and each level of the slot adds `gain` to `slot_stat`, which the professions have
# in common.
Part = namedtuple("Part", "id slot nouns stat share slot_stat gain")
PARTS = [
    Part(1, "Weapon", "Sword Staff Daggers", gear.ATTACK, 2, gear.CRITICAL, 8),
    Part(2, "Head", "Helm Hat Hood", gear.WARD, 1, gear.WARD, 4),
    Part(3, "Torso", "Cuirass Robe Jerkin", gear.HEALTH, 10, gear.HEALTH, 40),
    Part(4, "Legs", "Greaves Leggings Breeches", gear.ARMOUR, 1, gear.ARMOUR, 4),
    Part(5, "Feets", "Sabatons Slippers Boots", gear.DODGE, 1, gear.DODGE, 3),
    Part(6, "Finger", "Signet Ring Band", gear.CRITICAL, 1, gear.HIT, 4),
    Part(7, "Neck", "Torc Amulet Charm", gear.TOUGHNESS, 1, gear.ENDURANCE, 2),
]
COSTUME_SLOTS = {8: "Wings", 11: "Tail", 12: "Aura", 13: "Shifting"}
CAREERS = dict(zip(gear.CAREERS, ("str_range", "int_range", "agi_range")))
MAGE = 2

TIERS = [(1, "Recruit", "Plain, honest work from the village forge."),
         (10, "Ranger", "Made for long roads and short tempers."),
         (20, "Dune", "Scoured bright by desert wind."),
         (35, "Frost", "It never quite warms to the hand."),
         (50, "Ember", "Tempered in the heart of the mountain."),
         (70, "Dragon", "Its first owner was larger, and did not part with it gladly.")]
# By quality: a word for the name, and a factor for the stats. The auto-sell settings name the qualities by these words,
# and "worn" means equipped, so no quality is called so.
QUALITIES = [("Plain", 1), ("Sturdy", 1.25), ("Fine", 1.55), ("Heroic", 1.9), ("Fabled", 2.35), ("Mythic", 2.9)]
# The first stage whose boss may drop a Mythic piece (the campaign's bosses stand every five stages).
FIRST_BOSS = 5
# The piece that the console shows off the loot display with.
SAMPLE_BOOTS = 115323

TOP_LEVEL, LEVELS_PER_GRADE = 100, 10
BIG_STARS, SMALL_STARS = 5, 5
SOCKET_LEVELS = [1, 10, 25, 40]

# Each with what so many worn parts add for each suit level: one stat to a number of parts, since the suit screens
# name a tier's first stat alone.
SUITS = [(101, "Emberforged", "🌋", {2: [(gear.ATTACK, 10)], 3: [(gear.SPELL, 10)], 4: [(gear.CRITICAL, 25)],
                                     6: [(gear.SPELL, 25)], 7: [(gear.ATTACK, 25)]}),
         (102, "Tidewarden", "🌊", {2: [(gear.HEALTH, 150)], 4: [(gear.ARMOUR, 15)], 5: [(gear.WARD, 15)],
                                    7: [(gear.HEALTH, 350)]})]
ALL_SUITS, SUIT_GRADES, SUIT_STARS = 0, 3, 9

WEAPON = """<Object prefab="models/{model}">
  <WeaponTrail base="{base}" tip="{tip}"/>
</Object>
"""


def noun(part, career):
    return part.nouns.split()[career - 1]


def icon(part, career):
    return f"Icon_Equip_{noun(part, career)}"


def piece(id, career, part, tier, quality):
    """Its item row and its equipment row."""
    (level, family, description), (word, factor) = TIERS[tier - 1], QUALITIES[quality - 1]
    strength = (8 + 2 * level) * factor
    price = round(5 * strength)
    is_weapon = part.id == 1
    row = {"id": id, "part": part.id, "career": career, "model": f"Weapon_{gear.WEAPONS[career]}_{quality}" if is_weapon else "",
           "attrib_type": gear.SPELL if is_weapon and career == MAGE else part.stat,
           "attrib": round(strength * part.share), "market_gold": 8 * price, "fullbag_gold": price}
    if quality > 1:
        row[CAREERS[career]] = row["sta_range"] = f"({round(strength * 0.1)}~{round(strength * 0.25)})"
    return item(id, f"{word} {family} {noun(part, career)}", icon(part, career), gear.EQUIP, quality, description,
                piece_sources(part.id, tier, quality), level=level, sold_price=price), row


def piece_sources(part, tier, quality):
    """The places that give a piece: the stages' drops draw up to Fabled and the true bosses' Mythic too, the melting
    shop stocks the qualities its bands draw, and the market keeps a few pieces for every profession."""
    stages = (gear.STAGES,) if quality < gear.MYTHIC else ((gear.STAGES[0], FIRST_BOSS),)
    shop = (gear.MELTING_SHOP,) if any(f"({quality}," in rares for _, _, rares in SHOP_BANDS) else ()
    market = (gear.MARKET,) if any(kept == (part, tier, quality) for kept, _, _ in gear.MARKET_PIECES) else ()
    return stages + shop + market


def pieces():
    for career in CAREERS:
        for part in PARTS:
            for tier in range(1, len(TIERS) + 1):
                for quality in range(1, len(QUALITIES) + 1):
                    yield piece(gear.piece_id(career, part.id, tier, quality), career, part, tier, quality)
    yield piece(SAMPLE_BOOTS, 1, PARTS[4], 3, 5)


def slot_levels():
    for career in CAREERS:
        for level in range(1, TOP_LEVEL + 1):
            grade = (level - 1) // LEVELS_PER_GRADE
            yield {"id": career * 1000 + level, "level": level, "grade": grade, "career": career,
                   "levelup_cost": pairs((gear.GOLD, 30 * level + 2 * level * level), (gear.WHETSTONE, 1 + level // 4)),
                   "effect8": "0", **{f"effect{part.id}": str(part.gain * (2 + grade) // 2) for part in PARTS}}


def slot_grades():
    for career in CAREERS:
        for part in PARTS:
            for grade in range(TOP_LEVEL // LEVELS_PER_GRADE):
                yield {"id": career * 1000 + part.id * 100 + grade, "grade": grade, "career": career, "part": part.id,
                       "levellimit": (grade + 1) * LEVELS_PER_GRADE, "effect_type": part.slot_stat,
                       "effect_value": part.gain * (grade + 1), "upgrade_cost": pairs((gear.GOLD, 1000 * (grade + 1)))}


def star_bonus(part, star):
    stats = (gear.ATTACK, gear.SPELL) if part.id == 1 else (part.stat,)
    return pairs(*((stat, 6 * part.share * star) for stat in stats))


def slot_stars():
    # Every big star takes as many steps, counted from 1 within it, so a slot's progress reads 1/5 to 5/5 in each.
    for star in range(1, BIG_STARS * SMALL_STARS + 1):
        yield {"id": star, "big_star": (star - 1) // SMALL_STARS + 1, "small_star": (star - 1) % SMALL_STARS + 1,
               "star_up_cost": pairs((gear.GOLD, 500 * (star + 1)), (gear.STARSTONE, 1 + star // 2)),
               **{f"effect{part.id}": star_bonus(part, star) for part in PARTS}}


def sockets():
    for number, level in enumerate(SOCKET_LEVELS, 1):
        yield {"id": number, "slot_num": number, "level": level, "reborn": 0,
               "slot_cost": pairs((gear.SOCKET_CHISEL, number))}


def suit_levels():
    for suit, name, _, bonuses in [(ALL_SUITS, "All Suits", "", {}), *SUITS]:
        for level in range(1, SUIT_GRADES * SUIT_STARS + 1):
            grade = (level - 1) // SUIT_STARS + 1
            effects = {f"effect{count}": pairs(*((stat, amount * (level + 2) // 3) for stat, amount in stats))
                       for count, stats in bonuses.items()}
            # A slot names its suit by the id of the suit's first row.
            yield {"id": suit if suit and level == 1 else (suit + 1) * 1000 + level, "suit_id": suit, "name": name,
                   "icon": f"Icon_Suit_{suit}" if suit else "UI_Icon_Equip_Suit_L", "type": "Suit", "maxnum": len(PARTS),
                   "level": level, "grade": grade, "star": (level - 1) % SUIT_STARS + 1, "rare": 2 + grade,
                   "cost": pairs((gear.GOLD, 800 * level), (gear.RUNIC_THREAD, 2 * level)), **effects}


def suit_parts():
    """For each, the item rows of its recipe and of itself, and its enchantment row."""
    for career in CAREERS:
        for number, (suit, suit_name, _, _) in enumerate(SUITS, 1):
            for part in PARTS:
                recipe = 410000 + career * 1000 + part.id * 10 + number
                made, name = recipe + 10000, f"{suit_name} {noun(part, career)}"
                rows = [item(recipe, f"Recipe: {name}", "Icon_Recipe", gear.RECIPE, 4,
                             f"How to forge one part of the {suit_name} suit.", (gear.ARENA,), sold_price=500),
                        item(made, name, icon(part, career), gear.ENCHANT, 4,
                             "Enchants an equipment slot. Parts of one suit are stronger together.")]
                # A later suit's part is forged over the first suit's part of the same slot, which is kept.
                earlier = recipe - number + 1 + 10000
                yield rows, {"id": recipe, "name": name, "suitid": suit, "enchant": made, "rare": 4, "part": part.id,
                             "career": career,
                             "cost": pairs((gear.RUNIC_THREAD, 3 + 2 * number), (gear.SUIT_ESSENCE, number)),
                             "enchant_cost": pairs((earlier, 1)) if number > 1 else ""}


# What melting a piece of each quality yields, and the shop's rolls by the player's level: the quality, then the price
# tier (low, middle, high).
MELTING_VALUES = [100, 200, 500, 1200, 3000, 6000]
SHOP_BANDS = [(1, 30, "(4,0.8),(5,0.2)"), (31, 60, "(4,0.6),(5,0.4)"), (61, TOP_LEVEL, "(4,0.4),(5,0.6)")]


def generate():
    yield "tables/melting_result_config/equipment.json", [
        {"id": quality, "melting_value": value, "rate": "", "level_range": f"(1,{TOP_LEVEL})"}
        for quality, value in enumerate(MELTING_VALUES, 1)]
    yield "tables/melting_shop_roll_config/equipment.json", [
        {"id": number, "minlevel": low, "maxlevel": high, "rare_roll": rares, "level_roll": "(1,0.3),(2,0.5),(3,0.2)"}
        for number, (low, high, rares) in enumerate(SHOP_BANDS, 1)]
    items, equipment = zip(*pieces())
    suit_items, enchantments = zip(*suit_parts())
    yield "tables/item_config/equipment.json", [*items, *(row for rows in suit_items for row in rows)]
    yield "tables/equip_config/equipment.json", list(equipment)
    yield "tables/enchant_config/equipment.json", list(enchantments)
    yield "tables/suit_config/equipment.json", list(suit_levels())
    yield "tables/equipslot_levelup_config/equipment.json", list(slot_levels())
    yield "tables/equipslot_upgrade_config/equipment.json", list(slot_grades())
    yield "tables/equipslot_star_up_config/equipment.json", list(slot_stars())
    yield "tables/jewelslot_unlock_config/equipment.json", list(sockets())
    slots = {part.id: part.slot for part in PARTS} | COSTUME_SLOTS
    yield "databases/EquipmentSlot.json", [{"id": id, "Name": name} for id, name in slots.items()]

    glyphs = {f"Icon_Suit_{suit}": glyph for suit, _, glyph, _ in SUITS}
    yield "ui/icons/equipment.xml", gear.icon_library(glyphs | {"Icon_Recipe": "📜", "UI_Icon_Equip_Suit_L": "⚜"})
    for kind in ("Sword", "Staff", "Dagger"):
        base, tip = (" ".join(f"{round(c, 3):g}" for c in point) for point in weapons.swing_edge(kind))
        for quality in range(1, len(QUALITIES) + 1):
            yield f"prefabs/weapons/Weapon_{kind}_{quality}.xml", WEAPON.format(model=f"{kind}_{quality}", base=base, tip=tip)
