"""The professions' skills with their levels and runes, and the gestures that the code asks for by id."""
import gear
from item_icons import scroll_icon
from skills import *

WOLF = 107
FOLLOW_UP = 3101
SKILL_LEVELS = RUNE_LEVELS = 20
SCROLLS = 450000
# A rune adds this share to its skill's strength at first, and then with each level.
RUNE_BONUS, RUNE_GROWTH = 0.1, 0.03
# For a profession's skills in order: the character level, and the step of the profession, that each needs.
UNLOCKS = [(1, 1), (3, 1), (6, 1), (10, 1), (20, 2), (40, 3)]

SWING, HEAVY = sound("weapon/swing"), sound("weapon/swing_heavy")

ATTACKS = [
    attack(1000, "Sword Combo", "⚔",
           combo(("Attack1", fx("Slash"), SWING), ("Attack2", fx("SlashBack"), SWING), ("Attack3", fx("SlashHeavy"), HEAVY)),
           area(1.6, CheckAngle=150, TargetMax=3), damage("Physical")),
    attack(2000, "Arcane Bolts", "🔮",
           combo(*((clip, sound("skill/cast")) for clip in ("Attack1", "Attack2", "Cast"))),
           missile("ArcaneBolt", 18), damage("Magical"), spark("ArcaneHit"), reach=6),
    attack(3000, "Dagger Combo", "🗡",
           combo(("Attack1", fx("Claw"), SWING), ("Attack2", fx("SlashBack"), SWING), ("Thrust", fx("Thrust"), SWING)),
           single(), damage("Physical"), reach=1),
]

