"""What the item generators share: stat ids, common materials and the form of an item row (docs/items.md)."""
from item_icons import DRAWN

HEALTH, STRENGTH, AGILITY, ENDURANCE, INTELLIGENCE, ATTACK, SPELL, ARMOUR, WARD = 1, 3, 4, 5, 6, 7, 8, 9, 10
CRITICAL, HIT, DODGE, TOUGHNESS = 20, 21, 22, 26

# The values of item_type.
COUNTER, EQUIP, JEWEL, MATERIAL, RECIPE, OTHER, AVATAR, ENCHANT = 0, 1, 2, 3, 4, 8, 10, 11

GOLD, DIAMOND = 1, 2
WHETSTONE, STARSTONE, SOCKET_CHISEL, RUNIC_THREAD, SUIT_ESSENCE = 310001, 310002, 310003, 320001, 320002

# The panels that an item's sources lead to.
MELTING_SHOP, STAGES, SKY_TOWER, ARENA, MARKET, GUILD_SHOP = (1, 0), (5, 0), (6, 0), (10, 0), (21, 0), (34, 0)
QUICK_BATTLE = (11, 0)
ACHIEVEMENTS = (23, 0)

# The first cut of each jewel line: the ruby, the sapphire, the topaz and the emerald.
FIRST_JEWELS = (200101, 200201, 200301, 200401)

# By profession.
WEAPONS = {1: "Sword", 2: "Staff", 3: "Dagger"}
CAREERS = (1, 2, 3)
MYTHIC = 6

# The pieces that the market keeps for each profession, as their part, tier and quality, with their price in gold,
# diamonds and hearts and the currency it is asked in: a Fine Recruit weapon, and a Mythic Recruit cuirass, which
# otherwise only a boss's rare drop gives.
MARKET_PIECES = [((1, 1, 3), (6000, 60, 120), GOLD), ((3, 1, MYTHIC), (60000, 600, 1200), DIAMOND)]


def piece_id(career, part, tier, quality):
    """An equipment piece's id is made of its profession, part, tier and quality."""
    return 100000 + career * 10000 + part * 1000 + tier * 100 + quality


def pairs(*entries):
    return "&".join(f"({id},{amount})" for id, amount in entries)


def item(id, name, icon, kind, rare, description, sources=(), **fields):
    return {"id": id, "name": name, "icon": icon, "item_type": kind, "rare": rare, "description": description,
            "pile": 1 if kind == EQUIP else 9999, "source": pairs(*sources), **fields}


def icon_library(glyphs):
    """A sprite library for a dictionary of names and emoji, but for the icons drawn in their place."""
    return "<Library><Icons>" + " ".join(f"{name} {glyph}" for name, glyph in glyphs.items()
                                         if name not in DRAWN) + "</Icons></Library>"
