"""Props, and landscapes scattered from them. Props stand on the origin."""
import math
import random

from shapes import Shape, ball, box, cone, crystal, darker, dome, gem, join, lighter, mix, plate, ring, rod

BARK, STONE, GOLD = "6b4528", "9a968e", "f2c14e"


def tree(leaves="4f9e44"):
    return (rod(0.3, 1.9, BARK, 0.2, 5) + ball(1.35, leaves, 6).at(y=2.7) + ball(0.9, lighter(leaves, 0.15), 5).at(0.7, 3.4, 0.3)
            + ball(0.85, darker(leaves, 0.12), 5).at(-0.9, 2.2, 0.4))


def pine(needles="2f7a52", tips=None):
    tiers = (cone(1.4 - 0.35 * i, 1.7, mix(needles, tips or needles, i / 2)).at(y=0.8 + 0.95 * i) for i in range(3))
    return rod(0.22, 1, BARK, sides=5) + join(tiers)


def dead_tree(colour="4a3a38"):
    branches = (cone(0.1, 1.2, colour, 4).turn(pitch=50, yaw=130 * i).at(y=1.1 + 0.45 * i) for i in range(3))
    return cone(0.3, 3.2, colour, 5) + join(branches)


def cactus(colour="5a9e58"):
    arm = rod(0.16, 0.55, colour).turn(roll=-90) + rod(0.16, 0.7, colour, 0.12).at(0.5, -0.1)
    return rod(0.27, 2, colour) + dome(0.27, colour, 6).at(y=2) + arm.at(y=1.1) + arm.mirrored().at(y=0.7)


def bush(colour="5aa84c"):
    return ball(0.6, colour, 5).at(y=0.3) + ball(0.42, lighter(colour, 0.15), 5).at(0.55, 0.2, 0.15)


def rock(colour=STONE):
    return ball(0.9, colour, 5).scale(1.15, 0.8, 0.9).turn(12, 0, 15).at(y=0.3) + ball(0.4, darker(colour, 0.12), 5).at(0.9, 0.1, 0.5)


def crystals(colour="7fe0ff"):
    return crystal(0.35, 1.9, colour) + crystal(0.22, 1.1, lighter(colour)).turn(pitch=30).at(z=0.25).around(3)


def tuft(colour):
    return cone(0.05, 0.32, colour, 3).turn(pitch=22).at(z=0.05).around(3)


def flower(colour):
    return tuft("4f9e44") + gem(0.08, colour).scale(1.2, 0.6, 1.2).at(y=0.33)


def pebble(colour=STONE):
    return dome(0.2, colour, 5).scale(1.3, 0.6, 1)


def pillar(colour="d8d0bc", height=3.2):
    return box(1.1, 0.4, 1.1, darker(colour, 0.12)).at(y=0.2) + rod(0.38, height, colour, 0.33, 8) + box(1, 0.3, 1, colour).at(y=height)


def brazier(flame="ff9a2e"):
    return rod(0.3, 0.9, "4a4650", 0.14) + rod(0.2, 0.3, "5c5864", 0.45).at(y=0.9) + crystal(0.3, 0.75, flame).at(y=1.15)


def banner(colour):
    cloth = plate([(0, 0), (-0.4, -0.3), (-0.4, 1.4), (0.4, 1.4), (0.4, -0.3)], 0.04, colour)
    return rod(0.06, 3.4, BARK) + cloth.at(0, 1.8, -0.08) + gem(0.12, GOLD).at(y=3.5)


def house(roof="c8543a", wall="f0e2c4", width=3.2, height=2.2):
    """Its door faces -z, towards the usual camera."""
    half, front = width / 2, -width * 0.4
    gable = plate([(-half, 0), (half, 0), (0, half * 0.8)], width * 0.8, wall).at(y=height)
    slope = box(half * 1.55, 0.16, width * 0.95, roof).turn(roll=-38.7).at(half * 0.56, height + half * 0.4).paired()
    beams = box(0.18, height, 0.18, BARK).at(half, height / 2, front).paired() + box(width, 0.16, 0.1, BARK).at(0, height, front)
    windows = box(0.5, 0.55, 0.08, "ffe08a").at(half * 0.58, height * 0.58, front).paired()
    return (box(width, height, width * 0.8, wall).at(y=height / 2) + gable + slope + beams + windows
            + box(0.75, 1.35, 0.1, BARK).at(0, 0.68, front))


def tower(roof="3f5fd0", wall="c8c4bc", height=5):
    return rod(1.3, height, wall, 1.1, 8) + cone(1.65, 2.4, roof, 8).at(y=height) + box(0.45, 0.8, 0.2, "ffe08a").at(0, height * 0.7, -1.05)


