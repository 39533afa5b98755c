"""Draws a figure's model as an SVG picture: its flat-shaded faces seen from a little above and aside, far ones first,
inside a dark outline, so that a portrait is the creature that the player meets in a fight."""
import math

import motions
from shapes import normal, rgb, rotate

OUTLINE = "1a1424"
# Towards the light, in the camera's space: from the upper left, in front.
LIGHT = tuple(axis / math.hypot(-0.45, 0.75, 0.6) for axis in (-0.45, 0.75, 0.6))


def _shade(colour, brightness):
    return "".join(f"{min(255, round(255 * channel * brightness)):02x}" for channel in rgb(colour))


def _faces(figure, yaw, pitch, distance):
    """The faces that turn towards the camera, as (depth, corners on the picture plane, colour)."""
    faces = []
    for shape, _ in figure.parts:
        for a, b, c, colour in shape.triangles:
            # Centre the body on its middle height, then turn it before the camera, which stands on +z.
            corners = [rotate(rotate((p[0], p[1] - figure.height * 0.5, p[2]), 0, yaw, 0), pitch, 0, 0) for p in (a, b, c)]
            facing = normal(*corners)
            if not facing:
                continue
            centre = [sum(axis) / 3 for axis in zip(*corners)]
            to_camera = (-centre[0], -centre[1], distance - centre[2])
            if sum(n * v for n, v in zip(facing, to_camera)) <= 0:
                continue
            light = max(0.0, sum(n * l for n, l in zip(facing, LIGHT)))
            flat = [(-x * distance / (distance - z), -y * distance / (distance - z)) for x, y, z in corners]
            faces.append((distance - centre[2], flat, _shade(colour, 0.68 + 0.45 * light)))
    faces.sort(key=lambda face: -face[0])
    return faces


def yaw_for(figure):
    """How far a figure turns aside in its picture. A beast is long: seen nearly head on, its face stays large. A round
    body's eyes sit close together, and both show only from nearly in front."""
    return -16 if figure.plan is motions.beast else -14 if figure.plan is motions.blob else -28


def figure_parts(figure, side=128, yaw=-28, pitch=12, margin=0.06):
    """The SVG elements of the figure, fitted to a square of `side` pixels, standing on a soft shadow."""
    distance = 4 * figure.height
    faces = _faces(figure, yaw, pitch, distance)
    xs = [x for _, corners, _ in faces for x, _ in corners]
    ys = [y for _, corners, _ in faces for _, y in corners]
    room = side * (1 - 2 * margin)
    scale = room / max(max(xs) - min(xs), max(ys) - min(ys))
    left = (side - scale * (max(xs) - min(xs))) / 2 - scale * min(xs)
    top = side * (1 - margin) - scale * max(ys)

    def path(corners):
        return "M" + "L".join(f"{left + scale * x:.1f} {top + scale * y:.1f}" for x, y in corners) + "Z"

    feet = top + scale * max(ys)
    width = scale * (max(xs) - min(xs))
    parts = [f'<ellipse cx="{side / 2:.1f}" cy="{feet - side * 0.025:.1f}" rx="{width * 0.42:.1f}" ry="{side * 0.05:.1f}" '
             f'fill="#000" opacity="0.28"/>',
             f'<path d="{"".join(path(corners) for _, corners, _ in faces)}" fill="#{OUTLINE}" stroke="#{OUTLINE}" '
             f'stroke-width="{side / 40:.1f}" stroke-linejoin="round"/>']
    parts += [f'<path d="{path(corners)}" fill="#{colour}" stroke="#{colour}" stroke-width="0.6" stroke-linejoin="round"/>'
              for _, corners, colour in faces]
    return parts


def portrait(figure, side=128, yaw=-28, pitch=12, margin=0.06):
    """The SVG text of the figure, fitted to a square picture of `side` pixels, standing on a soft shadow."""
    return "\n".join([f'<svg xmlns="http://www.w3.org/2000/svg" width="{side}" height="{side}" viewBox="0 0 {side} {side}">',
                      *figure_parts(figure, side, yaw, pitch, margin), "</svg>"])
