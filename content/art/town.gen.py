"""The lobby's town: a building for each feature along one street, and the prefab that names their places."""
import math
import random

import campaign
import scenery
from gltf import static_model
from shapes import Shape, ball, box, cone, darker, dome, join, mix, ring, rod

# Far from the battlefield, whose camera would otherwise see it.
ORIGIN = "0 0 -400"


def arena():
    return rod(2.3, 1.5, "d8c8a0", sides=12) + rod(1.9, 1.52, "c89a5e", sides=12) + ring(2.15, 0.35, "b8a478").at(y=1.6) + \
        scenery.banner("c8372d").scale(0.8).at(2, 0, -1.4).paired()


def stall():
    awning = join(box(0.6, 0.1, 2.2, "f4ecd8" if i % 2 else "3f9a6a").at(0.6 * i - 1.2) for i in range(5))
    return box(2.8, 0.9, 1.2, "a9793f").at(y=0.45) + rod(0.07, 2.1, scenery.BARK).at(1.35, 0, -0.7).paired() + awning.turn(pitch=-14).at(y=2.2)


# Feature, building, x, z and the height of its label. Every building stands in the portrait view of the camera at
# rest, so that no entry needs a drag to be seen, and stands whole: the houses are a little smaller than a fight's
# scenery, and each row stands so far in front of the one behind, and so far to its side, that neither its roofs nor its
# labels hide a house behind. There are four rows in the lower part of the screen: the labels leave the room above
# them, under the row of buttons, to the box of a level's gains; the nearest row stands above the town's bottom
# buttons; the middle rows step aside from the street where the townsman stands, and a row's labels stand so far
# apart that a locked one's condition line keeps clear of its neighbours'. The camera keeps as much across on a taller
# phone and sees more on either side of a wide one, so the same places hold on every shape.
SIZE = 0.85
BUILDINGS = [
    ("EliteStage", scenery.portal().scale(1.3 * SIZE), -8.45, 10.45, 3.1),
    ("Map_Tower", scenery.tower(height=6 * SIZE), 0.2, 8.8, 4.35),
    ("PersonalScience", (rod(1.6, 2.6, "c8c4bc", sides=10) + dome(1.7, "4aa0e0", 10).at(y=2.6)).scale(SIZE), 8.5, 10.6, 3.05),
    ("Map_Arena", arena().scale(SIZE), -7.8, 4.55, 1.9), ("Market", stall().scale(SIZE), -0.55, 3.45, 1.5),
    ("Guild", (scenery.house("7a3fb0", width=3.6, height=2.4) + scenery.banner("7a3fb0").scale(0.85).at(2.3, 0, -1.6).paired())
     .scale(SIZE), 7.65, 3.9, 2.45),
    ("Mission", scenery.house().scale(SIZE), -3.8, -1.3, 1.95), ("Shop", scenery.house("e0a030").scale(SIZE), 5.35, -1.3, 2.1),
    ("Melt", (scenery.house("4a4650", "a89c90", width=2.8) + scenery.brazier().at(1.9, 0, -1.4)).scale(SIZE), -6.3, -5.2, 2.1),
    ("Mail", scenery.house("3f8fd0", width=2.2, height=1.7).scale(SIZE), -0.6, -6.25, 1.6),
    ("Friend", scenery.house("e078a0", width=2.8).scale(SIZE), 5.7, -6.1, 2.55),
]
STREET_X, CROSS_Z = -0.55, -3.35


# The town's own ambient light, whatever the stage fought behind it: the first stage's daylight, in which a new
# player first sees it.
DAYLIGHT = campaign.LANDS[0].looks[0]
# The camera stands here, over the town's south, looking north and down.
CAMERA = (0, 26.45, -22.03)
HAZE = "b4cfe0"
# The town's own ground, and beyond it the land that runs to the hills on every shape's horizon, coarser as it goes.
NEAR, FAR, FAR_CELL = 45, 180, 6


