"""Levels, professions and rebirth."""
import roster
from drawn_icons import DRAWN

LEVEL_CONDITION = 113
LEVEL_CAPS = [80, 100]  # By rebirth level.
PROFESSION_LEVELS = [1, 20, 40, 60]
STAT_IDS = {"Health": 1, "Strength": 3, "Agility": 4, "Intellegence": 6}
# A word joiner after the space keeps a stat's name on the line of its figure.
JOIN = "\u2060"

PROFESSIONS = {
    1: [("Warrior", "⚔", "Holds the front line with sword and shield, and outlasts whatever comes."),
        ("Knight", "🛡", "A sworn blade whose guard is as feared as the swing."),
        ("Champion", "🏅", "Has never yet left a field to the enemy."),
        ("Warlord", "🦁", "Armies move when a warlord points.")],
    2: [("Mage", "🔮", "Burns and freezes whole packs from a safe distance."),
        ("Sorcerer", "🪄", "No longer needs the book."),
        ("Elementalist", "🌩", "Storm and flame come when called."),
        ("Archmage", "🧙", "Writes the spells that others study.")],
    3: [("Assassin", "🗡", "Two daggers, quick feet and a knack for weak spots."),
        ("Stalker", "🥷", "Is usually noticed too late."),
        ("Nightblade", "🌙", "Strikes between two heartbeats."),
        ("Phantom", "🎭", "A rumour with a blade.")],
}


def levels():
    for reborn, cap in enumerate(LEVEL_CAPS):
        for level in range(1, cap + 1):
            # What it takes to reach this level from the one before.
            exp = 0 if level == 1 else (40 * (level - 1) + 8 * (level - 1) ** 2) * (1 + reborn)
            raw = reborn * 1000 + level
            yield {"id": raw, "raw_level": raw, "reborn": reborn, "level": level, "exp": exp,
                   "battle_power": 400 + 90 * (level - 1) + 4000 * reborn, "max_adventure": 2 + level // 20}


def professions():
    for reborn in range(len(LEVEL_CAPS)):
        for career in roster.CAREERS:
            for step, (name, _, description) in enumerate(PROFESSIONS[career.id]):
                id, level = career.id * 100 + step + 1, PROFESSION_LEVELS[step]
                # Only the present profession's bonus applies, so each includes those before it.
                rank = reborn * 2 * len(PROFESSION_LEVELS) + step
                main, health = 40 * rank, 600 * rank
                main_name = career.main.replace("Intellegence", "Intelligence")
                yield {"id": reborn * 1000 + id, "profession_id": id, "reborn": reborn, "career": career.id,
                       "name": name, "description": description, "icon": f"Icon_Profession_{id}", "minlevel": level,
                       "condition": f"({LEVEL_CONDITION}>={level})" if step else "",
                       "attrib": f"({STAT_IDS[career.main]},{main})&({STAT_IDS['Health']},{health})",
                       "award_icon": f"Icon_Profession_{id}", "award_type": "Attributes",
                       # The celebration joins type and award with a bare ":"; the award brings the space after it.
                       "award_desc": f" {main_name} {JOIN}+{main}, Health {JOIN}+{health}"}


def rebirths():
    yield {"id": 1, "reborn": 0, "icon": "Icon_Rebirth_0", "maxlevel": LEVEL_CAPS[0],
           "condition": f"({LEVEL_CONDITION}>={LEVEL_CAPS[0]})", "reborn_desc": "Begin again, stronger than before.",
           "description": "Your level and profession start over.\\nYour equipment, pets and skills stay with you.",
           "award_desc": f"The level cap rises to {LEVEL_CAPS[1]}.\\nEvery profession grants far greater attributes."}
    # The end of the road: it only gives the last level cap.
    yield {"id": 2, "reborn": 1, "icon": "Icon_Rebirth_1", "maxlevel": LEVEL_CAPS[1],
           "reborn_desc": "You have been reborn.", "award_desc": ""}


def generate():
    yield "tables/level_config/growth.json", list(levels())
    yield "tables/profession_config/growth.json", list(professions())
    yield "tables/reborn_config/growth.json", list(rebirths())
    # Its entries are made from the profession rows.
    yield "databases/ProfessionDatabase.json", []
    # A profession drawn in place of its glyph (the warrior's, whose crossed swords are the power's) takes no glyph.
    icons = " ".join(f"Icon_Profession_{career}0{step} {glyph}"
                     for career, line in PROFESSIONS.items() for step, (_, glyph, _) in enumerate(line, 1)
                     if f"Icon_Profession_{career}0{step}" not in DRAWN)
    yield "ui/icons/professions.xml", f"<Library><Icons>{icons} Icon_Rebirth_0 🌱 Icon_Rebirth_1 🔆</Icons></Library>"
