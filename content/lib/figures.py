"""Jointed figures: one skeleton for every body plan, and the pieces that figures are put together from."""
import motions
from gltf import Model
from shapes import Shape, ball, box, cone, darker, lathe, lighter, plate, rod

NAMES = {"root": "Bip001", "spine": "Bip001 Spine"}
PARENTS = {"root": None, "spine": "root", "Head": "spine", "Tail": "spine",
           "Arm_R": "spine", "Arm_L": "spine", "Weapon_R": "Arm_R", "Weapon_L": "Arm_L",
           "Leg_R": "root", "Leg_L": "root", "Wing_R": "spine", "Wing_L": "spine"}
INK = "201a2c"


class Figure:
    """`joints` places the middle and right-hand joints in the bind pose; the left-hand ones mirror them."""

    def __init__(self, plan, height, **joints):
        self.plan, self.height, self.parts = plan, height, []
        self.joints = {}
        for name, parent in PARENTS.items():
            x, y, z = joints.get(name.removesuffix("_R").removesuffix("_L")) or self.joints[parent]
            self.joints[name] = (-abs(x) if name.endswith("_L") else x, y, z)

    def add(self, **shapes):
        """Hangs shapes, given round their joint, on joints. "Arm", "Leg", "Wing" and "Weapon" mean both sides."""
        for joint, shape in shapes.items():
            sides = {joint: shape} if joint in PARENTS else {f"{joint}_R": shape, f"{joint}_L": shape.mirrored()}
            for name, side in sides.items():
                self.parts.append((side.at(*self.joints[name]), list(PARENTS).index(name)))
        return self

    def model(self, name):
        """The (path, bytes) that a generator yields."""
        model, nodes, offsets = Model(), {}, {}
        for joint, parent in PARENTS.items():
            origin = self.joints[parent] if parent else (0, 0, 0)
            offsets[joint] = tuple(a - b for a, b in zip(self.joints[joint], origin))
            nodes[joint] = model.node(NAMES.get(joint, joint), nodes.get(parent), offsets[joint])
        model.node("Body", mesh=model.mesh(self.parts, skinned=True),
                   skin=model.skin(list(nodes.values()), self.joints.values()))
        for point, height in (("Top", self.height), ("Center", self.height * 0.55), ("Bottom", 0)):
            model.node(f"Point_{point}", offset=(0, height, 0))

        stance, clips = self.plan()
        for clip, (seconds, keys) in clips.items():
            poses = [{**stance, **pose} for pose in keys.values()]
            tracks = [(node, "rotation", [pose.get(joint, (0, 0, 0)) for pose in poses]) for joint, node in nodes.items()]
            moves = [[a + b for a, b in zip(offsets["root"], pose.get("move", (0, 0, 0)))] for pose in poses]
            tracks.append((nodes["root"], "translation", moves))
            tracks.append((nodes["root"], "scale", [pose.get("squash", (1, 1, 1)) for pose in poses]))
            model.animation(clip, [seconds * fraction for fraction in keys], tracks)
        return f"models/{name}.glb", model.glb()


def eyes(spread, y, z, colour=INK, size=0.045):
    glint = box(size * 0.5, size * 0.5, 0.02, "ffffff").at(spread + size * 0.3, y + size * 0.55, z + size * 0.5)
    return (ball(size, colour, 6).scale(1, 1.5, 0.6).at(spread, y, z) + glint).paired()


def horns(x, y, length, colour, lean=35):
    tip = cone(length * 0.17, length * 0.65, colour, 5).turn(roll=35).at(y=length * 0.45)
    return (rod(length * 0.24, length * 0.52, colour, length * 0.17, 5) + tip).turn(roll=-lean - 15).at(x, y).paired()


def crown(radius, colour="f2c14e"):
    return rod(radius, radius * 0.4, colour, sides=10) + cone(radius * 0.25, radius * 0.7, colour, 4).at(0, radius * 0.35, radius * 0.8).around(5)


def cape(colour, length=0.8):
    return plate([(-0.2, 0), (0.2, 0), (0.33, -length), (0, -length - 0.06), (-0.33, -length)], 0.03, colour).turn(pitch=12)


