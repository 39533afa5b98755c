"""The bodies of the monsters, bosses and pets. Bosses are modelled at the common size: their rows scale them.

A fighter's bars stand 2.1 m (times its scale) over its feet, so the short ones are given height by art alone (a
taller body, a crest, ears), keeping their joints and points where a fight reads them."""
import motions
import weapons
from figures import INK, Figure, bat_wing, beast, biped, blob, cape, crown, eyes, feather_wing, flyer, horns
from shapes import Shape, ball, box, cone, crystal, darker, dome, gem, join, lathe, lighter, plate, rod

BONE, EMBER = "ece4d0", "ff5a2e"


def ears(colour, x=0.16, y=0.27, z=0.05, length=0.24):
    return cone(0.09, length, colour, 4).turn(roll=-15).at(x, y, z).paired()


def tail(colour, tip, girth=0.12):
    brush = lathe([(0.04, 0), (girth, 0.28), (girth * 0.8, 0.42)], colour, 6) + cone(girth * 0.8, 0.22, tip).at(y=0.42)
    return brush.turn(pitch=-55)


def tusks(x, y, z, length=0.16):
    return cone(0.035, length, BONE, 4).turn(pitch=15, roll=-12).at(x, y, z).paired()


def slime(colour, rise=1.5):
    """A drop `rise` times the squat one's height, its eyes and shine kept on its skin."""
    profile = [(0.36, 0), (0.52, 0.16), (0.5, 0.4), (0.3, 0.66), (0.08, 0.78), (0, 0.92)]
    body = lathe([(radius, height * rise) for radius, height in profile], colour, 10)
    shine = ball(0.08, lighter(colour, 0.7), 6).at(-0.2, 0.62 * rise, 0.22)
    return blob(1.05).add(root=body + eyes(0.16, 0.42 * rise, 0.48, size=0.08) + shine + cone(0.07, 0.16, colour, 6).at(y=0.9 * rise))


def slime_king():
    rise = 1.7
    return slime("b070e8", rise).add(root=crown(0.3).at(y=0.69 * rise) + gem(0.1, "ff4a6a").at(y=0.92 * rise + 0.1))


def mushroom(cap):
    spots = ball(0.1, "fff6e0", 6).scale(1, 0.5, 1).turn(pitch=40).at(0, 1.25, 0.4).around(5)
    stalk = lathe([(0.24, 0), (0.33, 0.2), (0.24, 0.92)], "f2e2c0")
    return blob(1.3).add(root=stalk + dome(0.62, cap, 10).at(y=0.88) + spots + eyes(0.1, 0.4, 0.32, size=0.06))


def goblin(skin="7fb648", cloth="8a5a34", bulk=0.85):
    ear = cone(0.1, 0.36, skin, 4).turn(roll=-75).at(0.27, 0.3).paired()
    return biped(skin, cloth, darker(cloth), "3a2a20", bulk, eye="b3261e", sleeves=skin).add(
        Head=ear + cone(0.06, 0.18, darker(skin, 0.15), 4).turn(pitch=95).at(0, 0.19, 0.28) + tusks(0.1, 0.06, 0.25, 0.1))


def skeleton(cloth="4a4660"):
    ribs = join(rod(0.21 - 0.015 * i, 0.04, BONE, sides=8).scale(1, 1, 0.82).at(y=0.36 - 0.11 * i) for i in range(3))
    return biped(BONE, INK, cloth, BONE, 0.72, eye="38d8ff", sleeves=BONE).add(
        spine=ribs, Head=ball(0.09, INK, 6).scale(1, 1.1, 0.4).at(0.125, 0.25, 0.258).paired() + box(0.26, 0.12, 0.2, BONE).at(0, 0.03, 0.13))


def golem(stone, glow, spikes=0.0):
    """`spikes`: the height of a ring of crystals on the head."""
    icicles = crystal(0.09, spikes, glow).turn(pitch=-18).at(0, 0.45, 0.12).around(4) if spikes else Shape()
    return biped(stone, stone, darker(stone), darker(stone, 0.4), 1.6, eye=glow).add(
        spine=gem(0.13, glow).at(0, 0.27, 0.33) + crystal(0.12, 0.6, glow).turn(pitch=-35, roll=-20).at(0.15, 0.3, -0.22).paired(),
        Head=box(0.6, 0.13, 0.5, darker(stone), 0.8).at(0, 0.42, 0.08) + icicles,
        Arm=ball(0.26, lighter(stone, 0.12), 5).at(0.06, 0.02) + ball(0.24, darker(stone, 0.15), 5).at(0.03, -0.45))


