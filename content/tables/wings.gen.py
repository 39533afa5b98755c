"""Wings: each type a chain of steps with the elf that shows it, the material the steps cost and the buff they grow."""
import gear
import roster
from buffs import buff, buff_files, stat

STEPS, FEATHER, WING_ITEM = 12, 331001, 2300000
ELF_IDS = [elf.id for elf in roster.ELVES]
# A wing's stat, its buff and what the buff raises, by type.
KINDS = {
    1: ("Glimmer Wings", gear.ATTACK, 6201, "Starlit Edge", "✴", "AttackPower"),
    2: ("Dewdrop Wings", gear.HEALTH, 6202, "Morning Dew", "💦", "Health"),
    3: ("Cinder Wings", gear.ARMOUR, 6203, "Ember Skin", "🔥", "ArmorClass"),
}
STAT_STEP = {gear.ATTACK: 12, gear.HEALTH: 90, gear.ARMOUR: 10}
WING_TINTS = {1: "#8fc8ff", 2: "#5fd36e", 3: "#ff7a45"}


def level_of(step):
    """Odd steps raise the level, even ones only the buff."""
    return (step + 1) // 2


def look_of(kind, step):
    """The elf changes every four steps, each type starting from its own."""
    return ELF_IDS[(kind - 1 + (max(step, 1) - 1) // 4) % len(ELF_IDS)]


def row(kind, step):
    name, stat_id, buff_id, buff_name, _, _ = KINDS[kind]
    level, buff_level = level_of(step), step // 2
    cost = gear.pairs((WING_ITEM + kind, 1)) if step == 0 else gear.pairs((FEATHER, 5 * step))
    return {"id": kind * 1000 + step, "name": name, "type": kind, "cost": cost, "condition": "", "inner_level": step,
            "level": level, "grade": 1, "editor_model_id": look_of(kind, step),
            "attrib": gear.pairs((stat_id, STAT_STEP[stat_id] * level)) if step else "", "special_id": 0,
            "special_level": 0, "special_desc": "Its elf strikes beside you for %num% of your attack.",
            "buff_id": buff_id, "buff_level": buff_level,
            "buff_desc": f"{buff_name} raises your {roster_word(stat_id)} by %num%.", "model": "Idle",
            "attrib_delta": "", "speical_delta": f"{4 * level}%", "buff_level_delta": f"{3 * buff_level}%",
            "battle_power": 30 * step}


def roster_word(stat_id):
    return {gear.ATTACK: "attack", gear.HEALTH: "health", gear.ARMOUR: "armour"}[stat_id]


def items():
    for kind, (name, *_) in KINDS.items():
        yield gear.item(WING_ITEM + kind, name, f"Icon_Item_{WING_ITEM + kind}", gear.OTHER, 3,
                        "Gives its wings and the elf that comes with them.")
    yield gear.item(FEATHER, "Elf Feather", f"Icon_Item_{FEATHER}", gear.MATERIAL, 2, "Raises a wing by a step.",
                    diamond_cost=2)


def generate():
    yield "tables/wing_config/wings.json", [row(kind, step) for kind in KINDS for step in range(STEPS + 1)]
    yield "tables/item_config/wings.json", list(items())
    yield "tables/buff_parameter_config/wings.json", [
        {"id": buff_id * 100 + level, "buff_id": buff_id, "name": buff_name, "level": level, "parameter1": 0.03 * level}
        for _, _, buff_id, buff_name, _, _ in KINDS.values() for level in range(1, STEPS // 2 + 1)]
    # Authored at nothing: the first step has no parameter row, and its buff would keep this value.
    yield from buff_files("wings", [buff(buff_id, buff_name, glyph, 0, f"Raises {roster_word(stat_id)}.",
                                         stat(what, 0), kind="Hidden", source="ElfPetBuff")
                                    for _, stat_id, buff_id, buff_name, glyph, what in KINDS.values()])
    # One glyph for every type, coloured as its elf is, so that the types' tiles tell apart.
    tinted = "".join(f'<Icons tint="{WING_TINTS[kind]}">Icon_Item_{WING_ITEM + kind} 🪽</Icons>' for kind in KINDS)
    yield "ui/icons/wing_items.xml", f"<Library>{tinted}<Icons>Icon_Item_{FEATHER} 🪶</Icons></Library>"
