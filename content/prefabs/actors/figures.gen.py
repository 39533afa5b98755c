"""A body for each figure, named Actor_NAME: an actor over the animated model (docs/art.md)."""

FIGURES = """
    Warrior Mage Assassin Merchant
    Slime FrostSlime Mushroom Boar Goblin GoblinShaman Skeleton Wolf Golem Bat Imp
    GoblinKing SlimeKing FrostGiant Lich Dragon DemonLord
    Fox Bear Turtle Whelp Owl Phoenix Sprite Wisp
""".split()
PROPS = "Tree Rock Pillar Brazier Chest Portal Altar".split()

BODY = """<Object>
  <Actor/>{sounds}
  <Object name="Model" prefab="models/{name}">{animator}{steps}</Object>
</Object>
"""

# Only the heroes' blows and steps are heard: a crowd's would drown them out.
SOUNDS = '<CharacterSound swingSounds_AudioEvent="{}" hitSounds_AudioEvent="{}" parrySounds_AudioEvent="weapon/parry"/>'
HERO_SOUNDS = {
    "Warrior": SOUNDS.format("weapon/swing;weapon/swing_heavy", "weapon/hit_blade"),
    "Mage": SOUNDS.format("skill/cast", "weapon/hit"),
    "Assassin": SOUNDS.format("weapon/swing", "weapon/hit_blade"),
}
STEPS = '<FootStepSound footSteps_AudioEvent="charactor/universal/footstep"/>'


def generate():
    for name in FIGURES + PROPS:
        animator = '<Animator graph="Figure"/>' if name in FIGURES else ""
        body = BODY.format(name=name, animator=animator, sounds=HERO_SOUNDS.get(name, ""),
                           steps=STEPS if name in HERO_SOUNDS else "")
        yield f"prefabs/actors/Actor_{name}.xml", body
