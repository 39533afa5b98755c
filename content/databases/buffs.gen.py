"""The buffs that the settings name, and those that skills and pets share."""
from buffs import SPECIAL, attack, buff, buff_files, damage, debuff, defence, effect, node, sound, stat, state

HOUR = 3600
MIGHT, POISON = 101, 206
WOLF = 107
OWN_HEALTH = {"LinkType": "Stats", "LinkStat": "Health", "LinkSubType": "TargetMultiple", "StatValueType": "MaxValue"}
THAT_HIT = {"LinkType": "Damage"}
SERVER = {"source": "SystemBuff", "display": SPECIAL}
MAZE = {"source": "MazeBuff", "display": SPECIAL}
PET = {"source": "PetBuff", "kind": "Hidden"}

NAMED_BY_SETTINGS = [
    buff(1, "A Friend's Help", "🤝", HOUR, "Attack +10%.", attack(0.1), **SERVER),
    buff(2, "A Hero's Help", "💞", HOUR, "Attack and health +20%.", attack(0.2), stat("Health", 0.2), **SERVER),
    buff(3, "Rallied", "📯", HOUR, "Attack +10% for each rally.", attack(0.1), IsUnique=False, StackMax=0, **SERVER),
    buff(4, "Inspired", "💎", HOUR, "Attack +20% for each inspiration.", attack(0.2), IsUnique=False, StackMax=0,
         **SERVER),
    buff(22, "Quick March", "⏩", HOUR, "Challenge any boss within reach at once.", **SERVER),
    buff(24, "Fury", "😡", 0, "The fight has gone on too long: attack +50% for each stack.", attack(0.5),
         effect("Rage"), IsUnique=False, StackMax=0),
    # Evens out a fight: its parameters come from `battle_power_adjust_config`.
    buff(30, "Overwhelming", "⚖", 0, "Stronger against a weaker foe.", attack(0), defence(0, knob=2),
         stat("Health", 0, knob=3), kind="Hidden"),
    buff(711, "Blessing of Blades", "🗡", HOUR, "Attack +15% in the maze.", attack(0.15), **MAZE),
    buff(712, "Blessing of Stone", "🗿", HOUR, "Health +20% in the maze.", stat("Health", 0.2), **MAZE),
]

