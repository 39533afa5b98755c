"""The power-up guide: what each growth area is expected to be worth at each level, and where to grow."""
import gear

LEVELS = range(1, 101)
BP, LEVEL, EQUIP, JEWEL, CONSTELLATION, PET = range(6)
# The standard of each rated area: at level 1, and added for each level after.
STANDARDS = {BP: (900, 160), LEVEL: (200, 40), EQUIP: (150, 45), JEWEL: (20, 18), CONSTELLATION: (20, 15),
             PET: (60, 30)}
# The pets' glyph is a fox: the paw prints are blue, and vanish on the blue tile.
ICONS = {BP: "⚔", LEVEL: "📈", EQUIP: "🛡", JEWEL: "💎", CONSTELLATION: "✨", PET: "🦊"}

# Jump types of the navigation.
MELTING_SHOP, CHARA, MAP_PVE, MAP_TOWER, ARENA, QUICK_FIGHT, BAG, MARKET, PET_STORAGE, CHARA_SKILL = \
    1, 4, 5, 6, 10, 11, 18, 21, 22, 27
MAZE, ELITE, EQUIP_JUMP, JEWEL_JUMP, CONSTELLATION_JUMP, STAR_ARRAY = 35, 36, 37, 38, 39, 28

# (id, group, title, words, jump, tab + 1 or 0, glyph). A group's head row has no title and no glyph of its own: it
# speaks for the area of its number, and wears that area's icon.
# The equipment advice's rows 2 to 5 are the forge's, the slots' and the suits', whose locks the panel knows by id.
ADVICE = [
    (1, EQUIP, "", "Level, star and socket your equipment.", EQUIP_JUMP, 0, ""),
    (2, EQUIP, "Forge", "Forge stronger pieces from the smelter's recipes.", MELTING_SHOP, 0, "⚒"),
    (3, EQUIP, "Slot Levels", "Raise the levels of your equipment slots.", CHARA, 0, "🔨"),
    (4, EQUIP, "Slot Stars", "Add stars to your equipment slots.", CHARA, 0, "🌟"),
    (5, EQUIP, "Suits", "Make suits, and raise the level they share.", MELTING_SHOP, 0, "🥋"),
    (21, EQUIP, "Star Array", "Light the star array's steps with your slots' levels.", STAR_ARRAY, 0, "🌠"),
    (6, JEWEL, "", "Set jewels into your equipment, and combine them.", JEWEL_JUMP, 0, ""),
    (7, JEWEL, "Setting", "Set the jewels you find into your equipment.", BAG, 0, "💍"),
    (8, JEWEL, "Combining", "Combine three jewels into a better one.", BAG, 0, "🔮"),
    (9, CONSTELLATION, "", "Light the stars of the constellations.", CONSTELLATION_JUMP, 0, ""),
    (10, PET, "", "Raise your pets and give them stars.", PET_STORAGE, 0, ""),
    (11, LEVEL, "", "Fight on through the campaign to gain levels.", MAP_PVE, 0, ""),
    (12, 13, "Skills", "Learn your skills and raise them.", CHARA_SKILL, 0, "📜"),
    (13, 13, "Equipment", "Level, star and socket your equipment.", EQUIP_JUMP, 0, "🗡"),
    (14, 13, "Potions and Emblem", "Drink potions for lasting attributes, and earn your emblem's ranks.", CHARA, 0, "🧪"),
    (15, 12, "Quick Battle", "Win a battle's rewards at once.", QUICK_FIGHT, 0, "⚡"),
    (16, 12, "Market", "Buy materials that the market offers today.", MARKET, 0, "🛒"),
    (17, 12, "Sky Tower", "Climb the tower for starstones.", MAP_TOWER, 0, "🏯"),
    (18, 11, "Arena", "Test yourself against other players.", ARENA, 0, "🏟"),
    (19, 11, "Maze", "Brave the maze's rooms for its treasures.", MAZE, 0, "🗝"),
    (20, 11, "Elite Stages", "Beat the elite stages for rare drops.", ELITE, 0, "🐉"),
]


def generate():
    yield "tables/attrib_score_config/power_up.json", [
        {"id": level * 10 + module, "icon": f"Icon_Module_{module}", "module": module, "level": level,
         "rich_level": level, "score": first + step * (level - 1)}
        for level in LEVELS for module, (first, step) in STANDARDS.items()]
    yield "tables/stronger_jump_config/power_up.json", [
        {"id": id, "module": group, "sub_module": title, "sub_module_desc": words, "jump_panel": jump,
         "jump_panel_label": label, "icon": f"Icon_Advice_{id}" if glyph else f"Icon_Module_{group}"}
        for id, group, title, words, jump, label, glyph in ADVICE]
    yield "ui/icons/power_up.xml", gear.icon_library(
        {f"Icon_Module_{module}": glyph for module, glyph in ICONS.items()}
        | {f"Icon_Advice_{id}": glyph for id, *_, glyph in ADVICE if glyph})


# The advice after a lost battle, in its three groups: (id, group, kind, icon, jump, tab + 1 or 0, lit by red dots).
SLOT_LEVELS, JEWELS, FORMATIONS, FORGE, SKILLS, SKILL_SLOTS, PETS, PET_ADVENTURES, PET_STARS = 1, 2, 3, 4, 5, 6, 7, 8, 9
SHOP_CHEST = 47
AFTER_A_LOSS = [
    (1, 1, SLOT_LEVELS, "⚒", CHARA, 0, 1), (2, 1, JEWELS, "💎", JEWEL_JUMP, 0, 1), (3, 1, FORGE, "🛡", EQUIP_JUMP, 0, 0),
    (4, 2, SKILLS, "🗡", CHARA_SKILL, 0, 1), (5, 2, SKILL_SLOTS, "🎯", CHARA_SKILL, 0, 1),
    (6, 3, PETS, "🦊", PET_STORAGE, 0, 0), (7, 3, PET_STARS, "⭐", PET_STORAGE, 0, 0),
    (8, 3, PET_ADVENTURES, "🧭", 0, -1, 0),
]


def advice_after_a_loss():
    yield "tables/battlepower_up_config/power_up.json", [
        {"id": id, "catelog": group, "type": kind, "icon": f"Icon_PowerUp_{id}", "ui_panel": jump,
         "ui_panel_arg": tab, "has_new_flag": lit}
        for id, group, kind, _, jump, tab, lit in AFTER_A_LOSS]
    yield "ui/icons/power_up_advice.xml", gear.icon_library({f"Icon_PowerUp_{id}": glyph
                                                             for id, _, _, glyph, *_ in AFTER_A_LOSS})


_generate_guide = generate


def generate():
    yield from _generate_guide()
    yield from advice_after_a_loss()
