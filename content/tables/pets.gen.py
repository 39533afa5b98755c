"""Pets: their rows, stars, awakening, specials, passive buffs, pieces and food."""
from collections import namedtuple

import gear
import roster
from buffs import attack, buff, buff_files, defence, stat

FRONT, BACK = 0, 1
PET_PIECE, PET_FOOD = 5, 6
LEVEL_CAP, SKILL_LEVELS, BIG_STARS, SMALL_STARS, AWAKEN_STARS, AWAKEN_STEPS = 140, 10, 7, 3, 3, 3

# A stat that pets lend, with its name and what one step of growth is worth.
LENT = {gear.HEALTH: ("Health", 8), gear.ATTACK: ("Attack", 0.6), gear.SPELL: ("Spell Power", 0.6),
        gear.ARMOUR: ("Armour", 0.8)}

# A special is a buff on the owner, a passive one on the pet. `share` is what the first level adds.
Gift = namedtuple("Gift", "id name glyph what share behaviours")
SPECIALS = [
    Gift(601, "Fierce Heart", "😤", "attack", 0.02, attack(0.02)),
    Gift(602, "Thick Hide", "🦺", "armour and magic defence", 0.04, defence(0.04)),
    Gift(603, "Long Life", "🌲", "health", 0.03, stat("Health", 0.03)),
    Gift(604, "Tailwind", "🍃", "attack speed", 0.02, stat("AttackSpeed", 0.02)),
]
PASSIVES = [
    Gift(611, "Sharp Claws", "✂", "attack", 0.05, attack(0.05)),
    Gift(612, "Tough", "🦾", "armour and magic defence", 0.08, defence(0.08)),
    Gift(613, "Hearty", "🍖", "health", 0.06, stat("Health", 0.06)),
    Gift(614, "Restless", "🤺", "attack speed", 0.04, stat("AttackSpeed", 0.04)),
]

# By pet id: rarity, the stat that it lends and its special.
KINDS = {301: (2, gear.ATTACK, 601), 302: (3, gear.HEALTH, 603), 303: (2, gear.ARMOUR, 602), 304: (4, gear.ATTACK, 601),
         305: (3, gear.SPELL, 604), 306: (5, gear.SPELL, 601), 307: (4, gear.HEALTH, 603), 308: (3, gear.ARMOUR, 604)}
# Kinds whose special changes as their big stars grow: the second, and the third.
LATER_SPECIALS = {301: (603, 0), 304: (604, 0), 306: (603, 602)}
# The potential that each slot of a kind starts with.
POTENTIALS = {301: (611, 612), 302: (613, 612), 303: (612, 613), 304: (611, 614), 305: (614, 611), 306: (611, 613),
              307: (613, 614), 308: (612, 614)}

