"""The scenes SkillEffects1, SkillEffects2...: every skill effect and projectile, each on a figure for scale."""

from skill_effects import EFFECTS, PROJECTILES

COLUMNS, ROWS, SPACING = 3, 4, 5.6

SCENE = """<Scene>
  <Object name="Camera" tag="MainCamera" position="0 22 -21" rotation="46 0 0">
    <Camera background="#bcd6ee" field-of-view="56"/>
  </Object>
  <Object name="Sun" rotation="50 35 0"><Light color="#fff2d8"/></Object>
  <Object prefab="Land_Meadow"/>
  {}
</Scene>
"""


def exhibit(index, name):
    x = (index % COLUMNS - (COLUMNS - 1) / 2) * SPACING
    z = ((ROWS - 1) / 2 - index // COLUMNS) * SPACING * 1.25
    raised = name.startswith("Proj_") or name.endswith(("Hit", "Strike"))
    height = 1.8 if name == "Fx_Stun" else 1 if raised else 0
    figure = "" if name.startswith("Proj_") else '<Object prefab="models/Warrior"/>'
    return f'<Object position="{x} 0 {z}" rotation="0 150 0">{figure}<Object prefab="{name}" position="0 {height} 0"/></Object>'


def generate():
    names = ["Fx_" + name for name in EFFECTS] + ["Proj_" + name for name in PROJECTILES]
    page = COLUMNS * ROWS
    for start in range(0, len(names), page):
        exhibits = (exhibit(index, name) for index, name in enumerate(names[start:start + page]))
        yield f"scenes/SkillEffects{start // page + 1}.xml", SCENE.format("\n  ".join(exhibits))