def bat_wing(span, colour):
    web = plate([(0, 0), (0.4, 0.5), (1, 0.3), (0.75, 0.08), (0.72, -0.2), (0.45, -0.1), (0.3, -0.32)], 0.03, colour)
    return (web + rod(0.035, 0.68, darker(colour, 0.45), 0.02, 4).turn(roll=-39)).scale(span)


def feather_wing(span, colour):
    feather = [(0, 0), (0.55, 0.13), (1, 0), (0.55, -0.11)]
    wing = Shape()
    for i, angle in enumerate((48, 26, 4, -20)):
        wing += plate(feather, 0.03, lighter(colour, 0.4 - 0.13 * i)).scale(1 - 0.13 * i).turn(roll=angle).at(z=0.012 * i)
    return wing.scale(span)


def biped(skin, shirt, trousers, boots, bulk=1.0, eye=INK, sleeves=None):
    """A big-headed figure 1.75 m tall. Its head is a ball of radius 0.33 whose centre is 0.28 above the joint."""
    figure = Figure(motions.biped, 1.85, root=(0, 0.58, 0), spine=(0, 0.64, 0), Head=(0, 1.12, 0), Tail=(0, 1.08, -0.2 * bulk),
                    Arm=(0.3 * bulk, 1.03, 0), Weapon=(0.3 * bulk, 0.6, 0), Leg=(0.13 * bulk, 0.56, 0), Wing=(0.08, 1.0, -0.22 * bulk))
    return figure.add(
        root=lathe([(0.25, -0.12), (0.22, 0.08)], trousers).scale(bulk, 1, 0.8 * bulk),
        spine=lathe([(0.21, 0), (0.28, 0.3), (0.2, 0.48)], shirt).scale(bulk, 1, 0.78 * bulk),
        Head=ball(0.33, skin, 10).scale(1, 0.94, 0.95).at(y=0.28) + eyes(0.125, 0.25, 0.275, eye),
        Arm=(rod(0.07, 0.4, sleeves or shirt, 0.09).at(y=-0.36) + ball(0.095, skin, 6).at(y=-0.43)).scale(bulk, 1, bulk),
        Leg=(rod(0.085, 0.34, trousers, 0.105).at(y=-0.34) + rod(0.095, 0.2, boots, 0.11).at(y=-0.5)
             + box(0.18, 0.12, 0.29, boots, 0.8).at(0, -0.5, 0.04)).scale(bulk, 1, bulk))


def beast(fur, belly, bulk=1.0, eye=INK):
    """A four-legged figure. Its head is a ball of radius 0.27 whose centre is 0.08 above and 0.1 before the joint."""
    figure = Figure(motions.beast, 1.25, root=(0, 0.55, 0), Head=(0, 0.72, 0.42), Tail=(0, 0.65, -0.45),
                    Arm=(0.18 * bulk, 0.48, 0.27), Leg=(0.18 * bulk, 0.48, -0.3), Wing=(0.15, 0.8, 0.1), Weapon=(0, 0.72, 0.85))
    leg = rod(0.065 * bulk, 0.48, fur, 0.11 * bulk).at(y=-0.42) + ball(0.095 * bulk, belly, 6).scale(1, 0.7, 1.25).at(0, -0.42, 0.03)
    return figure.add(
        spine=(ball(0.3, fur).scale(1, 1, 1.8) + ball(0.24, belly).scale(1, 1, 1.3).at(0, -0.05, 0.2)).scale(bulk, bulk, 1),
        Head=ball(0.27, fur).at(0, 0.08, 0.1) + box(0.22, 0.24, 0.18, belly, 0.7).turn(pitch=90).at(0, 0, 0.38)
        + ball(0.045, INK, 5).at(0, 0.05, 0.5) + eyes(0.125, 0.16, 0.305, eye, 0.04),
        Arm=leg, Leg=leg)


def flyer(colour, wing, eye=INK):
    """A ball of radius 0.3 round the head joint, hovering a metre up."""
    figure = Figure(motions.flyer, 1.6, root=(0, 1.05, 0), Wing=(0.2, 1.1, -0.08), Tail=(0, 0.92, -0.2), Weapon=(0, 1.05, 0.35))
    return figure.add(Head=ball(0.3, colour, 10) + eyes(0.115, 0.04, 0.26, eye), Wing=wing)


def blob(height):
    """Has no parts of its own: hang them on the root, which is on the ground."""
    return Figure(motions.blob, height, root=(0, 0, 0), Weapon=(0, height / 2, 0.4))
