"""A short form for buffs (docs/buffs.md): each becomes a database record, a `buff_config` row and an icon."""

SOURCES = ["None", "SkillBuff", "SystemBuff", "PetBuff", "MazeTrapBuff", "MazeBuff", "FightBossBuff", "MazeBattle",
           "ElfPetBuff", "PetPassiveBuff"]
HIDDEN, AMONG_BUFFS, AMONG_DEBUFFS, SPECIAL = range(4)
DISPLAYS = {"Buff": AMONG_BUFFS, "Debuff": AMONG_DEBUFFS, "Hidden": HIDDEN}


def node(kind, timing=None, *, knob=None, **fields):
    """A behaviour or a condition. `knob` is a parameter's number and the behaviour's property that it sets."""
    return {"$type": kind, **({"Timing": timing} if timing else {}), **fields, **({"knob": knob} if knob else {})}


def stat(name, value, method="TotalPercent", knob=1, **fields):
    return node("ModifyStatBehaviour", StatType=name, ModifyStatMethod="StatModifier" + method, ModifyValue=value,
                knob=(knob, "ModifyValue"), **fields)


def attack(share, knob=1, **fields):
    return [stat(name, share, knob=knob, **fields) for name in ("AttackPower", "SpellPower")]


def defence(share, knob=1):
    return [stat(name, share, knob=knob) for name in ("ArmorClass", "MagicalDefense")]


def state(name, **fields):
    return node("CharacterStateBehaviour", CharaState=name, **fields)


def damage(kind, share, timing=None, link=None, **fields):
    """A share of the caster's damage per second, unless `link` says otherwise. Parameter 1 sets the share."""
    link = link or {"LinkType": "Stats", "LinkStat": "DamagePerSecond"}
    return node("DamageBehaviour", timing, SkillDamage={"DamageType": kind, "LinkValue": share, **link},
                knob=(1, "SkillDamage.LinkValue"), **fields)


def effect(name, point="Center", timing=None, **fields):
    return node("PlayEffectBehaviour", timing, ParticleName="Fx_Buff_" + name, PosSubType=point, BindToParent=True,
                **fields)


def sound(name, timing="Beginning"):
    return node("BuffSoundEffectBehaviour", timing, SoundEvent="event:/skill/" + name)


def buff(id, name, glyph, seconds, text, *behaviours, kind="Buff", source="SkillBuff", display=None, **fields):
    """`seconds` is whole, and 0 for no limit. A behaviour may be a list of them. `fields` go to the record."""
    nodes = [each for entry in behaviours for each in (entry if isinstance(entry, list) else [entry])]
    nodes = [{"Id": number, **each} for number, each in enumerate(nodes, 1)]
    knobs = [(each["Id"], each.pop("knob")) for each in nodes if "knob" in each]
    parameters = [{"Id": number, "ComponentId": target, "ParamName": what} for target, (number, what) in knobs]
    row = {"id": id, "name": name, "descripition": text, "icon": f"Icon_Buff_{id}", "last_time": seconds,
           "buff_type": SOURCES.index(source), "buff_display": DISPLAYS[kind] if display is None else display}
    return {"id": id, "BuffType": kind, "Behaviours": nodes, "Parameters": parameters, **fields}, row, glyph


def debuff(*arguments, **fields):
    return buff(*arguments, kind="Debuff", **fields)


def buff_files(feature, buffs):
    yield f"databases/buffDatabase/{feature}.json", [record for record, _, _ in buffs]
    yield f"tables/buff_config/{feature}.json", [row for _, row, _ in buffs]
    icons = " ".join(f"{row['icon']} {glyph}" for _, row, glyph in buffs)
    yield f"ui/icons/{feature}_buffs.xml", f"<Library><Icons>{icons}</Icons></Library>"