def height(x, z):
    """Level over the town and its woods; beyond, the land swells into hills, and far off into a ridge."""
    reach = math.hypot(x, max(z - 4, 0) * 1.15)
    if reach < 50:
        return 0
    swell = min((reach - 50) / 40, 1)
    hills = 3.2 * (1 + math.sin(x / 11 + 1.3) * math.cos(z / 9 - 0.4)) + 1.5 * (1 + math.sin(x / 5.3) * math.sin(z / 6.1))
    ridge = max(0, reach - 105) * 0.16 * (1.2 + math.sin(x / 17 + 0.8) + 0.5 * math.cos(x / 7.1))
    return round(swell * hills + ridge, 3)


def hazed(colour, x, y, z):
    """Far land pales towards the sky, as air lies between."""
    far = math.dist((x, y, z), CAMERA)
    return mix(colour, HAZE, round(min(max((far - 55) / 150, 0), 0.62), 2))


def far_land():
    """The land past the town's ground: coarse uneven triangles, lifted into hills, that reach beyond every edge of
    the view, and woods that thin out over it."""
    rng = random.Random(5)
    count_x, first_z = math.ceil(FAR / FAR_CELL), -math.ceil(30 / FAR_CELL)
    rows = range(first_z, math.ceil(FAR / FAR_CELL) + 1)

    def corner(i, j):
        x, z = (i + rng.uniform(-0.3, 0.3)) * FAR_CELL, (j + rng.uniform(-0.3, 0.3)) * FAR_CELL
        return x, height(x, z) - 0.05, z

    grid = [[corner(i, j) for j in rows] for i in range(-count_x, count_x + 1)]
    triangles = []
    for west, east in zip(grid, grid[1:]):
        for j in range(len(rows) - 1):
            for a, b, c in ((west[j], west[j + 1], east[j]), (east[j], west[j + 1], east[j + 1])):
                x, y, z = ((a[k] + b[k] + c[k]) / 3 for k in range(3))
                if max(abs(x), abs(z)) < NEAR - FAR_CELL:
                    continue  # under the town's own ground
                grass = darker("7cbf55", round(0.05 + 0.08 * (1 + math.sin(x / 7) * math.cos(z / 5)) + rng.uniform(0, 0.05), 2))
                if y > 5:
                    grass = mix(grass, "5f8f4a", min((y - 5) / 10, 0.6))
                triangles.append((a, b, c, hazed(grass, x, y, z)))
    return Shape(triangles) + far_woods(rng)


def far_woods(rng):
    """Cheap trees, fewer the further they stand, from the town's woods out over the hills."""
    kinds = [("2f7a52", "pine"), ("4f9e44", "round"), ("e09a3c", "round"), ("3f8a4a", "pine")]
    placed = []
    while len(placed) < 420:
        x, z = rng.uniform(-FAR * 0.8, FAR * 0.8), rng.uniform(-12, FAR * 0.7)
        reach = math.hypot(x, z)
        if max(abs(x), abs(z)) < 38 or rng.random() < min(reach / 160, 0.85) or z < -12 + abs(x) * 0.1:
            continue
        colour, kind = rng.choice(kinds)
        y = height(x, z)
        colour = hazed(colour, x, y, z)
        size = rng.uniform(1.1, 1.8)
        trunk = hazed(scenery.BARK, x, y, z)
        if kind == "pine":
            tree = rod(0.25, 0.8, trunk, sides=4) + cone(1.5, 2.6, colour, 5).at(y=0.6) + cone(1.05, 1.9, colour, 5).at(y=1.9)
        else:
            tree = rod(0.28, 1.5, trunk, sides=4) + ball(1.4, colour, 5).at(y=2.3)
        placed.append(tree.scale(size).turn(yaw=rng.uniform(0, 360)).at(x, y - 0.1, z))
    return join(placed)