# Treasure-hunt traits: the attributes that a hunt's monsters call for, and skills that help on any hunt.
Trait = namedtuple("Trait", "id name glyph rare text")
SEEK_ATTRIBUTES = [
    Trait(701, "Keen Nose", "👃", 2, "Finds what is buried."), Trait(702, "Night Eyes", "👁", 2, "Sees in the dark."),
    Trait(703, "Swift Paws", "🐾", 3, "Outruns what it chases."), Trait(704, "Stout Heart", "❤️", 3, "Never turns back."),
    Trait(705, "Lucky Star", "🍀", 4, "Stumbles on good things."), Trait(706, "Old Soul", "📜", 5, "Knows the old paths."),
    Trait(707, "Deep Diver", "🤿", 3, "Goes where the water is."), Trait(708, "Fire Walker", "🔥", 4, "Walks through flame."),
    Trait(709, "Stone Skin", "🪨", 3, "Shrugs off falling rock."), Trait(710, "Sky Reader", "🌤", 4, "Reads the weather."),
    Trait(711, "Ghost Sight", "👻", 5, "Sees what hides among the dead."), Trait(712, "Silver Tongue", "🗣", 2, "Talks its way past."),
]
RACES = ["Demon", "Dragon", "Plant", "Beast", "Undead", "Human", "Elemental"]
MAPS = ["hollows", "meadows", "camps", "crypts", "passes", "quarries", "rifts"]
MAP_GLYPHS = ["🌿", "🌾", "⛺", "⚰", "🏔", "⛏", "🌋"]
RACE_GLYPHS = ["😈", "🐉", "🌱", "🐺", "💀", "🧑", "🔥"]
# A skill of each kind of the hunts' rules, by type: 1-7 a kind of map, 8-14 a teammate's race, 15-21 a monster's race,
# 22 and 23 a shorter hunt, 24 experience for the team, 25 for the pet itself, 26 a share of the hunt's worth.
SeekSkill = namedtuple("SeekSkill", "type name glyph rare value text")
SEEK_SKILLS = [
    *(SeekSkill(n + 1, f"{place.title()} Guide", MAP_GLYPHS[n], 2, 6, f"Finds more on hunts in {place}.")
      for n, place in enumerate(MAPS)),
    *(SeekSkill(n + 8, f"{race} Friend", RACE_GLYPHS[n], 3, 8,
                f"Finds more beside {'an' if race[0] in 'AEIOU' else 'a'} {race.lower()} teammate.")
      for n, race in enumerate(RACES)),
    *(SeekSkill(n + 15, f"{race} Hunter", RACE_GLYPHS[n], 3, 8, f"Finds more where {race.lower()} monsters lurk.")
      for n, race in enumerate(RACES)),
    SeekSkill(22, "Pathfinder", "🧭", 4, 1, "Brings its team back an hour sooner."),
    SeekSkill(23, "Shortcut", "⏩", 4, 15, "Brings its team back 15% sooner."),
    SeekSkill(24, "Teacher", "📚", 4, 10, "Its whole team learns 10% more."),
    SeekSkill(25, "Quick Study", "🎓", 3, 25, "Learns 25% more on a hunt."),
    SeekSkill(26, "Treasure Sense", "💎", 5, 10, "Raises a hunt's chance of treasure by a tenth of its worth."),
]
SEEK_SKILL_BASE = 750
# Treasure hunts: a stage's id, name, rarity, map kind, monsters with the attribute types that each calls for, and
# the rarity, big star or level that its pets need. Stage 1 is the tutorial's first hunt.
Hunt = namedtuple("Hunt", "id name rare map monsters needs")
HUNT_GLYPHS = {1: "🌿", 2: "🐗", 3: "⛺", 4: "💀", 5: "🐺", 6: "🪨", 7: "🌋"}
HUNTS = [
    Hunt(1, "Mossy Hollow", 1, 1, [(101, (1,))], ""),
    Hunt(2, "Boar Meadow", 2, 2, [(103, (1, 2))], ""),
    Hunt(3, "Goblin Camp", 2, 3, [(104, (2,)), (105, (3,))], ""),
    Hunt(4, "Bone Crypt", 3, 4, [(106, (1, 3)), (109, (2,))], "(3,5)"),
    Hunt(5, "Wolf Pass", 4, 5, [(107, (1, 4)), (107, (2,)), (103, (3, 6))], "(1,3)"),
    Hunt(6, "Golem Quarry", 5, 6, [(108, (1, 5, 3)), (102, (2, 4))], "(3,20)"),
    Hunt(7, "Ember Rift", 6, 7, [(110, (1, 5, 6)), (111, (2, 3)), (105, (4,))], "(2,2)"),
]
HUNT_MONSTER_BASE = 880000
RARITIES = {2: "Fine", 3: "Rare", 4: "Epic", 5: "Legendary"}
# The wish's token, and the experience that a treasure hunt lists for its pets.
WISH_TOKEN, PET_EXP = 390010, 3201
FOODS = [(600001, "Biscuit", "🍪", 2, 50), (600002, "Honeycomb", "🍯", 3, 250), (600003, "Feast", "🍗", 4, 1200)]
# Where an item's sources lead: the pet wishes' exchange and wish boxes sell every shard and the feast, which the
# market never offers.
PET_WISHES = (47, 0)
FOOD_SOURCES = {600001: (gear.MARKET,), 600002: (gear.MARKET,), 600003: (PET_WISHES,)}


def battle_skills(pet):
    """A template lists its normal attack first."""
    return [*pet.skills[1:4], 0, 0, 0][:3]


def pet_row(pet):
    rare, lent, special = KINDS[pet.id]
    skills = {f"skill_{slot}_id": id for slot, id in enumerate(battle_skills(pet), 1)}
    return {"id": pet.id, "name": pet.name, "descripition": pet.desc, "icon": roster.icon(pet), "rare": rare,
            "race": pet.race, "type": BACK if pet.ranged else FRONT, "model": pet.id, "model_awaken": pet.id,
            "model_id": pet.id, "attrib_id": lent, "special_id": special,
            "special_2_id": LATER_SPECIALS.get(pet.id, (0, 0))[0], "special_3_id": LATER_SPECIALS.get(pet.id, (0, 0))[1],
            "battle_buff_1": POTENTIALS[pet.id][0], "battle_buff_2": POTENTIALS[pet.id][1], "master_skill_id": 0,
            "attack_speed": 0.8, **skills}


