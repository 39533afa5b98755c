"""Flat-shaded solids in the game's space: +x right, +y up, +z forward. A Shape is a list of coloured triangles."""
import math


def rgb(text):
    return tuple(int(text[i:i + 2], 16) / 255 for i in (0, 2, 4))


def mix(first, second, amount):
    """A blend of two "rrggbb" colours."""
    return "".join(f"{round(255 * (a + (b - a) * amount)):02x}" for a, b in zip(rgb(first), rgb(second)))


def darker(colour, amount=0.25):
    return mix(colour, "181428", amount)


def lighter(colour, amount=0.25):
    return mix(colour, "fffbe8", amount)


def rotate(point, pitch, yaw, roll):
    """Roll, then pitch (+y towards +z), then yaw (+z towards +x), in degrees."""
    x, y, z = point
    cos, sin = math.cos(math.radians(roll)), math.sin(math.radians(roll))
    x, y = x * cos - y * sin, x * sin + y * cos
    cos, sin = math.cos(math.radians(pitch)), math.sin(math.radians(pitch))
    y, z = y * cos - z * sin, y * sin + z * cos
    cos, sin = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    return x * cos + z * sin, y, z * cos - x * sin


def normal(a, b, c):
    u, v = [q - p for p, q in zip(a, b)], [q - p for p, q in zip(a, c)]
    n = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
    length = math.hypot(*n)
    return tuple(axis / length for axis in n) if length > 1e-9 else None


class Shape:
    """Triangles (a, b, c, colour) whose normal(a, b, c) points outwards. Shapes are joined with +."""

    def __init__(self, triangles=()):
        self.triangles = list(triangles)

    def __add__(self, other):
        return Shape(self.triangles + other.triangles)

    def _moved(self, move):
        return Shape((move(a), move(b), move(c), colour) for a, b, c, colour in self.triangles)

    def at(self, x=0, y=0, z=0):
        return self._moved(lambda p: (p[0] + x, p[1] + y, p[2] + z))

    def turn(self, pitch=0, yaw=0, roll=0):
        return self._moved(lambda p: rotate(p, pitch, yaw, roll))

    def scale(self, x, y=None, z=None):
        y, z = x if y is None else y, x if z is None else z
        return self._moved(lambda p: (p[0] * x, p[1] * y, p[2] * z))

    def mirrored(self):
        return Shape((c, b, a, colour) for a, b, c, colour in self.scale(-1, 1, 1).triangles)

    def paired(self):
        """The shape on the right and its mirror image on the left."""
        return self + self.mirrored()

    def around(self, count, start=0):
        return join(self.turn(yaw=start + 360 * i / count) for i in range(count))


def join(shapes):
    return Shape(triangle for shape in shapes for triangle in shape.triangles)


def lathe(profile, colour, sides=8):
    """Turns (radius, height) points, listed from the bottom up, about the y axis, and closes both ends."""
    profile = [(0, profile[0][1]), *profile, (0, profile[-1][1])]
    angles = [2 * math.pi * (i + 0.5) / sides for i in range(sides + 1)]
    rings = [[(radius * math.sin(a), height, radius * math.cos(a)) for a in angles] for radius, height in profile]
    triangles = []
    for low, high in zip(rings, rings[1:]):
        for i in range(sides):
            triangles += [(low[i], low[i + 1], high[i + 1], colour), (low[i], high[i + 1], high[i], colour)]
    return Shape(t for t in triangles if normal(*t[:3]))


def ball(radius, colour, sides=8):
    bands = max(3, sides * 2 // 3)
    angles = [math.pi * i / bands for i in range(bands + 1)]
    return lathe([(radius * math.sin(a), -radius * math.cos(a)) for a in angles], colour, sides)


def dome(radius, colour, sides=8):
    return lathe([(radius * math.cos(a), radius * math.sin(a)) for a in (0, 0.55, 1.1, math.pi / 2)], colour, sides)


def cone(radius, height, colour, sides=6):
    """Stands on the origin, as do `rod` and `crystal`."""
    return lathe([(radius, 0), (0, height)], colour, sides)


def rod(radius, height, colour, top=None, sides=6):
    return lathe([(radius, 0), (radius if top is None else top, height)], colour, sides)


def crystal(radius, height, colour):
    return lathe([(radius * 0.6, 0), (radius, height * 0.65), (0, height)], colour, 5)


def gem(radius, colour):
    return lathe([(0, -radius * 1.3), (radius, 0), (0, radius * 1.3)], colour, 4)


def ring(radius, thickness, colour, sides=12):
    """Lies flat round the origin."""
    side = 2 * (radius + thickness / 2) * math.tan(math.pi / sides)
    return box(side, thickness, thickness, colour).at(z=radius).around(sides)


def box(width, height, depth, colour, taper=1.0):
    """Centred on the origin; `taper` scales the top."""
    corner = math.sqrt(0.5)
    return lathe([(corner, -0.5), (corner * taper, 0.5)], colour, 4).scale(width, height, depth)


def plate(outline, thickness, colour):
    """An (x, y) outline given depth. Every corner must be visible from the first."""
    area = sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(outline, outline[1:] + outline[:1]))
    if area < 0:
        outline = outline[:1] + outline[:0:-1]
    front, back = ([(x, y, z) for x, y in outline] for z in (thickness / 2, -thickness / 2))
    triangles = []
    for i in range(len(outline)):
        j = (i + 1) % len(outline)
        triangles += [(front[0], front[i], front[j]), (back[0], back[j], back[i]),
                      (front[i], back[i], back[j]), (front[i], back[j], front[j])]
    return Shape((*t, colour) for t in triangles if normal(*t))