def town_front():
    """Low things on the green before the nearest row, which a tall phone shows below the houses: a fence with a gap
    for the street, a well and flower beds. None stands taller than a door, so none hides a house."""
    post, rail = rod(0.08, 0.75, scenery.BARK, sides=4), box(1.6, 0.08, 0.06, "8a5a32")
    fence = join((post + rail.at(0.8, 0.45) + rail.at(0.8, 0.2)).at(x) for x in (-9.6, -8, -6.4, -4.8, -3.2))
    fence += fence.mirrored().at(STREET_X * 2 + 0.2)
    well = (rod(0.75, 0.6, "a8a294", sides=10) + ring(0.7, 0.16, "8e887c", 10).at(y=0.62)
            + rod(0.06, 1.5, scenery.BARK, sides=4).at(0.62).paired() + box(1.5, 0.1, 0.1, scenery.BARK).at(y=1.5)
            + rod(0.62, 0.02, "3f7fb8", sides=10).at(y=0.5))
    beds = join(box(2.4, 0.22, 0.9, "7a5634").at(z=1.3 * i) + join(scenery.flower(c).scale(1.4).at(-0.8 + 0.55 * k, 0.11, 1.3 * i)
                                                                   for k, c in enumerate(("ffd84a", "f078a8", "ffffff", "f078a8")))
                for i in range(2))
    return (fence.at(0, 0, -8.6) + well.at(-5.4, 0, -10.3) + beds.at(4.2, 0, -10.8) + scenery.rock().scale(0.5).at(-2.4, 0, -10.6)
            + scenery.bush().at(-8.2, 0, -10.9) + scenery.bush().at(8.3, 0, -10.4))


def land():
    def colour_at(x, z, rng):
        return darker("7cbf55", round(0.07 * (1 + math.sin(x / 3) * math.cos(z / 4)) + rng.uniform(0, 0.04), 2))

    def clear_of_buildings(x, z, room):
        return all(math.hypot(x - at[2], z - at[3]) > room for at in BUILDINGS)

    def is_free(x, z):
        return abs(x - STREET_X) > 1.8 and abs(z - CROSS_Z) > 1 and clear_of_buildings(x, z, 3.4)

    def is_wood(x, z):
        return (z > 12.3 or (abs(x) > 13 and z > -6.7)) and clear_of_buildings(x, z, 4.5)

    streets = (scenery.paving(1.2, 3.6, "d8ccb0", 1.2).at(STREET_X, 0, -0.4)
               + scenery.paving(9.6, 0.6, "d8ccb0", 1.2).at(0, 0.004, CROSS_Z))
    trees = [scenery.tree(), scenery.tree("e09a3c"), scenery.pine()]
    small = [scenery.bush().scale(0.6), scenery.flower("ffd84a"), scenery.flower("f078a8"), scenery.tuft("5aa040")]
    return (scenery.ground(NEAR, colour_at, 2.5) + far_land() + streets + town_front()
            + scenery.scatter(trees, 170, 36, is_wood)
            + scenery.scatter(small, 170, 18, is_free))


def generate():
    yield static_model("Land_Town", land())
    # Each building is a model of its own, so that what stands in front of what can be told apart.
    for name, shape, *_ in BUILDINGS:
        yield static_model(f"Town_{name}", shape)
    menus = "\n".join(f'      <MainTownMenu typ="{name}" infoPoint="{name}"/>' for name, *_ in BUILDINGS)
    points = "\n".join(f'    <Object name="{name}" position="{x} {y} {z}"/>\n'
                       f'    <Object name="House_{name}" prefab="Town_{name}" position="{x} 0 {z}"/>' for name, _, x, z, y in BUILDINGS)
    yield "prefabs/system/MainTown.xml", f"""<Object>
  <UIMainTown camCon="Rig" camController="Rig" cam="TownCamera" view="View"
              ambientSky="{DAYLIGHT.sky}" ambientEquator="{DAYLIGHT.horizon}" ambientGround="{DAYLIGHT.ground}">
    <menuInfoPointList>
{menus}
    </menuInfoPointList>
  </UIMainTown>
  <Object name="View" position="{ORIGIN}" active="false">
    <Object name="Land" prefab="Land_Town"/>
    <Object name="Townsman" prefab="Merchant" position="-0.6 0 0.3" rotation="0 160 0"><Animator graph="Figure"/></Object>
{points}
  </Object>
  <Object name="Rig" position="{ORIGIN}" active="false">
    <CameraControl moveCon="Slide" rotateCon="Tilt" moveRange="-0.7 0.7"/>
    <Object name="Slide"><Object name="Tilt">
      <Object name="TownCamera" position="{CAMERA[0]} {CAMERA[1]} {CAMERA[2]}" rotation="42 0 0">
        <Camera depth="3" field-of-view="60" narrowest-aspect="0.5625" fog="false" background="#bcd6ee" far-clip="320" layers="Default"/>
      </Object>
    </Object></Object>
  </Object>
</Object>"""