def model_row(pet):
    rare = KINDS[pet.id][0]
    ratio = 70 + 15 * rare
    # Its name is the kind of fighter it is, which a card shows beside the race.
    return {"id": pet.id, "modle": pet.id, "rare": rare, "name": "Back line" if pet.ranged else "Front line",
            "descripition": pet.desc,
            "icon": roster.icon(pet), "mhp": ratio, "ap": ratio, "sp": ratio,
            "array": gear.pairs(*((which, ratio) for which in (gear.HEALTH, gear.ATTACK, gear.SPELL)))}


def stars():
    # Each big star opens with its step of small star 0, which brings its gifts; the top one has no small stars.
    steps = [(big, small) for big in range(1, BIG_STARS) for small in range(SMALL_STARS + 1)] + [(BIG_STARS, 0)]
    for id, (big, small) in enumerate(steps, 1):
        new = big if small == 0 else 0
        yield {"id": id, "big_star": big, "small_star": small, "attrib_rate": round(0.99 + 0.01 * id, 2),
               "attrib_value": id - 1, "level_limit": 20 * big, "gold": 1000 * id, "segment_need": 5 * big,
               "add_battle_skill": {1: 1, 3: 2, 5: 3}.get(new, 0), "add_battle_buff": {2: 1, 4: 2}.get(new, 0),
               "add_adventure_attrib": {1: 1, 2: 2, 4: 3}.get(new, 0), "add_adventure_skill": {1: 1, 3: 2}.get(new, 0),
               **{f"segment_need_rare_{rare}": 5 * big for rare in range(1, 6)}}


def awakening(pet):
    lent = KINDS[pet.id][1]
    name, worth = LENT[lent]
    for step in range(AWAKEN_STARS * AWAKEN_STEPS + 1):
        given = round(20 * worth * step)
        bonuses = {"owner_attrib": gear.pairs((lent, given)), "descrption": f"Its owner gains {given} {name}.",
                   "self_attrib": gear.pairs((gear.HEALTH, 300 * step), (gear.ATTACK, 25 * step), (gear.SPELL, 25 * step))}
        yield {"id": pet.id * 1000 + step, "pet_id": pet.id, "awaken": step, "big_awaken": step // AWAKEN_STEPS,
               "small_awaken": step % AWAKEN_STEPS, "segment_need": 10 + 5 * step,
               "cost": gear.pairs((gear.GOLD, 20000 * (step + 1)), (390002, 20 * (step + 1))), **(bonuses if step else {})}


def strength(gift, level):
    """Each level adds half the first level's share, in whole percents (a half rounds up), so texts show round figures."""
    first = round(gift.share * 100)
    return (first * (level + 1) + 1) // 2 / 100


def levels(gifts, whose):
    for gift in gifts:
        for level in range(1, SKILL_LEVELS + 1):
            yield gift, level, {"id": gift.id * 100 + level, "name": gift.name, "icon": f"Icon_Buff_{gift.id}",
                                "descripition": f"Raises {whose} {gift.what} by %p1%.", "buff_id": gift.id,
                                "cost": gear.pairs((gear.GOLD, 800 * level * level)),
                                "param_value1": strength(gift, level)}


def trait_row(trait, kind):
    return {"id": trait.id, "type": kind, "name": trait.name, "descripition": trait.text, "icon": f"Icon_Seek_{trait.id}",
            "rare": trait.rare, "value": trait.rare, "weight_free": 10 - trait.rare, "weight_buy": 8 - trait.rare}


def seek_skill_row(skill):
    return {"id": SEEK_SKILL_BASE + skill.type, "type": skill.type, "name": skill.name, "descripition": skill.text,
            "icon": f"Icon_Seek_{SEEK_SKILL_BASE + skill.type}", "rare": skill.rare, "value": skill.value,
            "weight_free": 10 - skill.rare, "weight_buy": 8 - skill.rare}


def hunt_monster_id(hunt, position):
    return HUNT_MONSTER_BASE + 10 * hunt.id + position