def canine(fur, belly, eye=INK, girth=0.12, ear=0.24):
    return beast(fur, belly, eye=eye).add(Head=ears(darker(fur), length=ear), Tail=tail(fur, belly, girth))


def boar():
    mane = join(cone(0.1, 0.5 - 0.06 * i, "3d2a20", 4).turn(pitch=-25).at(0, 0.34, 0.3 - 0.18 * i) for i in range(4))
    return beast("8a5a3c", "d9a58a", 1.35).add(Head=ears("5e3c28", 0.2, length=0.3) + tusks(0.13, -0.04, 0.4, 0.24), spine=mane)


def dragon(scale, belly, wing_lift=0):
    spines = join(cone(0.07, 0.2, belly, 4).turn(pitch=-20).at(0, 0.3, 0.2 - 0.2 * i) for i in range(4))
    muzzle = (box(0.28, 0.44, 0.2, scale, 0.72).turn(pitch=90).at(0, 0, 0.47) + box(0.24, 0.06, 0.36, belly).at(0, -0.1, 0.46)
              + ball(0.03, INK, 4).at(0.06, 0.08, 0.66).paired() + cone(0.025, 0.07, BONE, 4).turn(pitch=180).at(0.09, -0.1, 0.56).paired())
    return beast(scale, belly, 1.15, eye="ffe14a").add(
        Head=horns(0.12, 0.25, 0.36, BONE, 10).turn(pitch=-30).at(z=0.15) + muzzle, spine=spines,
        Wing=bat_wing(1.05, darker(scale, 0.35)).turn(pitch=-30, yaw=15, roll=wing_lift),
        Tail=(cone(0.17, 0.85, scale) + gem(0.1, belly).at(y=0.85)).turn(pitch=-85).at(y=-0.08, z=0.08))


def bird(colour, belly):
    plume = plate([(0, 0), (0.16, -0.45), (0, -0.62), (-0.16, -0.45)], 0.03, darker(colour, 0.15)).turn(pitch=55)
    return flyer(colour, feather_wing(0.65, colour)).add(
        Head=cone(0.06, 0.16, "ffb02e", 4).turn(pitch=95).at(0, -0.04, 0.27) + ball(0.22, belly).at(0, -0.12, 0.09) + ears(colour, 0.13, 0.22, 0, 0.2),
        Tail=plume)


def sprite(colour):
    petal = plate([(0, 0), (0.25, 0.36), (0.5, 0.36), (0.44, 0.08), (0.3, -0.02), (0.32, -0.24), (0.14, -0.22)], 0.02, lighter(colour, 0.65))
    return flyer(colour, petal).add(Head=cone(0.2, 0.36, lighter(colour, 0.3)).turn(pitch=-15).at(y=0.2) + cone(0.17, 0.4, colour).turn(pitch=200).at(y=-0.18))


def wisp(colour):
    """A ball of light under a tongue of flame, on small wings of light with motes about them."""
    tongue = [(0.29, 0), (0.26, 0.18), (0.15, 0.42), (0.05, 0.62), (0, 0.74)]
    flame = (lathe(tongue, lighter(colour, 0.3), 8).turn(pitch=-24).at(0, 0.1, -0.03)
             + lathe([(r * 0.5, h * 0.6) for r, h in tongue], lighter(colour, 0.65), 6).turn(pitch=-14).at(0, 0.2, 0.1))
    motes = gem(0.06, lighter(colour, 0.75)).at(0.5, 0.3, 0.04) + gem(0.045, lighter(colour, 0.5)).at(0.4, -0.2, 0.1)
    return flyer(colour, feather_wing(0.62, lighter(colour, 0.45)).turn(yaw=-10, roll=15) + motes).add(Head=flame)


def bear():
    cap = cone(0.2, 0.36, "c8372d", 8).turn(pitch=-12).at(0, 0.3, 0.12) + ball(0.07, "fff4e4", 6).at(0, 0.65, 0.05)
    return beast("b07a48", "f0d8b0", 1.35).add(Head=ball(0.1, "8a5a34", 6).at(0.19, 0.3, 0.06).paired() + cap, Tail=ball(0.1, "f0d8b0", 6).at(z=-0.06))


