"""The skills of monsters, bosses and pets. content/lib/roster.py hands them out."""
from skills import *

SLIME, GOBLIN, SKELETON, IMP = 101, 104, 106, 110
BOSS_EFFECT_SCALE = 0.65
WARNING = fx("Warning")
BLAST = sound("skill/explosion")


def bolt(id, name, glyph, projectile, kind, hit):
    return attack(id, name, glyph, anim("Attack1"), missile(projectile, 11), damage(kind), spark(hit), reach=5)


def support(id, name, glyph, text, *lists, below, **fields):
    """For the friend who is worst off."""
    return skill(id, name, glyph, text, anim("Cast"), *lists, reach=7, SkillAlignment="Friendly", AIs=hurt(below), **fields)


def heal(id, name, glyph, share, *lists, cooldown):
    # Its check is also how far the AI looks for the hurt.
    return support(id, name, glyph, "Heals the friend who is worst off.", sound("skill/heal"),
                   area(7, side="Friendly", SortType="Stats", TargetSortOrder="Min", TargetSortSub=1, SortValueType="Ratio"),
                   damage("Heal", share), at("Hitting", fx("Heal", "PosHit")), *lists, below=0.7, cooldown=cooldown)


ATTACKS = [
    attack(4001, "Strike", "👊", anim("Attack1"), single(), damage("Physical"), reach=0.8),
    attack(4002, "Claw", "🐾", anim("Attack2"), fx("Claw", Scale=0.7), single(), damage("Physical"), reach=0.8),
    bolt(4003, "Hex Bolt", "🟣", "ShadowBolt", "Darkness", "ArcaneHit"),
    bolt(4004, "Ember", "🔥", "Fireball", "Fire", "FireHit"),
    bolt(4005, "Glimmer", "✨", "HolyBolt", "Light", "HolyHit"),
    bolt(4006, "Spark", "⚡", "LightningOrb", "Lightning", "ArcaneHit"),
]

MONSTERS = [
    skill(4101, "Spores", "🍄", "Poisons those nearby.", anim("Cast"), fx("PoisonCloud", Scale=0.7), area(1.8),
          damage("Poison", 0.5), inflict(POISONED), cooldown=12),
    skill(4102, "Gore", "🐗", "Charges its prey.", rush(), at("Beginning", fx("Dash")), anim("Thrust"), single(),
          damage("Physical", 1.6), cooldown=12, reach=5),
    heal(4103, "Mend", "💚", 3, cooldown=12),
    skill(4104, "Rend", "🩸", "Leaves a bleeding wound.", anim("Attack3"), fx("Claw"), single(), damage("Physical", 1.2),
          inflict(BLEEDING), spark("BloodHit"), cooldown=10, reach=0.8),
    skill(4105, "Stomp", "🗿", "Shakes the ground around it.", anim("Slam"), fx("GroundRing", Scale=0.6), BLAST, area(2),
          damage("Earth", 1.8), cooldown=12),
    skill(4106, "Chill Touch", "❄", "Slows its target.", anim("Attack3"), single(), damage("Water", 1.2), inflict(CHILLED),
          spark("FrostHit"), cooldown=10, reach=0.8),
    skill(4107, "Drain", "🦇", "Feeds on its target.", anim("Thrust"), boon(BLOODTHIRST, 0.6, 4), single(),
          damage("Physical", 1.3), spark("BloodHit"), cooldown=12, reach=0.8),
]


def minions(id, name, glyph, monster):
    return skill(id, name, glyph, "Calls up servants.", anim("Cast"), sound("skill/summon"), summon(monster, 10, 2),
                 cooldown=24, reach=6)


def ultimate(id, name, glyph, text, *lists, reach=2):
    """Announced over the boss's head, then cast with a bar that a stun breaks."""
    return skill(id, name, glyph, text, *lists, shake(0.4), cooldown=15, reach=reach, AIs=announced(3))


BOSSES = [
    ultimate(5001, "Royal Splash", "💦", "Crashes down on all around.", sing(2, WARNING), fx("GroundRing"), BLAST, area(3),
             damage("Water", 3.5), knock_back(2)),
    minions(5002, "Split", "🟢", SLIME),
    ultimate(5003, "King's Cleave", "🪓", "A sweep that makes all around bleed.", sing(2, WARNING), fx("Whirl"),
             sound("weapon/spin"), area(3), damage("Physical", 3.5), inflict(BLEEDING)),
    minions(5004, "Call the Guard", "👺", GOBLIN),
    ultimate(5005, "Blizzard", "🌨", "Freezes its target and those beside it.", sing(2), fx("Blizzard", "PosTarget"),
             sound("skill/ice"), area(3, "PosTarget"), damage("Water", 3.5), inflict(FROZEN), reach=7),
    skill(5006, "Glacial Stomp", "❄", "Chills all around.", anim("Slam"), fx("FrostNova"), sound("skill/ice"), area(3),
          damage("Water", 1.6), inflict(CHILLED), cooldown=9),
    ultimate(5007, "Soul Storm", "☠", "A fan of shadows that weakens.", sing(2), sound("skill/curse"),
             missile("ShadowBolt", 10, pierce=True, SpawnCount=5), damage("Darkness", 2.5), inflict(WEAKENED),
             spark("ShadowStrike"), reach=7),
    minions(5008, "Raise the Dead", "💀", SKELETON),
    skill(5009, "Hex", "🐸", "Turns its target into a slime.", anim("Cast"), missile("PoisonBolt", 10), damage("Darkness", 0.8),
          inflict(HEXED), spark("PoisonHit"), cooldown=20, reach=6),
    ultimate(5010, "Skyfall", "☄", "Brings down a meteor.", sing(2), fx("Meteor", "PosTarget"),
             at("Striking", area(3, "PosTarget"), BLAST, TimeDelay=0.45), damage("Fire", 4), reach=7),
    skill(5011, "Fire Breath", "🐉", "Burns everything before it.", anim("Cast", 3, 0.2, 1.1),
          at("Beginning", fx("FireBreath"), sound("skill/fire"), TimeDelay=0.3), area(4.5, CheckAngle=70), damage("Fire", 0.7),
          inflict(BURNING), cooldown=10, reach=3),
    ultimate(5012, "Hellfire", "🌋", "A pillar of flame that stuns.", sing(2), fx("FlamePillar", "PosTarget"), BLAST,
             area(2, "PosTarget"), damage("Fire", 4), inflict(STUNNED, 1), reach=7),
    minions(5013, "Open the Pit", "😈", IMP),
    skill(5014, "Enrage", "😡", "Hits harder as its health falls.", anim("Cast"), fx("Roar"), sound("monster/roar"),
          boon(LAST_STAND, 0.8), cooldown=20, reach=4),
]