# Each skill with its two runes: a name, an icon, what it adds in words, and in behaviours. The first skill of each
# profession breaks a cast, which the tower's tutorial relies on.
SKILLS = [
    (skill(1001, "Shield Charge", "🛡", "Rush at an enemy and stun it.", rush(), at("Beginning", fx("Dash")), anim("Thrust"),
           sound("weapon/hit_heavy"), single(), damage("Physical", 1.8), inflict(STUNNED), spark("HolyHit"), cooldown=9, reach=6),
     ("Breach", "🔨", "sunders its armour", inflict(SUNDERED)), ("Vanguard", "🏰", "shields you", boon(BARRIER))),
    (skill(1002, "Whirlwind", "🌪", "Spin, striking everything around you three times.", anim("Spin", 3, 0.25), fx("Whirl"),
           sound("weapon/spin"), area(2.6), damage("Physical", 0.9), cooldown=7),
     ("Razor Wind", "🩸", "causes bleeding", inflict(BLEEDING)), ("Tailwind", "💨", "hastens you", boon(HASTE, seconds=4))),
    (skill(1003, "Earthshaker", "💥", "Slam the ground and throw nearby enemies back.", anim("Slam"), fx("GroundRing"), shake(),
           sound("skill/explosion"), area(3.2), damage("Physical", 2.6), knock_back(2), cooldown=12),
     ("Aftershock", "💫", "stuns", inflict(STUNNED, 1)), ("Magma", "🌋", "sets the enemy alight", inflict(BURNING))),
    (skill(1004, "Battle Cry", "📣", "Roar, raising your attack for a while.", anim("Cast"), fx("Roar"), sound("monster/roar"),
           boon(MIGHT, 0.3), cooldown=18, reach=4),
     ("Bloodlust", "🧛", "lets your blows heal you", boon(BLOODTHIRST)),
     ("Defiance", "🦏", "makes you unstoppable", boon(UNSTOPPABLE))),
    (skill(1005, "Sword Wave", "🌊", "Send out a wave that cuts through every enemy in its path.", anim("Attack3"),
           fx("SlashHeavy"), HEAVY, missile("SwordWave", 13, pierce=True, radius=1.2), damage("Physical", 3), spark("BloodHit"),
           cooldown=10, reach=7),
     ("Undertow", "❄", "slows", inflict(CHILLED)), ("Riptide", "⏳", "shortens your cooldowns", hasten(2))),
    (skill(1006, "Iron Bastion", "🏰", "Raise a barrier that absorbs damage and wounds attackers.", anim("Cast"), fx("Blessing"),
           boon(BARRIER, 0.25), boon(THORNS), cooldown=20, reach=4),
     ("Renewal", "💚", "restores health", boon(REGENERATION)), ("Undying", "🕊", "lets you rise once more", boon(SECOND_WIND))),

    (skill(2001, "Frost Lance", "🧊", "Hurl a shard of ice that freezes its target.", anim("Thrust"), sound("skill/ice"),
           missile("FrostBolt", 20), damage("Water", 1.9), inflict(FROZEN), spark("FrostHit"), cooldown=9, reach=7),
     ("Brittle", "🔨", "sunders its defences", inflict(SUNDERED)), ("Rime", "❄", "leaves it chilled", inflict(CHILLED, 6))),
    (skill(2002, "Fireball", "🔥", "Throw a fireball that bursts among the enemy and burns.", anim("Cast"), sound("skill/fire"),
           missile("Fireball", 12, IgnoreHitting=True,
                   SubBehaviours=at("ProjectileHit", area(2, "PosParent"), sound("skill/explosion"))),
           damage("Fire", 2), inflict(BURNING), spark("FireHit"), cooldown=7, reach=7),
     ("Blast Wave", "💥", "throws the enemy back", knock_back(1.5)),
     ("Cinder Cloak", "☄", "wraps you in flame", boon(FLAME_CLOAK))),
    (skill(2003, "Frost Nova", "❄", "Chill the enemies around you and push them away.", anim("Slam"), fx("FrostNova"),
           sound("skill/ice"), area(3.6), damage("Water", 2.2), inflict(CHILLED), knock_back(2.5), cooldown=11, reach=7,
           AIs=[FOES_NEAR]),
     ("Deep Freeze", "🧊", "freezes", inflict(FROZEN)), ("Ice Armour", "🛡", "shields you", boon(BARRIER))),
    (skill(2004, "Thunderstorm", "⚡", "Call down three bolts on an enemy and those beside it.", anim("Cast", 3, 0.25, 1.1),
           fx("Lightning", "PosTarget"), sound("skill/lightning"), area(1.6, "PosTarget"), damage("Lightning", 1.2),
           cooldown=10, reach=7),
     ("Static", "🤐", "silences", inflict(SILENCED)), ("Overcharge", "🎯", "sharpens your aim", boon(KEEN_EYE))),
    (skill(2005, "Spirit Wolf", "🐺", "Summon a wolf to fight at your side, and gain a barrier.", anim("Cast"), fx("Cast"),
           sound("skill/summon"), summon(WOLF, 14), boon(BARRIER, 0.15), cooldown=22, reach=7),
     ("Pack Leader", "🐾", "calls a second wolf", summon(WOLF, 14)), ("Wild Bond", "💚", "restores health", boon(REGENERATION))),
    (skill(2006, "Meteor", "☄", "Gather your strength, then bring a meteor down on the enemy.", sing(1.2), fx("Meteor", "PosTarget"),
           at("Striking", area(3, "PosTarget"), shake(0.4), sound("skill/explosion"), TimeDelay=0.45), damage("Fire", 6),
           cooldown=18, reach=7),
     ("Impact", "💫", "stuns", inflict(STUNNED)), ("Firestorm", "🌋", "leaves the enemy burning", inflict(BURNING, 8))),

    (skill(3001, "Shadowstep", "🥷", "Appear behind an enemy and stun it, opening it to a Backstab.",
           at("Beginning", fx("Vanish", BindToObject=False)), rush("TargetBack", IsTeleport=True),
           anim("Attack1", IsTowardsTarget=True), SWING, single(), damage("Physical", 1.2), inflict(STUNNED, 1.5),
           spark("ShadowStrike"), follow_up(FOLLOW_UP, 3), cooldown=8, reach=7),
     ("Expose", "🔨", "sunders its armour", inflict(SUNDERED)), ("Fleet", "💨", "hastens you", boon(HASTE, seconds=4))),
    (skill(3002, "Fan of Knives", "🔪", "Throw five daggers in a fan.", anim("Attack2"), sound("weapon/shoot"),
           missile("Dagger", 18, SpawnCount=5), damage("Physical", 0.9), spark("BloodHit"), cooldown=7, reach=5),
     ("Barbs", "🩸", "causes bleeding", inflict(BLEEDING)), ("Nightshade", "🧪", "poisons", inflict(POISONED))),
    (skill(3003, "Venom Cloud", "🧪", "Smash a vial whose fumes poison the enemy three times over.", anim("Attack1", 3, 0.15, 0.7),
           at("Beginning", fx("PoisonCloud", "PosTarget"), sound("skill/curse"), TimeDelay=0.2), area(2.2, "PosTarget"),
           damage("Poison", 0.5), inflict(POISONED), cooldown=11, reach=5),
     ("Wither", "🥀", "weakens", inflict(WEAKENED)), ("Choke", "🤐", "silences", inflict(SILENCED))),
    (skill(3004, "Blade Dance", "🌀", "Whirl through five quick cuts at everything near.", anim("Spin", 5, 0.13),
           fx("Whirl", Scale=0.75), SWING, area(2), damage("Physical", 0.65), spark("BloodHit"), cooldown=10),
     ("Red Dance", "🧛", "lets your blows heal you", boon(BLOODTHIRST, seconds=4)),
     ("Blur", "😇", "makes you untouchable", boon(SANCTUARY, seconds=1))),
    (skill(3005, "Killer's Focus", "🎯", "Strike critically more often, with poisoned blades.", anim("Cast"), fx("Vanish"),
           sound("skill/buff"), boon(KEEN_EYE, 0.3), boon(VENOM_BLADES), cooldown=18, reach=4),
     ("Frenzy", "💨", "hastens you", boon(HASTE)), ("Cold Blood", "✨", "rids you of afflictions", cleanse("Self"))),
    (skill(3006, "Execution", "💀", "Leap at an enemy for one terrible blow.", rush(JumpPower=5), anim("Slam"), fx("SlashHeavy"),
           shake(), sound("weapon/hit_blade"), single(), damage("Physical", 6.5), spark("ShadowStrike"), cooldown=16, reach=5),
     ("Reaper", "⏳", "shortens your cooldowns", hasten(3)), ("Terror", "🥀", "weakens", inflict(WEAKENED))),
]

