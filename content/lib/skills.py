"""A short form for skills (docs/skills.md). A helper gives a list of behaviours, and `skill` joins such lists."""
from collections import namedtuple

# Each clip's length, and the moment at which its blow lands (docs/art.md).
CLIPS = {"Attack1": (0.6, 0.27), "Attack2": (0.6, 0.27), "Thrust": (0.6, 0.27), "Attack3": (0.8, 0.4),
         "Cast": (0.8, 0.4), "Slam": (1.0, 0.55), "Spin": (0.9, 0.25), "Win": (1.4, 0.3)}
# The share of its first strength that a skill gains with each level.
GROWTH = 0.04
COMBO_SECONDS = 2.5
# How far a projectile flies, in metres.
MISSILE_REACH = 11

# Common buffs (docs/buffs.md).
(MIGHT, BARRIER, REGENERATION, HASTE, IRON_SKIN, KEEN_EYE, SANCTUARY, UNSTOPPABLE, SECOND_WIND, THORNS, FLAME_CLOAK,
 BLOODTHIRST, LAST_STAND, BULWARK, VENOM_BLADES, MOMENTUM, CALL_OF_THE_PACK) = range(101, 118)
CHILLED, STUNNED, SILENCED, TAUNTED, BURNING, POISONED, BLEEDING, SUNDERED, WEAKENED, HEXED, STAGGERED, FROZEN = range(
    201, 213)

Skill = namedtuple("Skill", "id name glyph text behaviours fields")


def node(kind, timing, **fields):
    return [{"$type": kind, "Timing": timing, **fields}]


def joined(lists):
    return [each for entry in lists for each in entry]


def at(timing, *lists, **fields):
    """The same behaviours at another timing, or with other fields."""
    return [{**each, "Timing": timing, **fields} for each in joined(lists)]


# Pacing

def anim(clip, strikes=1, interval=0.0, length=None, **fields):
    """Plays the clip, and raises `Striking` as its blow lands."""
    seconds, blow = CLIPS[clip]
    return node("PlayAnimBehaviour", "Beginning", AnimationName=clip, AnimLength=length or seconds, IsTriggerNextTiming=True,
                NextTimingType="Striking", NextTimingDelay=blow, NextTimingCount=strikes, NextTimingInterval=interval,
                **fields)


def combo(*steps):
    """Each step is a clip and what goes with its blow; one cast plays one step."""
    return joined(anim(clip, IsCombo=True, ComboId=number, NextComboId=(number + 1) % (len(steps) + 1),
                       ComboTime=COMBO_SECONDS, SubBehaviours=at("Beginning", *extras, TimeDelay=CLIPS[clip][1] - 0.1))
                  for number, (clip, *extras) in enumerate(steps, 1))


def sing(seconds, *meanwhile):
    """A charge-up with a cast bar. `Striking` follows unless it is broken off."""
    return (node("PlayAnimBehaviour", "Beginning", AnimationName="Sing", AnimType="Sing", AnimLength=seconds)
            + at("SingBeginToEnd", fx("Charge"), *meanwhile) + at("SingBegin", sound("skill/charge"))
            + node("SkillBehaviourTiming", "SingSuccess", IsTriggerNextTiming=True, NextTimingType="Striking"))


# Looks

def fx(name, where="PosCaster", point="Bottom", **fields):
    return node("PlayParticleEffect", "Striking", ParticleName="Fx_" + name, PosType=where, PosSubType=point,
                **{"BindToObject": where == "PosCaster", **fields})


def sound(event):
    return node("PlaySoundEffectBehaviour", "Striking", SoundEvent="event:/" + event)


def shake(magnitude=0.25):
    return node("CameraBehaviour", "Striking", BehaviourType="Shake", Duration=0.3, Magnitude=magnitude)


def spark(name):
    """On whoever is hit."""
    return at("Hitting", fx(name, "PosHit", "Center"))


# Finding targets: each of these raises `Hitting`.

def area(radius, where="PosCaster", side="Hostile", **fields):
    return node("SingleTargetAndSplashCheck", "Striking", CheckPosType=where, CheckRadius=radius, SkillAlignment=side,
                **fields)


def single(side="Hostile"):
    """The cast target alone: whoever is nearest to where it stands."""
    return area(0.1, "PosTarget", side, SortType="Distance", TargetSortOrder="Min")


def missile(name, speed=14, pierce=False, radius=0.5, **fields):
    return node("SpawnProjectile", "Striking", Template="Proj_" + name, MoveSpeed=speed, ProjectileRadius=radius,
                ProjectileLife=round(MISSILE_REACH / speed, 2), DestroyOnHit=not pierce, **fields)


# What happens to them

def damage(kind, share=1):
    """A share of the caster's damage per second; a normal attack deals one blow's worth."""
    return node("DamageMainAndSplash", "Hitting", TargetType="Result",
                SkillDamage={"DamageType": kind, "LinkType": "Stats", "LinkStat": "DamagePerSecond", "LinkValue": share})


def inflict(buff, seconds=0, chance=1):
    return node("AddBuffBehaviour", "Hitting", TargetType="Result", BuffId=buff, BuffDuration=seconds, PerformRate=chance)


