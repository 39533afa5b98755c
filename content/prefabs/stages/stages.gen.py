"""The stages on which panels show a figure. It stands at the origin and faces the camera."""

# How far back and how high the camera is.
STAGES = {"CharacterStage": (5.2, 1.55), "CharacterStageNear": (4.2, 1.45), "CharacterStageFar": (7, 1.8),
          "CharacterStageWorldBoss": (5, 1.5), "CharacterStagePetReborn": (4.6, 1.3),
          "CharacterStageMelthingCopy": (6, 1.6)}
# Where a pet floats beside the figure. At the figure's head height its wings cross a wide hat's brim, so where a stage
# shows the hero with a pet it floats above the shoulder. The common stage's pictures are short and narrow (a page's
# title right above, a podium's place): there it also floats a step further back and out.
SIDE_OFFSETS = {"CharacterStage": "-1.25 0.65 -1.0", "CharacterStageFar": "-1.1 0.85 -0.4"}


def generate():
    for name, (distance, height) in STAGES.items():
        yield f"prefabs/stages/{name}.xml", f"""<Object layer="UIModel">
  <CharacterStage sideOffset="{SIDE_OFFSETS.get(name, '-1.1 0.3 -0.4')}"/>
  <Object name="Camera" position="0 {height} {distance}" rotation="5 180 0">
    <Camera depth="-5" field-of-view="30" background="#00000000" fog="false" layers="UIModel"/>
  </Object>
  <Object name="Light" rotation="30 155 0"><Light color="#fff4e0" layers="UIModel"/></Object>
</Object>"""
