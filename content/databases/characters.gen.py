"""The character templates with their stats and level tables, and the monster and boss rows (content/lib/roster.py)."""
import gear
import roster

LEVEL_PARAM = 28
TABLE_LEVELS = 200
ATTACK_PER_POINT, HEALTH_PER_POINT = 2, 15

# The power that a point of each stat is worth. The primary stats count through what they feed.
POWER = {"Health": 0.3, "ArmorClass": 2, "MagicalDefense": 2, "CriticalHitPower": 2, "HitPower": 2, "DodgePower": 2,
         "ParryPower": 2, "ToughnessPower": 2, "SkillHitPower": 2, "ResistencePower": 2, "AttackSpeedPower": 2}
DAMAGE_POWER = 4

# Each rate: its base, its linker, the stat that it reads, that stat's scale per point of level factor, and the ceiling.
RATES = {
    "CriticalRate": (0.05, "CriticalRate", "CriticalHitPower", 100, 0),
    "AntiCriticalRate": (0, "CriticalRate", "ToughnessPower", 100, 0),
    "HitRate": (1, "HitRate", "HitPower", 100, 0),
    "DodgeRate": (0.02, "DodgeRate", "DodgePower", 30, 0.4),
    "ParryRate": (0.01, "ParryRate", "ParryPower", 30, 0.4),
    "DamageReduce": (0, "DamageReduce", "ArmorClass", 10, 0.75),
    "MagicalDamageReduce": (0, "MagicalDamageReduce", "MagicalDefense", 10, 0.75),
    "SkillHitRate": (0.97, "SkillHitRate", "SkillHitPower", 100, 0),
    "ResistenceRate": (0, "ResistenceRate", "ResistencePower", 40, 0.4),
}


def ratio(stat, factor):
    return {"LinkerType": "Ratio", "LinkStat": stat, "ValuesFloat": [factor]}


def row(base=0, *links, scaler=None, parameter=0):
    fields = {"BaseValue": base, "StatLinkers": list(links)}
    if scaler:
        fields["LevelScaler"] = {"LevelScalerType": scaler, "ValuesFloat": [parameter]}
    return fields


def linear(first, step):
    return row(first - step, scaler="Multiple", parameter=step)


def fighter_stats(own, damage_stat, speed, sight, attacks_per_second, level_base=9):
    """Adds to a fighter's own rows what all have in common."""
    rows = {"MoveSpeed": row(speed), "SightRange": row(sight),
            "AttackSpeed": row(attacks_per_second, ratio("AttackSpeedPower", 0.001)),
            "DamagePerSecond": row(0, {"LinkerType": "DPS", "LinkStat": damage_stat}),
            # A pet's stars raise this exponent.
            "LevelParam": row(level_base, scaler="Power", parameter=1), **own}
    rows[damage_stat].update(ValueA=1, PowerRatio=DAMAGE_POWER)
    for rate, (base, linker, source, scale, ceiling) in RATES.items():
        rows[rate] = row(base, {"LinkerType": linker, "LinkStat": source, "ValuesInt": [LEVEL_PARAM]})
        rows.setdefault(source, {}).update(ValueA=scale, ValueC=ceiling)
    for stat, power in POWER.items():
        rows.setdefault(stat, {})["PowerRatio"] = power
    return rows


def career_stats(career):
    is_caster = career.main == "Intellegence"
    own = {stat: row(scaler="Database") for stat in ("Strength", "Agility", "Endurance", "Intellegence", "ArmorClass")}
    own.update(Health=row(300, ratio("Endurance", HEALTH_PER_POINT)), Mana=row(100), MagicalDefense=linear(10, 3),
               AttackPower=row(20, ratio("Strength" if is_caster else career.main, ATTACK_PER_POINT)),
               SpellPower=row(20, ratio("Intellegence", ATTACK_PER_POINT)))
    return fighter_stats(own, "SpellPower" if is_caster else "AttackPower", 5, 30, career.attacks_per_second)


def monster_stats(monster):
    own = {"Health": linear(round(140 * monster.health), round(36 * monster.health)),
           "ArmorClass": linear(4, 2), "MagicalDefense": linear(4, 2)}
    for stat in ("AttackPower", "SpellPower"):
        own[stat] = linear(12 * monster.attack, 3 * monster.attack)
    return fighter_stats(own, "AttackPower", monster.speed, 14, 0.7)


def pet_stats(pet):
    def grown(base, step):
        return row(base, ratio("LevelParam", step))

    own = {"Health": grown(200 * pet.health, 50 * pet.health), "ArmorClass": grown(0, 2), "MagicalDefense": grown(0, 2)}
    for stat in ("AttackPower", "SpellPower"):
        own[stat] = grown(12 * pet.attack, 4 * pet.attack)
    return fighter_stats(own, "AttackPower", pet.speed, 10, 0.8, level_base=0)


def template(id, name, model, class_type, stats, skills=(), **fields):
    return {"id": id, "Name": name, "ClassType": class_type, "ModelName": f"Actor_{model}", "Skills": list(skills),
            "StatAsset": {"StatConfigs": [{"StatType": stat, **values} for stat, values in stats.items()]}, **fields}


