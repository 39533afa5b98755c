"""Weapons, gripped at the origin. A blade or haft rises along +y with its broad face towards +z, then the weapon
is tipped forward by about as much as a hand at rest hangs forward, so that in a figure's stance it stands up
beside the body, its face to the front, rather than pointing at whoever looks at the figure."""
from shapes import ball, box, cone, darker, gem, lathe, plate, ring, rod, rotate

WOOD = "6b4528"
# Forward, against the forearm's own forward swing at rest; outward, away from the body.
RAISED = {"pitch": 38, "roll": -22}
# Leant out a little less than a blade, its head clear of the face.
STAFF_LEAN = {"pitch": 35, "roll": -18}


def _blade(steel, trim, length, width):
    blade = lathe([(width * 0.85, 0.14), (width, length * 0.85), (0, length + 0.1)], steel, 4).turn(yaw=45).scale(1.2, 1, 0.35)
    hilt = rod(0.03, 0.26, WOOD).at(y=-0.13) + box(width * 4, 0.06, 0.07, trim).at(y=0.13) + ball(0.05, trim, 6).at(y=-0.15)
    return blade + hilt


def sword(steel="dfe6ee", trim="f2c14e", length=0.95, width=0.085):
    return _blade(steel, trim, length, width).turn(**RAISED)


def dagger(steel="dfe6ee", trim="8d6bd6"):
    """For the right hand, as every weapon is; the left hand holds its mirror image."""
    return _blade(steel, trim, 0.5, 0.06).turn(**RAISED)


def staff(jewel="6fe3ff", trim="f2c14e"):
    head = ring(0.15, 0.04, trim, 8).turn(pitch=90).at(y=1.0) + gem(0.1, jewel).at(y=1.0)
    return (rod(0.028, 1.35, WOOD).at(y=-0.5) + rod(0.045, 0.1, trim).at(y=0.76) + head).turn(**STAFF_LEAN)


def swing_edge(kind):
    """The two ends of the trail that a held weapon leaves as it swings, as it is held: from its guard to its point, or
    to the staff's head."""
    turn, reach = {"Sword": (RAISED, 1.05), "Dagger": (RAISED, 0.6), "Staff": (STAFF_LEAN, 1.1)}[kind]
    return tuple(rotate((0, along, 0), turn.get("pitch", 0), 0, turn.get("roll", 0)) for along in (0.15, reach))


def club(colour=WOOD):
    spikes = cone(0.04, 0.12, "e8e0cc", 4).turn(pitch=90).at(0, 0.62, 0.1).around(5)
    return (lathe([(0.035, -0.12), (0.05, 0.2), (0.13, 0.65), (0.07, 0.8)], colour, 6) + spikes).turn(**RAISED)


def axe(steel="b9c2cc"):
    """Double-bitted, its bits out to the sides."""
    bit = plate([(0.03, -0.09), (0.2, -0.2), (0.3, -0.24), (0.33, 0), (0.3, 0.24), (0.2, 0.2), (0.03, 0.09)], 0.05, steel)
    edge = plate([(0.29, -0.24), (0.34, -0.25), (0.37, 0), (0.34, 0.25), (0.29, 0.24)], 0.03, "eef2f6")
    head = (bit + edge).paired().at(y=0.72) + rod(0.05, 0.14, darker(steel), sides=6).at(y=0.65)
    return (rod(0.035, 1.1, darker(WOOD)).at(y=-0.2) + head + cone(0.035, 0.12, steel, 4).at(y=0.9)).turn(**RAISED)


def shield(face, trim="f2c14e"):
    """For the left hand."""
    disc = rod(0.28, 0.04, trim, sides=10) + rod(0.23, 0.06, face, sides=10) + ball(0.07, trim, 6).at(y=0.06)
    return disc.turn(roll=90).turn(yaw=35).at(-0.09, 0.05, 0.05)
