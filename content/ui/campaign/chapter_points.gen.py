"""The stage points of the chapter map: the chapter's first stage and its ten boss stages, climbing from the bottom of
the picture, each boss point with a step for each stage that leads up to it."""

POINTS = 11
BOTTOM, RISE = -1800, 160
# Across a frame of the map's width in the picture's middle, so that the trail keeps the middle when the picture narrows
# beside a scroll bar.
WIDTH = 720
LEFT, RIGHT, TRAIL = 200, 520, 360
SCENERY_OUT = 90
STEPS = 4
STEP_LOOK = 'sprite="circle" color="#7a5a34d0" anchor="center" size="16"'
# Beside each point, on the side its card leaves free, and far enough out that the sword over the card below, which stands
# on the same side, keeps clear of it.
SCENERY = ["Map_Tree", "Map_Mountain", "Map_Pine", "Map_Tent", "Map_Tree", "Map_Pine", "Map_Mountain", "Map_Tree",
           "Map_Pine", "Map_Tent", "Map_Mountain"]


def point(index):
    x = RIGHT if index % 2 == 0 else LEFT
    # The first boss comes four stages after the chapter's first, so three stages lie between them, and four between bosses.
    count = 0 if index == 0 else STEPS - 1 if index == 1 else STEPS
    steps = "".join(f'<Image name="Img_stagepoint{step}" {STEP_LOOK} x="{TRAIL - x}" y="{-RISE * (count + 1 - step) // (count + 1)}"/>'
                    for step in range(1, count + 1))
    return f'<Box name="Pos{index}" anchor="top-left" pivot="0.5 0.5" x="{x}" y="{BOTTOM + RISE * index}" size="260 96">{steps}</Box>'


def scenery(index):
    x = LEFT - SCENERY_OUT if index % 2 == 0 else RIGHT + SCENERY_OUT
    size = 96 if SCENERY[index] == "Map_Mountain" else 72
    return (f'<Icon name="Scenery{index}" sprite="{SCENERY[index]}" anchor="top-left" pivot="0.5 0.5" x="{x}" y="{BOTTOM + RISE * index}" size="{size}" '
            f'alpha="0.85"/>')


def generate():
    names = ";".join(f"Pos{index}" for index in range(POINTS))
    points = "\n      ".join(point(index) for index in range(POINTS))
    pictures = "\n      ".join(scenery(index) for index in range(POINTS))
    yield "ui/campaign/chapter_points.xml", f"""<Library>
  <Piece name="ChapterScenery">
    <Box anchor="top" size="{WIDTH} fill" hit="false">
      {pictures}
      <Icon name="Map_Castle" sprite="Map_Castle" anchor="top-left" pivot="0.5 0.5" x="{LEFT}" y="{BOTTOM + RISE * POINTS - 40}" size="120"/>
    </Box>
  </Piece>

  <Piece name="ChapterPoints" slot="">
    <ListContent slot="$slot" item="ItemStageInfo" template="UI_ItemStageInfo" anchor="top" size="{WIDTH} fill" delay-initial="false"
                 is-use-static-pos="true" pos-static-list="{names}">
      {points}
    </ListContent>
  </Piece>
</Library>
"""