def chest(wood="9a5f2c", trim=GOLD):
    lid = rod(0.33, 1, wood, sides=8).at(y=-0.5) + rod(0.35, 0.1, trim, sides=8).at(y=0.28) + rod(0.35, 0.1, trim, sides=8).at(y=-0.38)
    return (box(1, 0.5, 0.62, wood).at(y=0.25) + box(0.1, 0.5, 0.66, trim).at(0.33, 0.25).paired()
            + lid.turn(roll=90).at(y=0.5) + box(0.16, 0.2, 0.08, trim).at(0, 0.48, 0.34))


def portal(glow="8a6bff"):
    gate = ring(1.15, 0.3, STONE, 10) + rod(1.05, 0.06, glow, sides=10).at(y=-0.03)
    return gate.turn(pitch=90).at(y=1.4) + box(2.4, 0.25, 1.1, darker(STONE)).at(y=0.12)


def altar(glow="5ff0c0"):
    return rod(0.9, 0.25, darker(STONE), sides=8) + rod(0.5, 0.9, STONE, 0.6, 8) + gem(0.3, glow).at(y=1.45)


def ground(half_size, colour_at, cell=1.5, seed=1):
    """Level, in uneven triangles; colour_at(x, z, rng) paints each."""
    rng = random.Random(seed)
    count = math.ceil(half_size / cell)
    grid = [[((i + rng.uniform(-0.3, 0.3)) * cell, 0, (j + rng.uniform(-0.3, 0.3)) * cell) for j in range(-count, count + 1)]
            for i in range(-count, count + 1)]
    triangles = []
    for west, east in zip(grid, grid[1:]):
        for j in range(2 * count):
            for a, b, c in ((west[j], west[j + 1], east[j]), (east[j], west[j + 1], east[j + 1])):
                triangles.append((a, b, c, colour_at((a[0] + b[0] + c[0]) / 3, (a[2] + b[2] + c[2]) / 3, rng)))
    return Shape(triangles)


def winding_trail(half_length, half_width, colour, height):
    """Runs from south to north, just above the ground."""
    rng = random.Random(half_width)
    edges = [[(2.5 * math.sin(z / 5) + side * (half_width + rng.uniform(-0.15, 0.15)), height, z) for side in (-1, 1)]
             for z in range(-half_length, half_length + 1)]
    return Shape((*corners, darker(colour, round(rng.uniform(0, 0.04), 2))) for (a, b), (c, d) in zip(edges, edges[1:])
                 for corners in ((a, c, b), (b, c, d)))


def paving(half_width, half_depth, colour, tile=2.0, seed=1):
    """Flagstones whose tops are just above the ground."""
    rng = random.Random(seed)
    columns, rows = round(2 * half_width / tile), round(2 * half_depth / tile)
    return join(box(tile * 0.96, 0.1, tile * 0.96, darker(colour, rng.uniform(0, 0.12)))
                .at((i + 0.5) * tile - half_width, -0.03, (j + 0.5) * tile - half_depth) for i in range(columns) for j in range(rows))


def scatter(props, count, half_size, allowed, seed=1):
    """Props at random places where allowed(x, z), turned and sized at random."""
    rng, placed = random.Random(seed), []
    while len(placed) < count:
        x, z = rng.uniform(-half_size, half_size), rng.uniform(-half_size, half_size)
        if allowed(x, z):
            placed.append(rng.choice(props).scale(rng.uniform(0.75, 1.3)).turn(yaw=rng.uniform(0, 360)).at(x, 0, z))
    return join(placed)


def landscape(turf, trail, tall, low, small, clear=(9, 14), seed=1):
    """A clearing of half-extents `clear` with a winding trail, ringed by `low` props and then `tall` ones."""
    def outside(x, z):
        return max(abs(x) - clear[0], abs(z) - clear[1])

    def colour_at(x, z, rng):
        patch = 0.07 * (1 + math.sin(x / 3.1 + seed) * math.cos(z / 3.7))
        return darker(turf, round(patch + rng.uniform(0, 0.04), 2))

    reach = max(clear) + 14
    # Nothing tall stands just south of the clearing, where it would hide the fight from the camera.
    return (ground(reach + 12, colour_at, seed=seed) + winding_trail(reach + 12, 1.9, mix(turf, trail, 0.55), 0.006)
            + winding_trail(reach + 12, 1.5, trail, 0.012)
            + scatter(tall, 130, reach, lambda x, z: 1.5 < outside(x, z) < 13 and (z > -clear[1] or abs(x) > clear[0] + 2), seed)
            + scatter(low, 70, reach, lambda x, z: 0.6 < outside(x, z) < 4, seed + 1)
            + scatter(small, 260, reach, lambda x, z: outside(x, z) < 2, seed + 2))
