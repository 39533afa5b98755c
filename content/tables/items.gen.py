"""Qualities, currencies, materials, jewels, portraits and costumes."""
import gear
from gear import item

QUALITIES = [("Common", "c9d1dc", 1), ("Fine", "6fdc5a", 1.2), ("Rare", "55b4ff", 1.4), ("Epic", "cd82ff", 1.7),
             ("Legendary", "ffb03a", 2), ("Mythic", "ff5f55", 2.4)]

# The ids are those of the conditions that count them.
COUNTERS = [
    (1, "Gold", "🪙", 3, "Pays for most upgrades. Every battle brings some."),
    (2, "Diamonds", "💎", 5, "Precious, and welcome in every shop."),
    (3, "Cinders", "🔥", 3, "What is left of melted equipment. The smelter trades in them."),
    (4, "Invitation Points", "📨", 3, "Earned when those you invite make their way."),
    (5, "Friendship Hearts", "💗", 3, "A gift from a friend."),
    (6, "Arena Medals", "🏅", 4, "Won in the arena and spent in its shop."),
    (7, "Maze Steps", "👣", 2, "Each takes you one room further into the maze."),
    (8, "Maze Stars", "⭐", 4, "Found in the depths of the maze."),
    (9, "Prestige", "🎖", 4, "The renown of those who climb the ladder."),
    (101, "Experience", "📘", 2, "Raises your level."),
    (116, "Ladder Points", "🪜", 3, "Won in the arena. Enough of them lifts you to the next league."),
    (119, "VIP Points", "👑", 5, "Raises your VIP level."),
    (201, "Rapport", "🤝", 3, "Grows between those who help each other."),
    (211, "Contribution", "🔰", 3, "What you have done for your guild. Its shop honours it."),
    (222, "Guild Funds", "💰", 3, "The treasury that your guild shares."),
    (480, "Carnival Points", "🎏", 3, "Fill the seven-day carnival's bar for its great prizes."),
]
# Where a counter's "Where to get it" leads, for those that a cost's "+" opens it for: every fight pays gold.
COUNTER_SOURCES = {gear.GOLD: (gear.STAGES, gear.QUICK_BATTLE, gear.SKY_TOWER)}

# Each with its rarity, its diamond price (0: not for sale) and its sources. Icons that content/lib/item_icons.py draws
# stand in for their glyphs. A source names only a place that gives the item: the market's goods, a shop's, or the
# campaign bosses' loot.
FIELD = (gear.STAGES, gear.MARKET)
# Starstones fall to the campaign's bosses, the first at stage 5, and on every floor of the tower.
BOSSES, TOWER_FLOORS = (gear.STAGES[0], 5), (gear.SKY_TOWER[0], 1)
MATERIALS = [
    (gear.WHETSTONE, "Whetstone", "🪨", 2, 2, FIELD, "Raises the level of an equipment slot."),
    (gear.STARSTONE, "Starstone", "🌠", 4, 10, (BOSSES, TOWER_FLOORS, gear.MARKET),
     "Adds a star to an equipment slot."),
    (gear.SOCKET_CHISEL, "Socket Chisel", "⛏", 3, 20, (gear.MARKET,), "Opens a jewel socket."),
    (gear.RUNIC_THREAD, "Runic Thread", "🧵", 3, 5, (gear.MARKET,),
     "Binds the parts of a suit, and strengthens them."),
    (gear.SUIT_ESSENCE, "Suit Essence", "🧿", 4, 15, (gear.MARKET,), "The heart of every suit part."),
]
TOKENS = [
    (350098, "Training Voucher", "📯", 3, 0, (gear.GUILD_SHOP,), "Claims a reward at the guild's training ground."),
    (350099, "Wishing Slip", "🎋", 3, 0, (gear.GUILD_SHOP, (14, 0)), "Blesses your guild's raid fights for a day."),
    (360001, "Rune Dust", "✨", 3, 5, (), "Strengthens the runes of your skills."),
    (380001, "Seer's Lantern", "🏮", 4, 30, (), "Shows which rooms of the maze hide a rival."),
    (390001, "Sweep Ticket", "🎫", 3, 10, (gear.MARKET,), "Wins a battle that you have won before, at once."),
    (390002, "Soul Fragment", "🧩", 4, 0, (), "Left behind by a pet that has moved on."),
    (390003, "Blank Scroll", "📃", 3, 0, (gear.ARENA,), "Waits for a rune to be written on it."),
]

