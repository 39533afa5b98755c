"""The three professions, what they can hold and wear, and the townsfolk."""
import weapons
from figures import bat_wing, biped, cape, feather_wing
from gltf import static_model
from shapes import ball, box, cone, darker, dome, gem, lathe, lighter, plate, rod

SKIN, GOLD, STEEL, LEATHER = "f6c9a0", "f2c14e", "b8c4d4", "6b4528"
# Blade and trim of each of the six item qualities.
QUALITIES = [("cfd4da", "8a7a66"), ("d6f0d8", "58b85c"), ("cfe6ff", "4a90e2"), ("e6d2ff", "a05be0"),
             ("ffe6b0", "ff9a2e"), ("ffb8a8", "e8402e")]


def belt(colour):
    return rod(0.235, 0.08, colour, sides=8).scale(1, 1, 0.82) + box(0.1, 0.1, 0.04, GOLD).at(0, 0.04, 0.19)


def hair(colour):
    fringe = cone(0.1, 0.2, colour, 4).turn(pitch=165)
    return (ball(0.345, colour, 10).at(0, 0.34, -0.07) + fringe.at(0, 0.53, 0.24)
            + fringe.turn(roll=15).at(0.16, 0.51, 0.2).paired())


def warrior(cloth="c8372d"):
    helmet = (dome(0.37, STEEL, 10).at(0, 0.37, -0.01) + rod(0.38, 0.06, GOLD, sides=10).at(0, 0.36, -0.01)
              + plate([(0, 0), (0.14, 0.05), (0.05, 0.26), (-0.25, 0.26), (-0.5, -0.12), (-0.25, -0.05)], 0.09, cloth).turn(yaw=-90).at(y=0.68))
    return biped(SKIN, STEEL, "39456b", LEATHER, 1.12, sleeves=cloth).add(
        Head=hair("7a4a24").scale(0.97, 0.85, 0.97) + helmet, Tail=cape(cloth),
        spine=belt(LEATHER).scale(1.12, 1, 1.12) + gem(0.07, cloth).at(0, 0.3, 0.22),
        Arm=dome(0.17, STEEL).turn(roll=-20).at(0.02, -0.03) + rod(0.175, 0.03, GOLD, sides=8).turn(roll=-20).at(0.02, -0.05),
        Weapon_L=weapons.shield(cloth))


def mage(cloth="3f5fd0"):
    hat = (lathe([(0.56, 0), (0.3, 0.07), (0.15, 0.4)], cloth, 10) + cone(0.15, 0.36, cloth, 8).turn(pitch=-30).at(y=0.36)
           + rod(0.31, 0.08, GOLD, 0.275, 10).at(y=0.07) + gem(0.06, "6fe3ff").at(0, 0.12, 0.3))
    locks = lathe([(0.02, -0.4), (0.1, -0.15), (0.09, 0.15)], "f0e2c0", 6).at(0.29, 0.2, -0.02).paired()
    return biped(SKIN, cloth, darker(cloth, 0.4), "4a3560", 0.92, eye="23407a").add(
        Head=hair("f0e2c0") + locks + hat.turn(pitch=-14).at(0, 0.52, -0.05), Tail=cape(darker(cloth), 0.75),
        root=lathe([(0.36, -0.38), (0.21, 0.08)], cloth) + rod(0.375, 0.05, GOLD, 0.355, 8).at(y=-0.39),
        spine=belt(GOLD).scale(0.95, 1, 0.95) + lathe([(0.3, 0.36), (0.16, 0.5)], lighter(cloth, 0.8)).scale(1, 1, 0.8),
        Arm=rod(0.125, 0.18, lighter(cloth, 0.8), 0.08).at(y=-0.38))


def assassin(cloth="4b3575", scarf="2fc4a5"):
    hood = (ball(0.38, cloth, 10).at(0, 0.32, -0.1) + cone(0.2, 0.36, cloth).turn(pitch=-105).at(0, 0.42, -0.34)
            + lathe([(0.22, -0.02), (0.325, 0.16)], scarf, 10).at(z=0.01))
    tails = plate([(0, 0), (0.1, 0), (0.22, -0.7), (0.1, -0.6)], 0.025, scarf).turn(pitch=18).paired()
    return biped(SKIN, cloth, "2a2540", "1f1b30", 0.92, eye="7a1f3a").add(
        Head=hair("e8e8f4").scale(0.96).at(z=0.02) + hood, Tail=tails,
        spine=belt(scarf).scale(0.95, 1, 0.95) + box(0.06, 0.52, 0.43, LEATHER).turn(roll=35).at(y=0.25),
        Arm=rod(0.09, 0.16, STEEL).at(y=-0.35) + dome(0.12, darker(cloth)).at(y=-0.02))


def merchant():
    turban = ball(0.36, "f4ecd8").scale(1, 0.62, 1).at(y=0.54) + gem(0.07, "e8402e").at(0, 0.55, 0.34)
    return biped(SKIN, "3f9a6a", "c9a66b", LEATHER, 1.2).add(
        Head=turban + cone(0.17, 0.3, "8a5a34").turn(pitch=165).at(0, 0.14, 0.2),
        spine=belt("c8372d").scale(1.2, 1, 1.2) + box(0.55, 0.62, 0.35, "a9793f", 0.85).at(0, 0.3, -0.38))


def generate():
    for name, figure in (("Warrior", warrior()), ("Mage", mage()), ("Assassin", assassin()), ("Merchant", merchant())):
        yield figure.model(name)
    for number, (steel, trim) in enumerate(QUALITIES, 1):
        yield static_model(f"Sword_{number}", weapons.sword(steel, trim, 0.85 + 0.05 * number, 0.07 + 0.008 * number))
        yield static_model(f"Staff_{number}", weapons.staff(lighter(trim, 0.3), steel))
        yield static_model(f"Dagger_{number}", weapons.dagger(steel, trim))
    for number, wing in enumerate((feather_wing(0.9, "e8eefc"), bat_wing(0.95, "7a3fb0"), feather_wing(1.15, "ffb02e")), 1):
        yield static_model(f"Wings_{number}", wing.turn(yaw=25).at(0.06, 0.32, -0.28).paired())