def hunt_rows(hunt):
    creatures = {monster.id: monster for monster in roster.MONSTERS}
    ids = [hunt_monster_id(hunt, n) for n in range(len(hunt.monsters))]
    stage = {"id": hunt.id, "name": hunt.name, "descripition": f"Pets seek treasure in the {hunt.name}.",
             "rare": hunt.rare, "monster_id": "(" + ",".join(map(str, ids)) + ")", "stage_map": hunt.map,
             "weight": 0 if hunt.id == 1 else 10 - hunt.rare, "treasure_rate": 10 * (hunt.rare + 1),
             "base_success_rate": 4 * (hunt.rare + 1), "rare_condition": hunt.needs, "icon": f"Icon_Hunt_{hunt.id}",
             "bg_far": f"Icon_Hunt_{hunt.id}"}
    monsters = []
    for id, (kind, calls) in zip(ids, hunt.monsters):
        creature = creatures[kind]
        monsters.append({"id": id, "name": creature.name, "desc": creature.desc, "icon": roster.icon(creature),
                         "icon_small": roster.icon(creature), "model": f"Actor_{creature.model}", "template": kind,
                         "race": creature.race, "pet_adventure_attrib": "(" + ",".join(map(str, calls)) + ")"})
    return stage, monsters


def hunt_loot():
    """What a hunt brings back by the stage's rarity; the extra loot is for a chance above 100 %."""
    # One basic award and one extra: the award pop-up pairs them.
    return [{"id": 1, "level_min": 1, "level_max": 9999,
             **{f"loot_rare_{rare}": f"({391000 + min(rare, 5)},{1 + rare // 2})" for rare in range(2, 7)},
             "loot_additional": "(2,20)", "time_rate": "(1,2,4)"}]


def items():
    for pet in roster.PETS:
        yield gear.item(500000 + pet.id, f"{pet.name} Shard", roster.icon(pet), PET_PIECE, KINDS[pet.id][0],
                        f"Enough of them summon a {pet.name}. More raise its stars.", (PET_WISHES,),
                        diamond_cost=10 * KINDS[pet.id][0])
    for rare, name in RARITIES.items():
        yield gear.item(391000 + rare, f"{name} Wild Shard", f"Icon_Item_{391000 + rare}", PET_PIECE, rare,
                        f"Stands in for the shard of any {name.lower()} pet.")
    yield gear.item(WISH_TOKEN, "Wish Petal", f"Icon_Item_{WISH_TOKEN}", 8, 4,
                    "Left by the blossom after a wish. The pet exchange takes it.")
    yield gear.item(PET_EXP, "Pet Experience", f"Icon_Item_{PET_EXP}", 0, 2, "What pets learn on a treasure hunt.")
    for id, name, _, rare, exp in FOODS:
        yield gear.item(id, name, f"Icon_Item_{id}", PET_FOOD, rare, f"Gives a pet {exp} experience.", FOOD_SOURCES[id])


WISH_BOX_MARKET = 3
WISH_LOOT = {270001: [(600001, 2, 6), (600002, 1, 3), (391002, 1, 2)],
             270002: [(600002, 2, 5), (600003, 1, 2), (391003, 2, 3), (391004, 1, 1)]}


def wish_box_goods():
    """A wish box sells pet shards, food and wild shards, some for less."""
    goods = [(500000 + id, 5, 0, 20 * rare, 4) for id, (rare, *_) in KINDS.items()]
    goods += [(600001, 5, 1500, 0, 6), (600002, 3, 3000, 0, 5), (600003, 1, 0, 30, 3), (391003, 3, 0, 25, 4),
              (391004, 2, 0, 40, 2)]
    for n, (item, num, gold, diamond, weight) in enumerate(goods, 1):
        yield {"id": 30000 + n, "market_type": WISH_BOX_MARKET, "item_id": item, "num": num, "type": 1,
               "battle_power_min": 0, "battle_power_max": 0, "weight": weight,
               "discount_roll": "0.8" if n % 3 == 0 else "", "price_type_roll": "", "gold": gold,
               "diamond": diamond, "friend_money": 0}


def exchange_goods():
    """The pet exchange's goods, priced in wish petals."""
    goods = [(500000 + id, 5, 4 * rare) for id, (rare, *_) in KINDS.items()] + [(600003, 1, 6), (391005, 2, 25)]
    for n, (item, num, petals) in enumerate(goods, 1):
        yield {"id": 3000 + n, "desc": "", "type": 3, "item": f"({item},{num})", "condition": "",
               "cost": f"({WISH_TOKEN},{petals})", "discount": 1, "daily_limit": 0}


