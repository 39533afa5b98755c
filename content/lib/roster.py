"""The sample game's characters. A monster's or a pet's template and its monster_config row share one id."""
from collections import namedtuple

DEMON, DRAGON, PLANTS, ANIMAL, UNDEAD, HUMAN, ELEMENTS = range(1, 8)

# `main` is the primary stat that feeds the profession's damage. Stamina and armour are (at level 1, per level).
Career = namedtuple("Career", "id model main attacks_per_second stamina armour skills", defaults=[()])
CAREERS = [
    Career(1, "Warrior", "Strength", 1.25, (22, 6), (14, 4), (1000,)),
    Career(2, "Mage", "Intellegence", 1.0, (16, 5), (8, 3), (2000,)),
    Career(3, "Assassin", "Agility", 1.6, (18, 5), (10, 3), (3000,)),
]

# Health and attack are shares of an ordinary monster's, or pet's. The first skill is the normal attack.
Creature = namedtuple("Creature", "id model name glyph race height desc health attack speed ranged scale skills",
                      defaults=[1.0, 1.0, 3.2, False, 1.0, ()])

MONSTERS = [
    Creature(101, "Slime", "Slime", "🟢", ELEMENTS, 1.05, "Slow, soft and never alone.", 0.8, 0.8, 2.6,
             skills=(4001,)),
    Creature(102, "Mushroom", "Sporecap", "🍄", PLANTS, 1.3, "A toadstool with a temper.", 1.1, 0.8, 2.4,
             skills=(4001, 4101)),
    Creature(103, "Boar", "Wild Boar", "🐗", ANIMAL, 1.2, "Charges first and never asks.", 1.2, 1.0, 3.8,
             skills=(4001, 4102)),
    Creature(104, "Goblin", "Goblin", "👺", HUMAN, 1.7, "Steals anything that shines.", 0.9, 1.1, 3.6, scale=0.85,
             skills=(4001,)),
    Creature(105, "GoblinShaman", "Goblin Shaman", "🪬", HUMAN, 1.7, "Hurls hexes from the back.", 0.7, 1.2, 3.0, True, 0.85,
             skills=(4003, 4103)),
    Creature(106, "Skeleton", "Skeleton", "💀", UNDEAD, 1.8, "Still standing its last watch.", 1.0, 1.2,
             skills=(4001, 4104)),
    Creature(107, "Wolf", "Grey Wolf", "🐺", ANIMAL, 1.2, "Hunts the passes in packs.", 0.9, 1.2, 4.4,
             skills=(4002, 4104)),
    Creature(108, "Golem", "Stone Golem", "🗿", ELEMENTS, 1.85, "A hillside that got up.", 2.0, 1.1, 2.2, scale=1.15,
             skills=(4001, 4105)),
    Creature(109, "Bat", "Cave Bat", "🦇", ANIMAL, 1.6, "Quick, frail and hungry.", 0.6, 1.0, 4.6,
             skills=(4002, 4107)),
    Creature(110, "Imp", "Imp", "😈", DEMON, 1.7, "Throws fire for the fun of it.", 0.7, 1.3, 3.6, True, 0.8,
             skills=(4004,)),
    Creature(111, "FrostSlime", "Frost Slime", "🧊", ELEMENTS, 1.05, "Cold to the touch.", 1.1, 0.9, 2.6,
             skills=(4001, 4106)),
]

BOSSES = [
    Creature(201, "SlimeKing", "Slime King", "👑", ELEMENTS, 1.3, "A hundred slimes under one crown.", 6, 1.6, 2.6, scale=2.0,
             skills=(4001, 5001, 5002)),
    Creature(202, "GoblinKing", "Goblin King", "👹", HUMAN, 1.85, "The biggest thief of them all.", 7, 1.9, 3.4, scale=1.5,
             skills=(4001, 5003, 5004)),
    Creature(203, "FrostGiant", "Frost Giant", "🥶", ELEMENTS, 1.85, "Winter walks behind it.", 10, 1.9, 2.6, scale=1.9,
             skills=(4001, 5005, 5006)),
    Creature(204, "Lich", "Lich", "☠", UNDEAD, 1.85, "A sorcerer who declined to die.", 7, 2.3, 3.0, True, 1.5,
             skills=(4003, 5007, 5008, 5009)),
    Creature(205, "Dragon", "Ember Dragon", "🐉", DRAGON, 1.5, "The mountain's oldest tenant.", 11, 2.2, 3.2, scale=2.0,
             skills=(4002, 5010, 5011)),
    Creature(206, "DemonLord", "Demon Lord", "👿", DEMON, 1.85, "Master of the burning deep.", 12, 2.4, 3.4, scale=1.8,
             skills=(4002, 5012, 5013, 5014)),
]

