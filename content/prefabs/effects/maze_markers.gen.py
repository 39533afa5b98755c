"""The rings under a maze room's monster that tell how hard it is to the player, and the floor boss's."""

MARKERS = {"Low": "#7ee06a", "Even": "#ffd75a", "High": "#ff6a4a", "Boss": "#c060ff"}


def generate():
    for name, colour in MARKERS.items():
        yield f"prefabs/effects/Fx_MazeLevel{name}.xml", f"""<!-- Under a maze monster, for as long as the room shows it. -->
<Object>
  <Object position="0 0.32 0">
    <ParticleSystem loop="true" prewarm="true" rate="1.5" lifetime="1.4" size="2.6" sizes="0.7 1 1.1" alphas="0 0.9 0"
                    facing="flat" material.texture="fx_ring" material.color="{colour}"/>
  </Object>
</Object>
"""