# The ids of a line are consecutive by level. Each has its stat and what its first level adds.
# The bag lists jewels of the four main attributes only, so each line is one of them.
JEWELS = [(200100, "Ruby", "🔴", gear.STRENGTH, "Strength", 8), (200200, "Sapphire", "🔷", gear.INTELLIGENCE,
                                                                     "Intelligence", 8),
          (200300, "Topaz", "🔶", gear.ENDURANCE, "Endurance", 12), (200400, "Emerald", "🟢", gear.AGILITY, "Agility", 8)]
JEWEL_CUTS = ["Chipped", "Rough", "Plain", "Cut", "Polished", "Bright", "Flawless", "Radiant", "Royal", "Perfect"]

PORTRAITS = {1: [("Veteran", "🧔"), ("Shieldmaiden", "👸"), ("Squire", "👱"), ("Guardsman", "💂")],
             2: [("Sage", "🧙"), ("Elf", "🧝"), ("Hedge Witch", "👵"), ("Djinn", "🧞")],
             3: [("Shadow", "🥷"), ("Spy", "🕵"), ("Nomad", "🧕"), ("Nightborn", "🧛")]}
RENAME_CARD = 800001
WINGS = [("Dawn Wings", "🕊", 3, "Pale feathered wings that catch the first light."),
         ("Dusk Wings", "🦇", 4, "Dark leathery wings for those who hunt at nightfall."),
         ("Sunfire Wings", "🦅", 5, "Blazing wings that trail embers with every beat.")]
WING_SLOT, PORTRAIT_PART, ATTACHMENT, FREE = 8, 101, 1, 1


def generate():
    items, jewels, dresses, glyphs = [], [], [], {}

    def icon(name, glyph):
        glyphs[f"Icon_{name}"] = glyph
        return f"Icon_{name}"

    for id, name, glyph, rare, description in COUNTERS:
        items.append(item(id, name, icon(f"Item_{id}", glyph), gear.COUNTER, rare, description,
                          COUNTER_SOURCES.get(id, ())))

    for kind, rows in ((gear.MATERIAL, MATERIALS), (gear.OTHER, TOKENS)):
        for id, name, glyph, rare, diamonds, sources, description in rows:
            items.append(item(id, name, icon(f"Item_{id}", glyph), kind, rare, description, sources,
                              diamond_cost=diamonds, sold_price=20 * rare * rare))

    for line, gem, glyph, stat, stat_name, first in JEWELS:
        for level, cut in enumerate(JEWEL_CUTS, 1):
            amount = first * level * (level + 1) // 2
            items.append(item(line + level, f"{cut} {gem}", icon(gem, glyph), gear.JEWEL, 1 + level // 2,
                              f"{stat_name} +{amount} when set in a socket.",
                              (gear.ACHIEVEMENTS,) if line + level in gear.FIRST_JEWELS else (), level=level,
                              sold_price=50 * 2 ** level))
            jewels.append({"id": line + level, "type": stat, "level": level, "num": amount, "combine": 3,
                           "gold": 100 * level * level})

    for career, portraits in PORTRAITS.items():
        for number, (name, glyph) in enumerate(portraits, 1):
            id = 810000 + career * 100 + number
            items.append(item(id, name, icon(f"Avatar_{career}_{number}", glyph), gear.AVATAR, 1, "A portrait."))
            dresses.append({"id": id, "dress_part": PORTRAIT_PART, "career": career, "effect": "", "mode": FREE})

    for number, (name, glyph, rare, description) in enumerate(WINGS, 1):
        id = 800100 + number
        items.append(item(id, name, icon(f"Item_{id}", glyph), gear.AVATAR, rare, description))
        dresses.append({"id": id, "dress_part": WING_SLOT, "effect": f"Wings_{number}", "mode": ATTACHMENT,
                        "bind_point": "Bip001 Spine"})

    # Renames the character, who types the new name in its detail.
    items.append(item(RENAME_CARD, "Rename Card", icon(f"Item_{RENAME_CARD}", "🪪"), gear.OTHER, 4,
                      "Gives your hero a new name."))

    yield "tables/item_config/items.json", items
    yield "tables/jewel_config/items.json", jewels
    yield "tables/dress_config/items.json", dresses
    yield "ui/icons/items.xml", gear.icon_library(glyphs)
    yield "databases/ItemQualityDatabase.json", [
        {"id": grade, "Name": name, "Icon": f"quality_{grade}", "color": f"#{colour}", "QualityRatio": ratio}
        for grade, (name, colour, ratio) in enumerate(QUALITIES, 1)]