def boon(buff, strength=None, seconds=0, target="Self"):
    """A buff for the caster, or with the target "Result" for those found."""
    params = [{"Id": 1, "ParamType": "Float", "ParamId": 1, "ValueFloat": strength}] if strength else []
    return node("AddBuffBehaviour", "Striking" if target == "Self" else "Hitting", TargetType=target, BuffId=buff,
                BuffDuration=seconds, Params=params)


def knock_back(metres):
    return node("MovementBehaviour", "Hitting", TargetType="Result", MoveType="Backward", Distance=metres, MoveSpeed=12,
                Duration=0.4)


def cleanse(target="Result"):
    return node("SkillRemoveBuffBehaviour", "Striking" if target == "Self" else "Hitting", TargetType=target,
                RemoveBuffType="Debuff")


def rush(to="Target", **fields):
    return node("MovementBehaviour", "Beginning", TargetType="Self", MoveType=to, MoveSpeed=24, Duration=0.35, **fields)


def summon(monster, seconds, count=1):
    return node("SummonActor", "Striking", MonsterId=monster, Radius=2.5, Life=seconds, SummonEffect="Fx_Summon") * count


def hasten(seconds):
    """Shortens the caster's cooldowns."""
    return node("ChangeCoolDownBehaviour", "Striking", TargetType="Self", TimeReduce=seconds)


def follow_up(id, seconds):
    return node("ActiveNextSkillBehaviour", "Striking", NextSkillId=id, ActiveTime=seconds, CastCount=1)


# When the AI casts it

FOES_NEAR = {"$type": "SkillAITargetCount", "TargetType": "Potential", "Compare": "EqualOrGreater", "CompareValue": 1}


def hurt(share):
    """The friend who is worst off, once somebody has less than that share of health."""
    health = {"$type": "SkillAIStat", "TargetType": "Potential", "StatType": "Health", "StatValueType": "Ratio"}
    return [{**health, "Compare": "Less", "CompareValue": share}, {**health, "Compare": "Min"}]


def announced(seconds, priority=1):
    return [{"$type": "SkillAISequence", "Priority": priority, "PrepareTime": seconds}]


# Whole skills

def skill(id, name, glyph, text, *lists, cooldown=0, reach=1.2, **fields):
    """Cast at an enemy, even if it only helps the caster: so the AI saves it for a fight."""
    return Skill(id, name, glyph, text, joined(lists),
                 {"Type": "CastSkill", "SkillAlignment": "Hostile", "CastTargetType": "Single", "CoolDown": cooldown,
                  "CastRange": reach, **fields})


def attack(id, name, glyph, *lists, **fields):
    return skill(id, name, glyph, "A normal attack.", *lists, Type="NormalAttck", ShowCastText=False, **fields)


def gesture(id, name, *lists):
    """Only for show, on the caster."""
    return skill(id, name, "✨", "", *lists, Type="Buff", SkillAlignment="Friendly", CastTargetType="Self",
                 ShowCastText=False)


def strength(entry):
    """The skill's share of damage, or else the strength of its buff; None if it has neither."""
    shares = [each["SkillDamage"]["LinkValue"] for each in entry.behaviours if "SkillDamage" in each]
    shares += [each["Params"][0]["ValueFloat"] for each in entry.behaviours if each.get("Params")]
    return shares[0] if shares else None


def record(entry, scaled=True):
    """Parameter 1 and the first level scaler turn its `strength`; without `scaled`, parameter 1 alone does."""
    behaviours = [{"Id": number, **each} for number, each in enumerate(entry.behaviours, 1)]
    fields = {"id": entry.id, "Name": entry.name, "Behaviours": behaviours, **entry.fields}
    if entry.fields["Type"] == "CastSkill" and strength(entry):
        hit = next((each["Id"] for each in behaviours if "SkillDamage" in each), None)
        knob = ({"ParamType": "Behaviour", "ComponentId": hit, "ParamName": "SkillDamage.LinkValue"} if hit
                else {"ParamType": "Parameter", "ComponentId": 1})
        fields["Parameters"] = [{"Id": 1, **knob}]
        if scaled:
            fields["LevelScalers"] = [{"$type": "SkillLevelScalerRatio", "ComponentId": hit or 1,
                                       "PropType": "DamageLinkValue" if hit else "BuffParam",
                                       "Ratio": round(GROWTH * strength(entry), 4)}]
    return fields


def icon(id):
    return f"Icon_Skill_{id}"


def skill_files(feature, entries, career=lambda entry: 0, scaled=lambda entry: True):
    """The records, `skill_config` rows and icons. A player's bag holds the skills of its `career`."""
    yield f"databases/skillDatabase/{feature}.json", [record(entry, scaled(entry)) for entry in entries]
    yield f"tables/skill_config/{feature}.json", [
        {"id": entry.id, "name": entry.name, "descripition": entry.text, "icon": icon(entry.id), "career": career(entry)}
        for entry in entries]
    icons = " ".join(f"{icon(entry.id)} {entry.glyph}" for entry in entries)
    yield f"ui/icons/{feature}_skills.xml", f"<Library><Icons>{icons}</Icons></Library>"