def awakening_effect(star):
    colour = ["#8fd8ff", "#d49bff", "#ffc850"][star - 1]
    return (f'<Object><ParticleSystem loop="true" rate="{6 * star}" shape="ring" radius="0.6" drift="0 1.4 0" orbit="120" '
            f'lifetime="0.7 1.1" size="0.2 0.35" sizes="0.5 1 0" material.texture="fx_star" material.color="{colour}"/>'
            '</Object>')


def generate():
    tables = {
        "pet_config": map(pet_row, roster.PETS),
        "pet_self_attrib_config": map(model_row, roster.PETS),
        "pet_attrib_config": ({"id": which, "attrib_type": which, "level": 0, "attrib_const": worth}
                              for which, (_, worth) in LENT.items()),
        "pet_star_upgrade_config": stars(),
        # A tier's cell names one stat, so a tier gives one.
        "pet_star_buff_config": ({"id": n, "star": 5 * n, "attrib": gear.pairs((gear.HEALTH, 150 * n))}
                                 for n in range(1, 15)),
        "pet_awaken_upgrade_config": (row for pet in roster.PETS for row in awakening(pet)),
        "pet_special_config": ({**row, "skill_id": gift.id, "skill_level": level, "battle_power": 20 * level}
                               for gift, level, row in levels(SPECIALS, "its owner's")),
        "pet_battle_buff_config": ({**row, "buff_level": level, "battle_power_rate": row["param_value1"]}
                                   for _, level, row in levels(PASSIVES, "the pet's")),
        "pet_exp_config": ({"id": level, "exp": 40 + 10 * level * level} for level in range(1, LEVEL_CAP + 1)),
        "pet_food_config": ({"id": id, "exp": exp} for id, *_, exp in FOODS),
        "pet_piece_config": ({"id": 500000 + id, "pet_id": id, "piece_count": 10 * (rare - 1)}
                             for id, (rare, *_) in KINDS.items()),
        "pet_adventure_attrib_config": (trait_row(trait, 1 + index % 6) for index, trait in enumerate(SEEK_ATTRIBUTES)),
        "pet_adventure_skill_config": (seek_skill_row(skill) for skill in SEEK_SKILLS),
        "item_config": items(),
        "pet_adventure_stage_config": (hunt_rows(hunt)[0] for hunt in HUNTS),
        "pet_adventure_loot_config": hunt_loot(),
    }
    for name, rows in tables.items():
        yield f"tables/{name}/pets.json", list(rows)
    yield "tables/monster_config/hunts.json", [row for hunt in HUNTS for row in hunt_rows(hunt)[1]]
    yield "tables/market_config/wish_box.json", list(wish_box_goods())
    yield "tables/shop_config/pet_exchange.json", list(exchange_goods())
    yield "tables/chest_config/wishes.json", [
        {"id": id, "loot": ",".join(f"({item}*{num}@1#{weight})" for item, num, weight in draw), "special": 0}
        for id, draw in WISH_LOOT.items()]
    yield from buff_files("pets", [
        buff(gift.id, gift.name, gift.glyph, 0, f"Raises {gift.what}.", gift.behaviours, kind="Hidden", source=source)
        for gifts, source in ((SPECIALS, "PetBuff"), (PASSIVES, "PetPassiveBuff")) for gift in gifts])
    glyphs = {**{food[0]: food[2] for food in FOODS}, WISH_TOKEN: "🌸", PET_EXP: "📗"}
    yield "ui/icons/pet_items.xml", gear.icon_library({
        **{f"Icon_Item_{id}": glyph for id, glyph in glyphs.items()},
        **{f"Icon_Seek_{trait.id}": trait.glyph for trait in SEEK_ATTRIBUTES},
        **{f"Icon_Seek_{SEEK_SKILL_BASE + skill.type}": skill.glyph for skill in SEEK_SKILLS},
        **{f"Icon_Hunt_{hunt.id}": HUNT_GLYPHS[hunt.id] for hunt in HUNTS}})
    # A wild shard is a crystal of its quality's colour (content/ui/theme).
    yield "ui/icons/wild_shards.xml", "<Library>" + "".join(
        f'<Sprite name="Icon_Item_{391000 + rare}" like="shard_{rare}"/>' for rare in RARITIES) + "</Library>"
    for star in range(1, AWAKEN_STARS + 1):
        yield f"prefabs/effects/Fx_Skill_Pet_juexing_{star}.xml", awakening_effect(star)
