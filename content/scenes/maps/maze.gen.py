"""The maze's one room, which every room of a floor re-dresses: a walled hall with a door on each side, numbered places
for the room's objects, a centre dais and a set of props per style, and the boss room's extras; round it the cavern
it stands in, with a paved passage out of each door."""

import math

from gltf import static_model
from scenery import crystals, ground, paving, pebble, rock, scatter
from shapes import darker, join

HALF_X, HALF_Z = 6, 8
WALL = "#5b5670"
STONE = "#8a8398"
# Style 1 to 5 pick these, round; a room without a style wears the first.
DAIS_COLOURS = ["#b89a5a", "#7a9ab8", "#9ab87a", "#b87a8a", "#a08ab8"]
PROP_SETS = [
    [("Brazier", -4.5, 6.5), ("Brazier", 4.5, 6.5), ("Pillar", -4.8, -6.2), ("Pillar", 4.8, -6.2)],
    [("Rock", -4.6, 6.2), ("Tree", 4.4, 6.4), ("Rock", 4.7, -6.0), ("Tree", -4.5, -6.3)],
    [("Pillar", -4.8, 6.4), ("Pillar", 4.8, 6.4), ("Pillar", -4.8, -6.2), ("Pillar", 4.8, -6.2)],
    [("Tree", -4.6, 6.3), ("Tree", 4.6, 6.3), ("Brazier", -4.7, -6.2), ("Brazier", 4.7, -6.2)],
    [("Rock", -4.7, 6.4), ("Brazier", 4.6, 6.4), ("Pillar", -4.7, -6.2), ("Rock", 4.7, -6.1)],
]
# Where the room's objects stand, by position id; they face the player's way in.
PLACES = [(0, 1.5), (-3, 2.5), (3, 2.5), (0, 4.5), (-3.5, -1), (3.5, -1), (-2, 5), (2, 5)]
# South, North, West, East: where the door is, which way its wall runs, and where the player steps in.
DOORS = {"S": (0, -HALF_Z, 0), "N": (0, HALF_Z, 0), "W": (-HALF_X, 0, 90), "E": (HALF_X, 0, 90)}
DIRECTION = {"S": "South", "N": "North", "W": "West", "E": "East"}
ENTRIES = {0: (0, -HALF_Z + 2.2), 1: (0, HALF_Z - 2.2), 2: (-HALF_X + 2.2, 0), 3: (HALF_X - 2.2, 0), 4: (0, -2.5)}
GLOW = 'material.texture="fx_ring" material.blend="additive" material.lit="false"'
# The cavern's rock, lit near the room and fading into the dark of the plane past it.
CAVE, FAR = "46405c", "211c32"
# The passages are paved as the room's floor is, a shade darker and warmer against the cavern's cold light.
PASSAGE = "857460"
# How far from the room's edge the cavern has faded out.
FADE = 24

FIRE = """<Object position="0 1.3 0"><Light type="point" color="#ff9a40" intensity="1.2" range="6"/>
      <ParticleSystem loop="true" prewarm="true" rate="22" shape="cone" radius="0.2" angle="10" speed="1 1.8"
                      lifetime="0.5 0.9" size="0.7 1.1" sizes="0.7 1 0.2" colors="#ffd060;#ff6a20;#b02010"
                      rotation="0" material.texture="fx_flame"/></Object>"""


def box(name, x, y, z, sx, sy, sz, colour, extra=""):
    return (f'<Object name="{name}" position="{x} {y} {z}" scale="{sx} {sy} {sz}">'
            f'<MeshRenderer mesh="cube" material.color="{colour}"/>{extra}</Object>')


def prop(kind, x, z):
    fire = FIRE if kind == "Brazier" else ""
    return f'<Object prefab="{kind}" position="{x} 0 {z}"><NavBlocker outline="ellipse" size="1 1"/>{fire}</Object>'


def walls():
    """Each side's wall has a gap of 3 for its door."""
    yield box("WallN_L", -3.75, 1.2, HALF_Z + 0.4, 4.5, 2.4, 0.8, WALL)
    yield box("WallN_R", 3.75, 1.2, HALF_Z + 0.4, 4.5, 2.4, 0.8, WALL)
    yield box("WallS_L", -3.75, 0.3, -HALF_Z - 0.4, 4.5, 0.6, 0.8, WALL)
    yield box("WallS_R", 3.75, 0.3, -HALF_Z - 0.4, 4.5, 0.6, 0.8, WALL)
    for side, x in (("W", -HALF_X - 0.4), ("E", HALF_X + 0.4)):
        yield box(f"Wall{side}_L", x, 0.9, -5, 0.8, 1.8, 7.6, WALL)
        yield box(f"Wall{side}_R", x, 0.9, 5, 0.8, 1.8, 7.6, WALL)


