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


def rays(x, y, colour, count=18, reach=900, opacity=0.16):
    """Wedges of light about a point."""
    step = 2 * math.pi / count
    return "".join(f'<path d="M{x:.0f} {y:.0f}L{x + reach * math.cos(i * step):.0f} {y + reach * math.sin(i * step):.0f}'
                   f'L{x + reach * math.cos(i * step + step / 2):.0f} {y + reach * math.sin(i * step + step / 2):.0f}Z" '
                   f'fill="{colour}" opacity="{opacity}"/>' for i in range(count))


def wave(seed, base, swing, width):
    """The points of a wavy line across a picture of that width."""
    rng = random.Random(seed)
    waves = [(rng.uniform(0.6, 2.6), rng.uniform(0, 6.3), rng.uniform(0.3, 1)) for _ in range(3)]
    return "L".join(
        f"{x:.0f} {base - swing * sum(weight * math.sin(x / width * math.pi * 2 * freq + phase) for freq, phase, weight in waves) / 2:.0f}"
        for x in (width * step / 32 for step in range(33)))


def hills(seed, base, swing, colour, width, height, corner):
    """A range of hills filled down to the picture's foot, whose corners are rounded by `corner`."""
    return (f'<path d="M0 {height - corner}L{wave(seed, base, swing, width)}L{width} {height - corner}'
            f'Q{width} {height} {width - corner} {height}H{corner}Q0 {height} 0 {height - corner}Z" fill="{colour}"/>')
