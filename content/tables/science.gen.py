"""The techs, each unlocked and raised three times for gold."""
import gear

# By id, which is also the kind of its effect: a name, an icon, what it does, and its effect at each level, as a
# share in per cent for the percentage kinds and as an amount for the flat ones.
# Kinds 1, 6, 7, 8 and 10 (battle gold, attack, armour, critical, quest experience) count nowhere, so none is sold.
TECHS = [
    (2, "Sure Footing", "🥾", "A higher cap on maze steps: +{}.", (2, 4, 6)),
    (3, "Long Stride", "🦶", "A maze step comes back every {} minutes.", (7, 6, 5)),
    (4, "Spoils of War", "⚔", "More gold from campaign stages: +{}%.", (5, 10, 15)),
    (5, "Campaign Lore", "📜", "More experience from campaign stages: +{}%.", (5, 10, 15)),
    (9, "Haggler", "🏷", "Market refreshes cost less: -{}%.", (10, 20, 25)),
    (11, "Lucky Charm", "🍀", "Diamond wishes fill the pet wish bar faster: +{}%.", (5, 10, 15)),
    (12, "Beast Lore", "🐾", "More experience from pet adventures: +{}%.", (5, 10, 15)),
    (13, "Good Company", "🤝", "More friends: +{}.", (2, 4, 6)),
    (14, "Warm Welcome", "💌", "More from friends' gifts: +{}%.", (10, 20, 30)),
    (15, "Helping Hand", "🫱", "Friends help for more: +{}%.", (10, 20, 30)),
    (16, "Gatherer", "🧺", "More from elite stages: +{}%.", (5, 10, 15)),
    (17, "Forager", "🍄", "Elite stages give more materials: +{}%.", (5, 10, 15)),
]
FLAT = {2, 3, 11, 13}
# The friend list research's effect is the whole limit, the default of 50 raised by the bonus.
FRIEND_LIMIT, FRIEND_MAX = 13, 50
# The maze reads the step cap tech's delta as the whole raise at its level, and the step recovery tech's effect as the
# minutes a step takes, down from the maze's own 8. The pet wish reads its tech's delta as the whole bonus too.
STEP_CAP, STEP_RECOVERY, STEP_MINUTES = 2, 3, 8
WISH_BONUS = 11
COSTS = (2000, 6000, 15000)
LEVEL = 113
# The third level of each wants the character at this level.
THIRD_LEVEL_FROM = 20


def levels():
    for id, name, glyph, text, effects in TECHS:
        for level, (effect, cost) in enumerate(zip(effects, COSTS), 1):
            before = effects[level - 2] if level > 1 else STEP_MINUTES if id == STEP_RECOVERY else 0
            yield {"id": id * 100 + level, "tech_id": id, "level": level, "description": text.format(effect),
                   "cost": gear.pairs((gear.GOLD, cost)),
                   "condition": f"({LEVEL}>={THIRD_LEVEL_FROM})" if level == 3 else "",
                   "effect": effect + (FRIEND_MAX if id == FRIEND_LIMIT else 0) if id in FLAT else 0, "delta_effect": effect - before if id in FLAT and id not in (STEP_CAP, WISH_BONUS) else effect}


# What research yields: an item, a condition, and by duration in hours its price in gold and its yield.
SEAL_DUST = 330001
RESEARCH = [(gear.GOLD, "", ((1, 500, 3000), (4, 1500, 15000), (8, 2500, 35000))),
            (SEAL_DUST, "", ((1, 2000, 20), (4, 6000, 90), (8, 10000, 200))),
            (gear.STARSTONE, f"({LEVEL}>=30)", ((2, 4000, 3), (6, 10000, 10), (12, 18000, 24)))]
# The slots: the VIP level each needs and its price, once.
SLOTS = [(0, ""), (0, gear.pairs((gear.DIAMOND, 100))), (1, ""), (3, gear.pairs((gear.DIAMOND, 200)))]


def research():
    for n, (item, condition, durations) in enumerate(RESEARCH):
        for k, (hours, price, award) in enumerate(durations, 1):
            yield {"id": (n + 1) * 10 + k, "item_id": item, "time": hours, "condition": condition,
                   "cost": gear.pairs((gear.GOLD, price)), "award_num": award}


def generate():
    yield "tables/tech_config/science.json", [{"id": id, "name": name, "icon": f"Icon_Tech_{id}",
                                               "description": text.format(effects[0])}
                                              for id, name, glyph, text, effects in TECHS]
    yield "tables/tech_level_config/science.json", list(levels())
    yield "tables/tech_research_config/science.json", list(research())
    yield "tables/tech_research_slot_config/science.json", [{"id": n, "vip_limit": vip, "cost": cost}
                                                           for n, (vip, cost) in enumerate(SLOTS, 1)]
    yield "ui/icons/science.xml", gear.icon_library({f"Icon_Tech_{id}": glyph for id, _, glyph, _, _ in TECHS})
