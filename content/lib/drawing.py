"""Pieces of the interface's painted pictures, as SVG text: skies, light and rolling land."""
import math
import random


def picture(width, height):
    """The opening of a picture with a clear pixel round its edge, so that its neighbours on a texture never bleed in."""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width + 2}" height="{height + 2}" '
            f'viewBox="-1 -1 {width + 2} {height + 2}">')


def gradient(name, stops, y1, y2):
    """A vertical linear gradient in the picture's own units, which the rasteriser reads most surely."""
    return (f'<linearGradient id="{name}" gradientUnits="userSpaceOnUse" x1="0" y1="{y1:.0f}" x2="0" y2="{y2:.0f}">'
            + "".join(f'<stop offset="{offset}" stop-color="{colour}"/>' for offset, colour in stops) + "</linearGradient>")


def clip(points, left, top, right, bottom):
    """A convex polygon cut to a rectangle, edge by edge."""
    def cut(points, inside, meet):
        kept = []
        for a, b in zip(points, points[1:] + points[:1]):
            if inside(b):
                if not inside(a):
                    kept.append(meet(a, b))
                kept.append(b)
            elif inside(a):
                kept.append(meet(a, b))
        return kept

    def at_x(edge):
        return lambda a, b: (edge, a[1] + (b[1] - a[1]) * (edge - a[0]) / (b[0] - a[0]))

    def at_y(edge):
        return lambda a, b: (a[0] + (b[0] - a[0]) * (edge - a[1]) / (b[1] - a[1]), edge)

    for inside, meet in ((lambda p: p[0] >= left, at_x(left)), (lambda p: p[0] <= right, at_x(right)),
                         (lambda p: p[1] >= top, at_y(top)), (lambda p: p[1] <= bottom, at_y(bottom))):
        points = cut(points, inside, meet) if points else points
    return points


def rays(x, y, colour, count=18, reach=900, opacity=0.16, within=None):
    """Wedges of light about a point; `within` (left, top, right, bottom) keeps them off a frame's rounded corners,
    past which a picture is clear."""
    step = 2 * math.pi / count
    wedges = []
    for i in range(count):
        wedge = [(x, y), (x + reach * math.cos(i * step), y + reach * math.sin(i * step)),
                 (x + reach * math.cos(i * step + step / 2), y + reach * math.sin(i * step + step / 2))]
        if within:
            wedge = clip(wedge, *within)
        if len(wedge) >= 3:
            wedges.append(f'<path d="M{"L".join(f"{px:.0f} {py:.0f}" for px, py in wedge)}Z" fill="{colour}" '
                          f'opacity="{opacity}"/>')
    return "".join(wedges)


def wave(seed, base, swing, width):
    """The points of a wavy line across a picture of that width."""
    rng = random.Random(seed)
    waves = [(rng.uniform(0.6, 2.6), rng.uniform(0, 6.3), rng.uniform(0.3, 1)) for _ in range(3)]
    return "L".join(
        f"{x:.0f} {base - swing * sum(weight * math.sin(x / width * math.pi * 2 * freq + phase) for freq, phase, weight in waves) / 2:.0f}"
        for x in (width * step / 32 for step in range(33)))


def hills(seed, base, swing, colour, width, height, corner):
    """A range of hills filled down to the picture's foot, whose corners are rounded by `corner` as a frame's are
    (a circle's quarter: a curve would stand out past the frame's rim)."""
    return (f'<path d="M0 {height - corner}L{wave(seed, base, swing, width)}L{width} {height - corner}'
            f'A{corner} {corner} 0 0 1 {width - corner} {height}H{corner}A{corner} {corner} 0 0 1 0 {height - corner}Z" '
            f'fill="{colour}"/>')