PETS = [
    Creature(301, "Fox", "Fox", "🦊", ANIMAL, 1.2, "Nips at heels and is gone.", 0.9, 1.1, 5, scale=0.7,
             skills=(4002, 6001, 6002)),
    Creature(302, "Bear", "Bear", "🐻", ANIMAL, 1.3, "Stands between you and harm.", 1.4, 0.9, 5, scale=0.8,
             skills=(4002, 6003, 6004)),
    Creature(303, "Turtle", "Turtle", "🐢", ANIMAL, 1.1, "In no hurry to fall.", 1.8, 0.7, 5, scale=0.7,
             skills=(4001, 6005, 6004)),
    Creature(304, "Whelp", "Whelp", "🐲", DRAGON, 1.3, "Small now. Not for long.", 1.0, 1.3, 5, True, 0.7,
             skills=(4004, 6006, 6002)),
    Creature(305, "Owl", "Owl", "🦉", ANIMAL, 1.6, "Sees everything, says little.", 0.8, 1.1, 5, True, 0.7,
             skills=(4005, 6007, 6010)),
    Creature(306, "Phoenix", "Phoenix", "🔥", ELEMENTS, 1.6, "Has been through worse.", 0.9, 1.5, 5, True, 0.7,
             skills=(4004, 6008, 6009)),
    Creature(307, "Sprite", "Sprite", "🧚", PLANTS, 1.6, "Mends what others break.", 0.8, 1.0, 5, True, 0.7,
             skills=(4005, 6009, 6005)),
    Creature(308, "Wisp", "Wisp", "✨", ELEMENTS, 1.6, "A light with opinions.", 0.7, 1.3, 5, True, 0.7,
             skills=(4006, 6010, 6007)),
]

# The companions that come with wings.
ELVES = [
    Creature(501, "Wisp", "Glimmer", "🌟", ELEMENTS, 1.6, "Drifts along at your shoulder.", speed=5, scale=0.5),
    Creature(502, "Sprite", "Dewdrop", "💧", PLANTS, 1.6, "Drifts along at your shoulder.", speed=5, scale=0.5),
    Creature(503, "Phoenix", "Cinder", "🪶", ELEMENTS, 1.6, "Drifts along at your shoulder.", speed=5, scale=0.5),
]

# The developer console's target.
TRAINING_DUMMY = Creature(99, "Golem", "Training Dummy", "🎯", ELEMENTS, 1.85, "Takes it all.", 10000, 0.1, 0)

# What stands in the maze, by class.
BYSTANDERS = {
    "TradeNpc": Creature(601, "Merchant", "Merchant", "👳", HUMAN, 1.8, "Has just the thing."),
    "Portal": Creature(602, "Portal", "Portal", "🌀", ELEMENTS, 2.5, "Leads deeper in."),
    "Chest": Creature(603, "Chest", "Chest", "🧰", ELEMENTS, 1.0, "Probably not a trap."),
    "Altar": Creature(604, "Altar", "Altar", "⛩", ELEMENTS, 1.5, "Grants a blessing."),
    "Item": Creature(605, "ItemIcon", "Treasure", "🎁", ELEMENTS, 1.5, "Yours for the taking."),
}

CREATURES = [TRAINING_DUMMY, *MONSTERS, *BOSSES, *PETS, *ELVES, *BYSTANDERS.values()]


def icon(creature):
    return f"Icon_Monster_{creature.id}"
