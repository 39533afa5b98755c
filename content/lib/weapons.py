"""Weapons, gripped at the origin and pointing forward."""
from shapes import ball, box, cone, darker, gem, lathe, ring, rod

WOOD = "6b4528"


def sword(steel="dfe6ee", trim="f2c14e", length=0.95, width=0.085):
    blade = lathe([(width * 0.85, 0.14), (width, length * 0.85), (0, length + 0.1)], steel, 4).turn(yaw=45).scale(0.35, 1, 1.2)
    hilt = rod(0.03, 0.26, WOOD).at(y=-0.13) + box(0.07, 0.06, width * 4, trim).at(y=0.13) + ball(0.05, trim, 6).at(y=-0.15)
    return (blade + hilt).turn(pitch=90)


def dagger(steel="dfe6ee", trim="8d6bd6"):
    return sword(steel, trim, length=0.5, width=0.06)


def staff(jewel="6fe3ff", trim="f2c14e"):
    head = ring(0.15, 0.04, trim, 8).turn(pitch=90).at(y=1.0) + gem(0.1, jewel).at(y=1.0)
    return (rod(0.028, 1.35, WOOD).at(y=-0.5) + rod(0.045, 0.1, trim).at(y=0.76) + head).turn(pitch=35)


def club(colour=WOOD):
    spikes = cone(0.04, 0.12, "e8e0cc", 4).turn(pitch=90).at(0, 0.62, 0.1).around(5)
    return (lathe([(0.035, -0.12), (0.05, 0.2), (0.13, 0.65), (0.07, 0.8)], colour, 6) + spikes).turn(pitch=90)


def axe(steel="b9c2cc"):
    bit = box(0.05, 0.3, 0.2, steel, 2.0).turn(pitch=90).at(0, 0.72, 0.18)
    return (rod(0.035, 1.1, darker(WOOD)).at(y=-0.2) + bit.around(2)).turn(pitch=90)


def shield(face, trim="f2c14e"):
    """For the left hand."""
    disc = rod(0.28, 0.04, trim, sides=10) + rod(0.23, 0.06, face, sides=10) + ball(0.07, trim, 6).at(y=0.06)
    return disc.turn(roll=90).turn(yaw=35).at(-0.09, 0.05, 0.05)