BOONS = [
    buff(MIGHT, "Might", "💪", 8, "Attack is raised.", attack(0.25), effect("Might"), sound("buff")),
    buff(102, "Barrier", "🛡", 8, "A shield absorbs damage.",
         stat("Shield", 0.2, "TotalAdd", LinkType="Stats", SubLinkType="Health", StatValueType="MaxValue", SetToMax=True),
         effect("Shield"), sound("buff")),
    buff(103, "Regeneration", "💚", 6, "Restores health every second.",
         damage("Heal", 0.03, link=OWN_HEALTH, Interval=1), effect("Heal"), sound("heal")),
    buff(104, "Haste", "💨", 8, "Moves and attacks faster.", stat("AttackSpeed", 0.3), stat("MoveSpeed", 0.3),
         effect("Haste")),
    buff(105, "Iron Skin", "🧱", 8, "Armour and magic defence are raised.", defence(0.5), effect("Guard", "Bottom")),
    buff(106, "Keen Eye", "🎯", 8, "Critical hits come more often.", stat("CriticalRate", 0.25, "TotalAdd"),
         effect("Might")),
    buff(107, "Sanctuary", "😇", 3, "Takes no damage.", state("Invincible"), effect("Holy"), sound("heal")),
    buff(108, "Unstoppable", "🦏", 6, "Shakes off two afflictions, and can't be stunned or slowed.",
         state("ImmuneControl"), node("RemoveBuffBehaviour", "Beginning", RemoveBuffType="Debuff", RemoveCount=2),
         effect("Guard", "Bottom"), node("BuffPlayAnimBehaviour", "Beginning", AnimationName="Cast")),
    buff(109, "Second Wind", "🕊", 30, "Rises again after a killing blow, once a battle.",
         state("Revive", StateValue=0.4, StateDuration=1.5, StateEffect="Fx_Buff_Revive", knob=(1, "StateValue"),
               StateSoundEffect="event:/charactor/universal/revive"),
         node("BuffCoolDownBehaviour", "BeDead", CDPerformType="NextBattle")),
    buff(110, "Thorns", "🌵", 8, "Returns part of each hit to the attacker.",
         damage("Earth", 0.3, "BeHit", THAT_HIT, TargetType="DamageSource",
                Conditions=[node("DamageTypeCondition", DamageType="Heal", Not=True)]), effect("Thorns", "Bottom")),
    buff(111, "Flame Cloak", "☄", 6, "Scorches nearby enemies every second.",
         node("StrikeBehaviour", TimeInterval=1),
         node("SphereCheckBehaviour", "Striking", Radius=2.5, SkillAlignment="Hostile", knob=(2, "Radius")),
         damage("Fire", 0.4, "Hitting", TargetType="Result"), effect("Cloak", "Bottom"), sound("fire")),
    buff(112, "Bloodthirst", "🧛", 8, "Heals by part of the damage dealt.",
         damage("Heal", 0.2, "DamageHit", THAT_HIT, TargetType="DamageSource"), effect("Rage")),
    buff(113, "Last Stand", "🩸", 12, "Attack rises as health falls.",
         attack(0.8, LinkType="Stats", SubLinkType="Health", StatValueType="Ratio", ValueExtend="OneMinus",
                UpdateWithStat=True), effect("Rage")),
    buff(114, "Bulwark", "🏰", 6, "Takes less damage.",
         node("ModifyApplyDamageBehaviour", "BeforeBeApplyDamage", ApplyType="Multiply", LinkValue=0.6,
              Conditions=[node("DamageTypeCondition", DamageType="Heal", Not=True)], knob=(1, "LinkValue")),
         effect("Guard", "Bottom")),
    buff(115, "Venom Blades", "🐍", 10, "Normal attacks may poison.",
         node("AddNewBuffBehaviour", "NormalAttackHit", NewBuffId=POISON, TargetType="DamageTarget", PerformRate=0.5,
              knob=(1, "PerformRate"))),
    buff(116, "Momentum", "🥁", 15, "Every third normal attack grants Might.",
         node("SaveValueBehaviour", "NormalAttackHit", SaveType="PerformCount"),
         *(node(kind, "NormalAttackHit", **fields,
                Conditions=[node("BuffSaveValueCondition", Compare="EqualOrGreater", CompareValue=3)])
           for kind, fields in (("AddNewBuffBehaviour", {"NewBuffId": MIGHT, "Duration": 3}),
                                ("SaveValueBehaviour", {"SaveType": "Clear"})))),
    buff(117, "Call of the Pack", "🐺", 9, "A wolf joins the fight every five seconds.",
         node("BuffSummonActor", Interval=5, MonsterId=WOLF, Radius=2, Life=8, SummonEffect="Fx_Skill_siwang_05"),
         sound("summon")),
    buff(118, "Kinship", "🐾", 0, "Gains a further share of the pets' main attributes.",
         node("ModifyPetAttrBehaviour", ModifyValue=0.1, knob=(1, "ModifyValue")), **PET),
]

AFFLICTIONS = [
    debuff(201, "Chilled", "❄", 4, "Moves and attacks more slowly.", stat("MoveSpeed", -0.4),
           stat("AttackSpeed", -0.25, knob=2), effect("Frost")),
    debuff(202, "Stunned", "💫", 2, "Can't act.", node("StunBehaviour"), effect("Stun", "Top")),
    debuff(203, "Silenced", "🤐", 4, "Can't cast skills.", state("Silence"), effect("Silence", "Top"), sound("curse")),
    debuff(204, "Taunted", "💢", 3, "Must attack whoever taunted it.", state("Taunt"), effect("Taunt", "Top")),
    debuff(205, "Burning", "🔥", 4, "Takes fire damage every second.", damage("Fire", 0.35, Interval=1),
           effect("Burn")),
    debuff(POISON, "Poisoned", "🧪", 6, "Takes poison damage every second, up to five times over.",
           damage("Poison", 0.12, TimeInterval=1), effect("Poison"), StackMax=5),
    debuff(207, "Bleeding", "🩹", 5, "Loses health every second, up to three times over.",
           damage("Physical", 0.2, TimeInterval=1), effect("Bleed"), IsUnique=False, StackMax=3),
    debuff(208, "Sundered", "🔨", 6, "Armour and magic defence are lowered.", defence(-0.35), effect("Curse")),
    debuff(209, "Weakened", "🥀", 6, "Attack is lowered.", attack(-0.25), effect("Curse"), sound("curse")),
    debuff(210, "Hexed", "🐸", 3, "Turned into a harmless slime.", node("TransformBehaviour", ModelName="Actor_Slime"),
           state("Silence"), attack(-0.9), sound("curse")),
    debuff(211, "Staggered", "🌀", 1, "Its cast is broken.", node("CancelCurrentSkillBehaviour", "Beginning"),
           node("BuffPlayAnimBehaviour", "Beginning", AnimationName="Hit")),
    debuff(212, "Frozen", "🧊", 2, "Can't act.", node("StunBehaviour"), effect("Ice"), sound("ice")),
]


def generate():
    yield from buff_files("common", NAMED_BY_SETTINGS + BOONS + AFFLICTIONS)