def turtle(skin="8ccf6a", shell="2f6848", rim="d8c27a"):
    """A high-domed shell of plates, tall enough for its bars, over stubby splayed legs; its head stands out in front."""
    figure = Figure(motions.beast, 1.3, root=(0, 0.44, 0), Head=(0, 0.56, 0.6), Tail=(0, 0.4, -0.66),
                    Arm=(0.34, 0.32, 0.32), Leg=(0.34, 0.32, -0.32), Wing=(0.15, 0.8, 0.1), Weapon=(0, 0.6, 0.95))
    scute = rod(0.17, 0.06, lighter(shell, 0.3), 0.12, 6)
    scutes = scute.at(y=0.565) + scute.at(y=0.58).turn(pitch=52).around(6, 30) + scute.scale(0.8).at(y=0.58).turn(pitch=84).around(10)
    carapace = (dome(0.6, shell, 12) + scutes).scale(1, 1.52, 1.15).at(y=-0.04)
    skirt = lathe([(0.6, -0.06), (0.66, 0.02), (0.62, 0.1)], rim, 12).scale(1, 1, 1.15).at(y=-0.04)
    belly = ball(0.55, rim, 10).scale(1, 0.36, 1.1).at(y=-0.08)
    leg = (rod(0.15, 0.34, skin, 0.13).at(y=-0.32) + ball(0.17, skin, 6).scale(1, 0.55, 1.25).at(0, -0.28, 0.05)).turn(roll=16)
    head = (rod(0.12, 0.3, skin, 0.13).turn(pitch=70).at(0, -0.1, -0.2) + ball(0.25, skin, 10).scale(1, 0.92, 1.05).at(0, 0.1, 0.14)
            + eyes(0.11, 0.17, 0.37) + box(0.16, 0.025, 0.02, INK).at(0, 0.02, 0.39))
    return figure.add(spine=carapace + skirt + belly, Head=head, Arm=leg, Leg=leg,
                      Tail=cone(0.07, 0.22, skin, 5).turn(pitch=-100))


def lich():
    robe = "3a2460"
    return skeleton(robe).add(Head=crown(0.24).at(y=0.52), Tail=cape("6a2fa0", 0.9), Weapon_R=weapons.staff("b06bff", BONE),
                              root=lathe([(0.4, -0.5), (0.18, 0.1)], robe), Arm=dome(0.16, robe) + cone(0.05, 0.25, BONE, 4).turn(roll=-35).at(0.06, 0.08))


def demon(skin, bulk):
    return biped(skin, darker(skin, 0.5), "2a2030", INK, bulk, eye="ffe14a", sleeves=skin).add(
        Head=horns(0.2, 0.48, 0.3 * bulk, "2a2030") + tusks(0.1, 0.05, 0.26, 0.09), Wing=bat_wing(0.75 * bulk, darker(skin, 0.35)).turn(yaw=25))


def figures():
    """Each model's name and its figure."""
    return {
        "Slime": slime("5fcf6a"), "FrostSlime": slime("6fc8f2"), "Mushroom": mushroom("d8453a"), "Boar": boar(),
        "Goblin": goblin().add(Weapon_R=weapons.club()),
        "GoblinShaman": goblin("5fa890", "7a3fb0").add(Weapon_R=weapons.staff("9dff6a", BONE), Head=feather_wing(0.4, EMBER).turn(roll=65).at(y=0.55)),
        "Skeleton": skeleton().add(Weapon_R=weapons.sword("a8a090", "6b5a48", 0.7), Weapon_L=weapons.shield("6b4528", "8a8478")),
        "Wolf": canine("78808f", "dfe3ea", "e8b020", ear=0.42), "Golem": golem("8d8678", "ffb02e"),
        "Bat": flyer("5a4580", bat_wing(0.8, "8a5fb8"), "ff4a4a").add(
            Head=ears("5a4580", 0.15, 0.2, 0, 0.46) + cone(0.035, 0.1, "ffffff", 4).turn(pitch=180).at(0.06, -0.08, 0.275).paired()),
        "Imp": demon("e0603a", 0.8).add(Weapon_R=weapons.dagger(EMBER, INK)),

        "GoblinKing": goblin("6a9a38", "a8322a", 1.45).add(Head=crown(0.24).at(y=0.53), Tail=cape("6a2fa0"), Weapon_R=weapons.axe()),
        "SlimeKing": slime_king(), "FrostGiant": golem("9cc0dc", "5ff0ff", 0.36),
        "Lich": lich(), "Dragon": dragon("c8372d", "f2c88a", 35),
        "DemonLord": demon("a82838", 1.4).add(Weapon_R=weapons.sword(EMBER, INK, 1.2, 0.12)),

        "Fox": canine("f08a38", "fff4e4", girth=0.19, ear=0.42), "Bear": bear(), "Turtle": turtle(), "Whelp": dragon("4aa0e0", "e4f4ff", 35),
        "Owl": bird("9a7858", "f4e8d0"), "Phoenix": bird(EMBER, "ffd86a"), "Sprite": sprite("7fe0a0"), "Wisp": wisp("8ab8ff"),
    }