def door(side):
    x, z, turn = DOORS[side]
    across = "3 2.6 1.2" if turn == 0 else "1.2 2.6 3"
    low = side == "S"
    arch_h = 0.6 if low else 2.8
    pillars = "".join(box(f"Post{i}", px, arch_h / 2, pz, 0.6, arch_h, 0.6, STONE)
                      for i, (px, pz) in enumerate(((-1.6, 0), (1.6, 0)) if turn == 0 else ((0, -1.6), (0, 1.6))))
    lintel = "" if low else box("Lintel", 0, 2.95, 0, *((3.8, 0.4, 0.7) if turn == 0 else (0.7, 0.4, 3.8)), STONE)
    closed = box("Rubble", 0, 0.5, 0, *((3, 1, 0.9) if turn == 0 else (0.9, 1, 3)), "#4a4458")
    inward = {"S": (0, 0.6), "N": (0, -0.6), "W": (0.6, 0), "E": (-0.6, 0)}[side]
    return f"""<Object name="Door{side}" position="{x} 0 {z}">
    <Object name="Door{side}Open">{pillars}{lintel}
      <Object position="0 0.05 0" scale="2 1 2"><MeshRenderer mesh="disc" material.color="#7fc6e0" {GLOW}/></Object>
    </Object>
    <Object name="Door{side}Close" active="false">{pillars}{lintel}{closed}</Object>
    <Object name="Door{side}Click" position="{inward[0]} 0.2 {inward[1]}" active="false">
      <ParticleSystem duration="0.3" burst="18" speed="2 4" lifetime="0.3 0.5" size="0.25" gravity="-2"
                      material.texture="fx_spark" colors="#bff4ff;#5fb8ff"/>
    </Object>
    <Object name="Portal{side}" position="{inward[0]} 0 {inward[1]}">
      <BoxCollider size="{across}" center="0 1.3 0" is_trigger="true"/>
      <MazePortal direction="{DIRECTION[side]}"/>
      <ParticleSystem loop="true" prewarm="true" rate="10" shape="box" box="2 0.2 2" speed="0.6 1.2" lifetime="1 1.6"
                      size="0.18 0.3" material.texture="fx_spot" colors="#d8f8ff;#60c0ff"/>
    </Object>
  </Object>"""


def dais(index, colour):
    return (f'<Object name="Centre{index}" position="{PLACES[0][0]} 0 {PLACES[0][1]}" active="false">'
            f'<Object scale="3 0.16 3" position="0 0.08 0"><MeshRenderer mesh="cylinder" material.color="{colour}"/></Object>'
            f'<Object scale="2.2 0.1 2.2" position="0 0.2 0"><MeshRenderer mesh="cylinder" material.color="#e8e0c8"/></Object>'
            "</Object>")


def surrounds():
    """What a taller or wider screen sees past the walls: rough rock, a paved passage leading out of each door, and
    scattered stones and crystals, none of them tall just south of the room, where the camera looks over them."""
    edge_x, edge_z = HALF_X + 1, HALF_Z + 1

    def outside(x, z):
        return max(abs(x) - edge_x, abs(z) - edge_z)

    def in_passage(x, z, margin=0):
        return abs(x) < 1.7 + margin or abs(z) < 1.7 + margin

    def colour_at(x, z, rng):
        fade = min(1.0, max(0.0, outside(x, z)) / FADE)
        patch = 0.04 * (1 + math.sin(x / 2.3) * math.cos(z / 2.9))
        return darker(CAVE, round(0.75 * fade * fade + patch + rng.uniform(0, 0.04), 2))

    reach = FADE + HALF_Z + 4
    passage = paving(1.6, reach / 2, PASSAGE, tile=1.6)
    passages = [passage.at(z=(edge_z + reach) / 2), passage.at(z=-(edge_z + reach) / 2),
                passage.turn(yaw=90).at(x=(edge_x + reach) / 2), passage.turn(yaw=90).at(x=-(edge_x + reach) / 2)]
    stones = [rock("3e3850"), rock("463f58").scale(0.6), pebble("524b66"), pebble("3a3448")]
    return (ground(reach + 6, colour_at, seed=7) + join(passages)
            + scatter(stones, 70, reach - 4, lambda x, z: 0.6 < outside(x, z) and not in_passage(x, z, 0.6), seed=7)
            + scatter([crystals("6fb0d8").scale(0.7), crystals("8a7fe0").scale(0.5)], 16, reach - 6,
                      lambda x, z: 3 < outside(x, z) and not in_passage(x, z, 1) and z > -edge_z, seed=8))