def creature_template(creature, class_type, stats, **fields):
    return template(creature.id, creature.name, creature.model, class_type, stats, creature.skills, Race=creature.race,
                    Height=creature.height, IconName=roster.icon(creature), Description=creature.desc, **fields)


def templates():
    for career in roster.CAREERS:
        yield template(career.id, career.model, career.model, career.model, career_stats(career), career.skills,
                       BodyParts=[{"Slot": "Weapon", "Model": f"Weapon_{gear.WEAPONS[career.id]}_1"}],
                       Race=roster.HUMAN, Height=1.85, Radius=0.45, StatCSV=f"{career.model}Levels",
                       IconName=f"Icon_Profession_{career.id}01", DieDisappearDelay=0.8,
                       DeathSE="charactor/universal/death", WinSE="event:/charactor/universal/win",
                       LoseSE="event:/charactor/universal/lose")
    for monster in (roster.TRAINING_DUMMY, *roster.MONSTERS, *roster.BOSSES):
        yield creature_template(monster, "Monster", monster_stats(monster), DieDisappearDelay=0.9)
    for pet in (*roster.PETS, *roster.ELVES):
        yield creature_template(pet, "Pet", pet_stats(pet), Radius=0.4, DieDisappearDelay=0.8)
    for class_type, bystander in roster.BYSTANDERS.items():
        yield creature_template(bystander, class_type, {"Health": row(100)}, Radius=0.7)
    # The maze makes one of each on entry, so that its rooms' objects are ready to show.
    for id, class_type in enumerate(("Chest", "Portal", "Altar", "TradeNpc"), 21):
        bystander = roster.BYSTANDERS[class_type]
        yield template(id, bystander.name, bystander.model, class_type, {"Health": row(100)}, Radius=0.7,
                       IconName=roster.icon(bystander))


def level_table(career):
    lines = ["level,strength,agility,stamina,intelligence,armour,attack speed,delta power"]
    main_step = 6
    delta_power = round(main_step * ATTACK_PER_POINT * DAMAGE_POWER + career.armour[1] * POWER["ArmorClass"]
                        + career.stamina[1] * HEALTH_PER_POINT * POWER["Health"] + 3 * POWER["MagicalDefense"])
    for gained in range(TABLE_LEVELS):
        strength, agility, intelligence = (20 + main_step * gained if stat == career.main else 10 + 3 * gained
                                           for stat in ("Strength", "Agility", "Intellegence"))
        stamina, armour = (first + step * gained for first, step in (career.stamina, career.armour))
        lines.append(f"{gained + 1},{strength},{agility},{stamina},{intelligence},{armour},0,{delta_power}")
    return {"id": career.id, "Name": f"{career.model}Levels", "csv": "\n".join(lines)}


def voice(creature):
    if creature in roster.BOSSES:
        return "event:/monster/roar"
    if creature in roster.MONSTERS:
        return "event:/monster/squeak" if creature.health < 0.9 else "event:/monster/growl"
    return ""


def monster_row(creature):
    return {"id": creature.id, "name": creature.name, "desc": creature.desc, "icon": roster.icon(creature),
            "icon_small": roster.icon(creature), "model": f"Actor_{creature.model}", "template": creature.id,
            "race": creature.race, "scale": creature.scale, "range_attack": int(creature.ranged),
            "sound_effect": voice(creature)}


def boss_row(rank, boss):
    level = 1 + 10 * rank
    return {"id": boss.id, "monster_id": boss.id, "name": boss.name, "level": level, "player_level": level,
            "power": 450 + 110 * (level - 1), "gold": 100 * level, "exp": 60 * level, "hp_bar_count": 2 + rank,
            "skills": ",".join(map(str, boss.skills[1:])), "equip_loot": 0, "attrib_desc": boss.desc}


def generate():
    yield "databases/CharacterDatabase.json", list(templates())
    yield "databases/statLevelDatabase.json", [level_table(career) for career in roster.CAREERS]
    # Its entries are made from the monster rows.
    yield "databases/MonsterDatabase.json", []
    # The mass battle test's fighters: each profession with three of its skills and a buff, and a fight pet.
    presets = [{"Name": f"{career.model} 30", "CharaType": "Player", "ModelId": career.id, "Level": 30,
                "Skills": [career.id * 1000 + n for n in (1, 2, 3)], "Buffs": [buff]}
               for career, buff in zip(roster.CAREERS, (105, 106, 104))]
    presets.append({"Name": "Fox 3 stars", "CharaType": "FightPet", "ModelId": 301, "Level": 30, "PetStarBig": 3})
    yield "databases/CharacterInstanceDatabase.json", [{"id": id, **preset} for id, preset in enumerate(presets, 1)]
    yield "tables/monster_config/roster.json", [monster_row(creature) for creature in roster.CREATURES]
    yield "tables/boss_config/roster.json", [boss_row(rank, boss) for rank, boss in enumerate(roster.BOSSES)]
    # The monsters, bosses and pets are drawn from their models (content/art/portraits.gen.py).
    drawn = {*roster.MONSTERS, *roster.BOSSES, *roster.PETS}
    icons = " ".join(f"{roster.icon(creature)} {creature.glyph}" for creature in roster.CREATURES if creature not in drawn)
    yield "ui/icons/monsters.xml", f"<Library><Icons>{icons}</Icons></Library>"
