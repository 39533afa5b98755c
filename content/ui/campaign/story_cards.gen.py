"""The story pictures of the chapters whose glyphs are dark: the road's tree and the volcano. The card shows its
picture faintly under the stories' pieces, which leaves a dark glyph a bare shadow, so these are drawn in light tones
that hold their presence there, as the bright glyphs of the other chapters do, and still read as pictures at full
strength in the shared view."""
import math
import random

from drawing import picture

SIZE = 300


def puffs(parts, shade, lit, light):
    """Round puffs that merge into one mass: their shaded undersides first, then their lit faces, then a gleam on those
    of the mass's upper half, where the light falls."""
    middle = sum(y for _, y, _ in parts) / len(parts)
    return "".join(
        [f'<circle cx="{x + r * 0.2:.0f}" cy="{y + r * 0.2:.0f}" r="{r:.0f}" fill="{shade}"/>' for x, y, r in parts]
        + [f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r * 0.85:.0f}" fill="{lit}"/>' for x, y, r in parts]
        + [f'<circle cx="{x - r * 0.3:.0f}" cy="{y - r * 0.3:.0f}" r="{r * 0.35:.0f}" fill="{light}"/>'
           for x, y, r in parts if y < middle])


def plume(rng):
    """Ash billowing out of the crater and widening as it climbs, all within the picture's top."""
    parts = []
    for row in range(4):
        y, r, spread = 88 - 20 * row, 14 + 4 * row, 16 + 22 * row
        for k in range(row + 1):
            x = 150 + (spread * (2 * k / row - 1) if row else 0)
            parts.append((x + rng.uniform(-4, 4), y + rng.uniform(-4, 4), r))
    return puffs(parts, "#cfc6c2", "#eee8e4", "#ffffff")


def sparks(rng):
    """Glowing stones thrown out over the rim."""
    return "".join(f'<circle cx="{rng.uniform(96, 204):.0f}" cy="{rng.uniform(40, 100):.0f}" r="{rng.uniform(3, 6):.1f}" '
                   f'fill="{"#fff4c8" if i % 2 else "#ffc070"}"/>' for i in range(10))


def tree():
    """A broad leafy tree beside the road the first chapter follows."""
    canopy = [(150, 110, 46), (150, 70, 42), (104, 96, 38), (196, 96, 38), (84, 136, 32), (216, 136, 32),
              (126, 144, 40), (174, 144, 40)]
    return "".join([
        picture(SIZE, SIZE),
        '<ellipse cx="150" cy="272" rx="140" ry="22" fill="#cfe3a8"/>',
        '<path d="M40 280Q100 262 160 268Q222 274 262 264" fill="none" stroke="#f6eed6" stroke-width="10" '
        'stroke-linecap="round"/>',
        # The trunk, lit on its left, with two boughs reaching into the leaves.
        '<path d="M132 272Q142 220 138 160L120 128L130 124L146 150L162 118L172 124L158 164Q156 220 170 272Z" fill="#e0c09c"/>',
        '<path d="M152 272Q148 220 150 168L158 164Q156 220 170 272Z" fill="#c49e78"/>',
        puffs(canopy, "#a8cc84", "#cde8a8", "#eaf6d6"),
        "</svg>"])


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


PICTURES = {1: tree, 4: volcano}


def generate():
    for chapter, draw in PICTURES.items():
        yield f"ui/campaign/story_cards/{chapter}.svg", draw()
    yield "ui/campaign/story_cards.xml", ("<Library>\n" + "".join(
        f'  <Sprite name="Story_Chapter{chapter}" file="story_cards/{chapter}.svg"/>\n' for chapter in PICTURES) + "</Library>\n")