def scene():
    names = lambda prefix, count: ";".join(f"{prefix}{i}" for i in range(count))
    config = ('<MazeRoomConfig CameraTarget="CameraTarget" ClickEffect="TapMarker" BossRoomGroup="BossRoom" '
              f'Positions="{names("Place", len(PLACES))}" CenterStages="{names("Centre", len(DAIS_COLOURS))}" '
              f'RoomProps="{names("Props", len(PROP_SETS))}" '
              + " ".join(f'Door{s}OpenGroup="Door{s}Open" Door{s}CloseGroup="Door{s}Close" '
                         f'Door{s}ClickEffect="Door{s}Click" Portal{s}="Portal{s}"' for s in "NSWE")
              + "/>")
    objects = [
        f'<Object name="Room">{config}</Object>',
        f'<Object name="Floor"><NavGround size="{2 * HALF_X + 1} {2 * HALF_Z + 1}"/>'
        f'<BoxCollider size="{2 * HALF_X + 2} 0.2 {2 * HALF_Z + 2}" center="0 -0.1 0" is_trigger="true"/>'
        f'<Object scale="{2 * HALF_X + 2} 1 {2 * HALF_Z + 2}"><MeshRenderer mesh="plane" material.color="{STONE}"/></Object>'
        f'<Object position="0 0.02 0" scale="{2 * HALF_X - 2} 1 {2 * HALF_Z - 2}"><MeshRenderer mesh="plane" material.color="#a59c8a"/></Object>'
        "</Object>",
        # The cavern round the room, just under its floor, so a tall screen sees ground above and below the room.
        '<Object name="Cavern" prefab="Maze_Cavern" position="0 -0.04 0"/>',
        # Wide enough that a landscape screen's far corner sees no sky past it; the cavern fades into it.
        f'<Object name="Outside" position="0 -0.3 0" scale="200 1 200"><MeshRenderer mesh="plane" material.color="#{FAR}"/></Object>',
        *walls(),
        *(door(side) for side in "NSWE"),
        '<Object name="CameraTarget" position="0 0 0.5"/>',
        '<Object name="RoomLight" position="0 9 0"><Light type="point" intensity="0.5" range="26"/></Object>',
        '<Object name="TapMarker" active="false"><ParticleSystem duration="0.2" burst="1" lifetime="0.45" size="1.4" '
        f'sizes="0.3 1 1.2" alphas="1 0.8 0" rotation="0" {GLOW} material.color="#fff2b0"/></Object>',
        *(f'<Object name="Place{i}" position="{x} 0 {z}" rotation="0 180 0"/>' for i, (x, z) in enumerate(PLACES)),
        *(dais(i, colour) for i, colour in enumerate(DAIS_COLOURS)),
        *(f'<Object name="Props{i}" active="false">' + "".join(prop(*p) for p in props) + "</Object>"
          for i, props in enumerate(PROP_SETS)),
        '<Object name="BossRoom" active="false">'
        + "".join(prop("Brazier", x, z) for x, z in ((-4.6, 6.4), (4.6, 6.4), (-4.6, -5.8), (4.6, -5.8)))
        + '<Object position="0 0.03 1.5" scale="7 1 7"><MeshRenderer mesh="disc" material.color="#a02828" '
          'material.texture="fx_rune" material.blend="additive" material.lit="false"/></Object>'
        + "</Object>",
        *(f'<Object name="PlayerSpawner{id}" position="{x} 0 {z}"><PlayerSpawner id="{id}" radius="0"/></Object>'
          for id, (x, z) in ENTRIES.items()),
        # The two sides of a room fight.
        '<Object name="MonsterSpawner1" position="0 0 -4"><MonsterSpawner id="1" radius="1"/></Object>',
        '<Object name="MonsterSpawner2" position="0 0 4.5"><MonsterSpawner id="2" radius="1"/></Object>',
    ]
    return "<Scene>\n  " + "\n  ".join(objects) + "\n</Scene>\n"


def generate():
    yield "scenes/maps/Map_Maze.xml", scene()
    yield static_model("Maze_Cavern", surrounds())
