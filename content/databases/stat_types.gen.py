"""The 41 stat types, in the order of their ids: name, short name, display type and place in the character sheet."""
WHOLE, REAL, PERCENT = "IntValue", "FloatValue", "Percentage"

STATS = [
    ("Health", "HP", WHOLE, 5), ("Mana", "MP", WHOLE, 0), ("Strength", "STR", WHOLE, 1), ("Agility", "AGI", WHOLE, 2),
    ("Endurance", "END", WHOLE, 4), ("Intelligence", "INT", WHOLE, 3), ("Attack", "ATK", WHOLE, 6),
    ("Spell Power", "SP", WHOLE, 7), ("Armour", "DEF", WHOLE, 8), ("Magic Defence", "MDEF", WHOLE, 9),
    ("Critical Rate", "CRIT%", PERCENT, 17), ("Hit Rate", "HIT%", PERCENT, 18), ("Dodge Rate", "DOD%", PERCENT, 19),
    ("Block Rate", "BLK%", PERCENT, 0), ("Block", "BLK", WHOLE, 0), ("Parry Rate", "PAR%", PERCENT, 20),
    ("Move Speed", "SPD", REAL, 0), ("Sight", "SIGHT", REAL, 0), ("Damage Reduction", "DR", PERCENT, 22),
    ("Critical", "CRIT", WHOLE, 10), ("Hit", "HIT", WHOLE, 11), ("Dodge", "DOD", WHOLE, 12), ("Parry", "PAR", WHOLE, 13),
    ("Attack Speed", "ASPD", REAL, 21), ("Damage per Second", "DPS", WHOLE, 0), ("Toughness", "TGH", WHOLE, 14),
    ("Magic Reduction", "MDR", PERCENT, 23), ("Level Factor", "LVL", REAL, 0), ("Critical Resist", "ACR", PERCENT, 0),
    ("Shield", "SHD", WHOLE, 0), ("Rebirth", "RB", WHOLE, 0), ("Focus", "FOC", WHOLE, 15),
    ("Skill Hit Rate", "FOC%", PERCENT, 0), ("Resistance", "RES", WHOLE, 16), ("Resist Rate", "RES%", PERCENT, 0),
    ("Haste", "HST", WHOLE, 0), ("Critical Damage", "CDMG", PERCENT, 24), ("Final Reduction", "FDR", PERCENT, 0),
    ("Final Magic Reduction", "FMDR", PERCENT, 0), ("PvP Damage", "PVP+", PERCENT, 0),
    ("PvP Reduction", "PVP-", PERCENT, 0),
]
# A stat's name is also the message of this id plus its own.
NAME_MESSAGES = 11000
PRIMARY = {"STR", "AGI", "END", "INT"}
IN_SUMMARIES = PRIMARY | {"HP", "ATK", "SP", "DEF", "MDEF"}
# A curse may turn these into a weakness.
SIGNED = {"DR", "MDR", "FDR", "FMDR", "PVP+", "PVP-"}


def generate():
    yield "tables/message_config/stat_names.json", [
        {"id": NAME_MESSAGES + id, "chs": name} for id, (name, *_) in enumerate(STATS, 1)]
    yield "databases/StatTypeDatabase.json", [
        {"id": id, "Name": name, "DisplayName": name, "NameShort": short, "DisplayType": display, "DisplayOrder": order,
         "StatLevel": 1 if short in PRIMARY else 2, "StatDisplayLevel": int(short in IN_SUMMARIES),
         "AllowBelowZero": short in SIGNED}
        for id, (name, short, display, order) in enumerate(STATS, 1)]