PETS = [
    skill(6001, "Pounce", "🤸", "Leaps at an enemy and makes it bleed.", rush(), anim("Thrust"), fx("Claw"), single(),
          damage("Physical", 2.2), inflict(BLEEDING), cooldown=10, reach=5),
    skill(6002, "Rally", "🎺", "Hastens its friends.", anim("Cast"), sound("skill/buff"), area(7, side="Friendly"),
          boon(HASTE, 0.2, target="Result"), cooldown=20, reach=5),
    skill(6003, "Maul", "🤕", "A heavy blow that stuns.", anim("Slam"), fx("GroundRing", Scale=0.5), single(),
          damage("Physical", 2.4), inflict(STUNNED, 1), cooldown=12),
    skill(6004, "Challenge", "🥊", "Draws the attention of nearby enemies, and hardens its hide.", anim("Cast"), fx("Roar"),
          sound("monster/growl"), area(3), inflict(TAUNTED, 2), boon(IRON_SKIN, 0.5), cooldown=18),
    skill(6005, "Shell Ward", "🫧", "Gives its friends a barrier.", anim("Cast"), area(7, side="Friendly"),
          boon(BARRIER, 0.12, target="Result"), cooldown=20, reach=5),
    skill(6006, "Flame Puff", "🌶", "Burns everything before it.", anim("Cast"), fx("FireBreath"), sound("skill/fire"),
          area(4.5, CheckAngle=70), damage("Fire", 1.8), inflict(BURNING), cooldown=11, reach=3.5),
    skill(6007, "Hush", "🤫", "Silences an enemy.", anim("Cast"), missile("ArcaneBolt"), damage("Magical", 1.8),
          inflict(SILENCED), spark("ArcaneHit"), cooldown=12, reach=6),
    skill(6008, "Sunfire", "🌞", "Raises a pillar of flame under the enemy.", anim("Cast"), fx("FlamePillar", "PosTarget"), BLAST,
          area(1.8, "PosTarget"), damage("Fire", 2.6), cooldown=12, reach=6),
    heal(6009, "Dewdrop", "⛲", 4, cleanse(), cooldown=12),
    skill(6010, "Jolt", "🌩", "Lightning that breaks a cast.", anim("Cast"), fx("Lightning", "PosTarget"),
          sound("skill/lightning"), single(), damage("Lightning", 2.4), inflict(STUNNED, 0.5), cooldown=11, reach=6),
]


# What a pet's skill does at a level, with its strength there as "%p1%".
PET_TEXTS = {
    6001: "Leaps at an enemy for %p1% damage, and makes it bleed.",
    6002: "Hastens its friends: they move and attack %p1% faster.",
    6003: "A heavy blow for %p1% damage that stuns.",
    6004: "Draws the attention of nearby enemies, and hardens its hide: %p1% more armour and magic defence.",
    6005: "Gives its friends a barrier worth %p1% of their health.",
    6006: "Burns everything before it for %p1% damage.",
    6007: "Silences an enemy, and hits it for %p1% damage.",
    6008: "Raises a pillar of flame under the enemy for %p1% damage.",
    6009: "Heals the friend who is worst off for %p1%, and rids it of afflictions.",
    6010: "Lightning for %p1% damage that breaks a cast.",
}


def to_size(entry):
    """Effects grow with their caster, but a boss's skills reach little further than anyone's."""
    return entry._replace(behaviours=[{**each, "Scale": BOSS_EFFECT_SCALE} if "ParticleName" in each else each
                                      for each in entry.behaviours])


def pet_strength(entry, level):
    """Each level adds a whole percent or more, near the growth of other skills, so its texts read as round figures."""
    step = max(0.01, round(strength(entry) * GROWTH, 2))
    return round(strength(entry) + step * (level - 1), 4)


def generate():
    # A pet's skill row sets its strength at each level, so the record has no level scaler to add more.
    yield from skill_files("creatures", [*ATTACKS, *MONSTERS, *map(to_size, BOSSES), *PETS],
                           scaled=lambda entry: entry.id not in PET_TEXTS)
    yield "tables/pet_battle_skill_config/creatures.json", [
        {"id": entry.id * 100 + level, "skill_id": entry.id, "skill_level": level, "name": entry.name,
         "descripition": PET_TEXTS[entry.id], "icon": icon(entry.id), "cost": f"(1,{800 * level * level})",
         "param_value1": pet_strength(entry, level),
         "battle_power_rate": round(0.1 + 0.02 * level, 2)} for entry in PETS for level in range(1, 11)]
