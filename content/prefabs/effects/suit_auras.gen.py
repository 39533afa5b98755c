"""The auras at a suit wearer's feet: three colours of three strengths."""

COLOURS = {"yellow": "#ffd860", "blue": "#60b8ff", "red": "#ff6048"}

AURA = """<Object>
  <Object name="Circle" position="0 0.05 0">
    <ParticleSystem loop="true" rate="1" lifetime="2" size="{size}" spin="30" facing="flat" alphas="0 0.7 0"
                    material.texture="fx_rune" material.color="{colour}"/>
  </Object>
  <ParticleSystem loop="true" rate="{motes}" shape="ring" radius="0.55" drift="0 1.1 0" orbit="90" lifetime="0.8 1.3"
                  size="0.15 0.3" sizes="0.5 1 0" material.texture="fx_star" material.color="{colour}"/>
</Object>
"""


def generate():
    for name, colour in COLOURS.items():
        for level in (1, 2, 3):
            yield (f"prefabs/effects/Fx_Equ_{name}_level_{level}.xml",
                   AURA.format(colour=colour, size=1.5 + 0.25 * level, motes=4 * level))