BACKSTAB = skill(FOLLOW_UP, "Backstab", "🗡", "A deep stab that follows a Shadowstep.", anim("Thrust"), fx("Thrust"),
                 sound("weapon/hit_blade"), single(), damage("Physical", 1.8), inflict(BLEEDING), spark("BloodHit"),
                 cooldown=8, BaseType="NextSkill")


def teleport(id, name, effect):
    return gesture(id, name, at("Beginning", fx(effect, BindToObject=False), sound("skill/summon")))


FLOURISHES = [("Slam", "GroundRing", "weapon/hit_heavy"), ("Cast", "FrostNova", "skill/ice"), ("Spin", "Whirl", "weapon/spin")]
GESTURES = [
    teleport(17, "Arrive", "Blessing"), teleport(18, "Depart", "Summon"),
    teleport(50518019, "Leave the Maze", "Summon"), teleport(50518020, "Pass the Gate", "Vanish"),
    *(gesture(id, "Promotion", anim("Win"), fx("Blessing"), fx(effect), sound("skill/buff"))
      for id, (_, effect, _) in zip((207, 208, 209), FLOURISHES)),
    *(gesture(id, "Set Out", anim(clip), fx(effect), sound(event))
      for id, (clip, effect, event) in zip((210, 213, 211), FLOURISHES)),
    # What a figure on a stage does when tapped. The mage's second is its "Set Out".
    *(gesture(id, "Show", anim(clip)) for id, clip in {204: "Attack1", 205: "Attack3", 206: "Spin", 212: "Thrust",
                                                       214: "Win", 201: "Attack2", 202: "Thrust", 203: "Slam"}.items()),
]


