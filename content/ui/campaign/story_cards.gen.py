"""The volcano chapter's story picture: a smoking cone with its lava running down, drawn in light, warm tones so that
it holds its presence at the card's faint alpha, as the brighter pictures of the other chapters do, and still reads
as a picture at full strength in the shared view."""
import math
import random

from drawing import picture

SIZE = 300


def plume(rng):
    """Ash billowing out of the crater and widening as it climbs, all within the picture's top: the puffs' shaded
    undersides first, then their lit faces over them, so that they merge into one cloud."""
    puffs = []
    for row in range(4):
        y, r, spread = 88 - 20 * row, 14 + 4 * row, 16 + 22 * row
        for k in range(row + 1):
            x = 150 + (spread * (2 * k / row - 1) if row else 0)
            puffs.append((x + rng.uniform(-4, 4), y + rng.uniform(-4, 4), r))
    return "".join(
        [f'<circle cx="{x + r * 0.2:.0f}" cy="{y + r * 0.2:.0f}" r="{r:.0f}" fill="#cfc6c2"/>' for x, y, r in puffs]
        + [f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r * 0.85:.0f}" fill="#eee8e4"/>' for x, y, r in puffs]
        + [f'<circle cx="{x - r * 0.3:.0f}" cy="{y - r * 0.3:.0f}" r="{r * 0.4:.0f}" fill="#ffffff"/>' for x, y, r in puffs[1:]])


def sparks(rng):
    """Glowing stones thrown out over the rim."""
    return "".join(f'<circle cx="{rng.uniform(96, 204):.0f}" cy="{rng.uniform(40, 100):.0f}" r="{rng.uniform(3, 6):.1f}" '
                   f'fill="{"#fff4c8" if i % 2 else "#ffc070"}"/>' for i in range(10))


def volcano():
    rng = random.Random(4)
    return "".join([
        picture(SIZE, SIZE),
        # The ground it stands on.
        '<ellipse cx="150" cy="270" rx="142" ry="24" fill="#d8c8c0"/>',
        # The cone: a lit side and a shaded one.
        '<path d="M24 272L116 104H184L276 272Z" fill="#dccbc0"/>',
        '<path d="M150 104H184L276 272H170Z" fill="#b8a49a"/>',
        # The crater's glow and its rim.
        '<ellipse cx="150" cy="104" rx="40" ry="12" fill="#ffd890"/>',
        '<ellipse cx="150" cy="102" rx="26" ry="6" fill="#fff8e0"/>',
        plume(rng),
        # Lava running down from the rim.
        '<path d="M134 108Q120 150 132 180Q140 210 112 250L124 254Q154 214 146 180Q138 150 148 110Z" fill="#ffc070"/>',
        '<path d="M164 108Q186 146 176 176Q168 206 196 262L208 258Q182 206 190 176Q198 142 176 108Z" fill="#ffc070"/>',
        '<path d="M137 112Q126 150 137 180Q142 200 126 236L130 238Q148 204 142 180Q134 150 143 114Z" fill="#fff4c8"/>',
        '<path d="M168 112Q184 146 180 176Q176 200 196 246L200 244Q184 204 186 176Q190 146 173 112Z" fill="#fff4c8"/>',
        sparks(rng),
        "</svg>"])


def generate():
    yield "ui/campaign/story_cards/4.svg", volcano()
    yield "ui/campaign/story_cards.xml", '<Library>\n  <Sprite name="Story_Chapter4" file="story_cards/4.svg"/>\n</Library>\n'
