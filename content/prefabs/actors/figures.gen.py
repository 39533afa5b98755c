"""A body for each figure, named Actor_NAME: an actor over the animated model (docs/art.md)."""

FIGURES = """
    Warrior Mage Assassin Merchant
    Slime FrostSlime Mushroom Boar Goblin GoblinShaman Skeleton Wolf Golem Bat Imp
    GoblinKing SlimeKing FrostGiant Lich Dragon DemonLord
    Fox Bear Turtle Whelp Owl Phoenix Sprite Wisp
""".split()
PROPS = "Tree Rock Pillar Brazier Chest Portal Altar".split()

BODY = """<Object>
  <Actor/>
  <Object name="Model" prefab="models/{name}">{animator}</Object>
</Object>
"""


def generate():
    for name in FIGURES + PROPS:
        animator = '<Animator graph="Figure"/>' if name in FIGURES else ""
        yield f"prefabs/actors/Actor_{name}.xml", BODY.format(name=name, animator=animator)