def career_of(entry):
    return entry.id // 1000 if any(entry is learnt for learnt, *_ in SKILLS) else 0


def unlock_rows(entry):
    first_level, step = UNLOCKS[entry.id % 1000 - 1]
    career = career_of(entry)
    for level in range(1, SKILL_LEVELS + 1):
        needed = first_level + 2 * (level - 1)
        yield {"id": entry.id * 100 + level, "skill_id": entry.id, "skill_level": level, "unlock_level": needed,
               "career": career, "profession": career * 100 + step, "reborn": 0, "cost": 60 * needed * (level - 1),
               "next_skill": 0, "arg1": round(strength(entry) * (1 + GROWTH * (level - 1)), 4),
               "arg2": entry.fields["CoolDown"], "arg3": 0, "arg4": 0}


def runes():
    """Each rune as a skill of its own, with its `rune_config` row and the behaviours that it adds."""
    for base, *variants in SKILLS:
        for order, (name, glyph, adds, behaviours) in enumerate(variants, 1):
            id = base.id * 10 + order
            what = "damage" if any("SkillDamage" in each for each in base.behaviours) else "strength"
            entry = Skill(id, name, glyph, "", base.behaviours + behaviours,
                          {**base.fields, "BaseType": "Rune", "RelatedSkillId": base.id})
            yield entry, {"id": id, "name": name, "icon": icon(id), "skillid": base.id, "order": order,
                          "descripition": f"{base.name} has %p1% {what}, and also {adds}.",
                          "levelup_desc": f"{what.capitalize()}: %p1%", "cost": gear.pairs((SCROLLS + id, 1)),
                          "param_value1": round(strength(base) * (1 + RUNE_BONUS), 4),
                          "param_value1_per_level": round(strength(base) * RUNE_GROWTH, 4)}, behaviours


def rune_levels():
    spent = 0
    for level in range(1, RUNE_LEVELS + 1):
        grade, score = divmod(level - 1, 5)
        dust = 10 * (level - 1)
        spent += dust
        yield {"id": level, "grade": grade + 1, "score": score, "rune_money_cost": dust, "total_rune_money": spent,
               "scroll_cost": grade if score == 0 else 0, "battle_power": 40 * level}


def generate():
    learnt = [entry for entry, *_ in SKILLS]
    yield from skill_files("heroes", [*GESTURES, *ATTACKS, *learnt, BACKSTAB], career_of)
    yield "tables/skill_unlock_config/heroes.json", [row for entry in learnt for row in unlock_rows(entry)]

    entries, rows, added = zip(*runes())
    yield "databases/skillRuneDatabase/heroes.json", [record(entry) for entry in entries]
    yield "tables/rune_config/heroes.json", list(rows)
    yield "tables/rune_levelup_config/heroes.json", list(rune_levels())
    # A scroll shows a scroll sealed with the sign of what its rune adds rather than the rune's glyph, so that the bag
    # reads it as a scroll and the shop tells its scrolls apart.
    yield "tables/item_config/rune_scrolls.json", [
        gear.item(SCROLLS + entry.id, f"Scroll: {entry.name}", scroll_icon(behaviours, entry.glyph), gear.OTHER, 4,
                  f"Teaches the rune {entry.name}, or raises its grade.", (gear.ARENA,))
        for entry, behaviours in zip(entries, added)]
    yield "ui/icons/runes.xml", gear.icon_library({icon(entry.id): entry.glyph for entry in entries})
