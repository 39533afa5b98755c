"""The wish's picture: a blossom tree in its own soft light, shedding petals."""
import math
import random

from drawing import picture

W = H = 420
PINKS = ["#fbd3de", "#f7b6c8", "#f49ab4", "#e87ca0"]


def petal(x, y, size, turn, colour, opacity=1.0):
    return (f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="{size:.1f}" ry="{size * 0.55:.1f}" fill="{colour}" '
            f'opacity="{opacity:.2f}" transform="rotate({turn:.0f} {x:.1f} {y:.1f})"/>')


def flower(x, y, size, colour):
    """Five petals round a golden heart."""
    petals = "".join(petal(x + size * 0.55 * math.cos(a), y + size * 0.55 * math.sin(a), size * 0.5,
                           math.degrees(a), colour) for a in (i * 2 * math.pi / 5 - math.pi / 2 for i in range(5)))
    return petals + f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{size * 0.18:.1f}" fill="#ffd86a"/>'


def glow():
    return "".join(f'<circle cx="{W / 2}" cy="180" r="{r}" fill="#fff1c8" opacity="0.07"/>' for r in (175, 148, 121, 94))


def trunk():
    bark, shade = "#6b4226", "#4a2c18"
    body = (f'<path d="M166 378C184 330 192 292 182 254C174 228 148 212 116 202L124 186C156 194 180 208 194 226'
            f'C198 200 194 178 182 150L198 142C214 170 220 200 214 226C232 202 260 186 296 178L300 196'
            f'C268 204 242 222 232 254C222 290 230 334 254 378Z" fill="{bark}"/>')
    crease = f'<path d="M216 374C206 332 204 296 212 262" fill="none" stroke="{shade}" stroke-width="6" stroke-linecap="round"/>'
    return body + crease


def crown(rng):
    """Clusters of bloom over the branches, the far ones darker, then single flowers on top."""
    clusters = [(118, 182, 58), (196, 124, 72), (292, 168, 62), (156, 146, 56), (254, 128, 58), (206, 192, 58)]
    parts = []
    for shade, lift in ((3, 10), (2, 4), (1, 0), (0, -6)):
        for cx, cy, r in clusters:
            for _ in range(5):
                angle, reach = rng.uniform(0, 2 * math.pi), rng.uniform(0, r * 0.55)
                parts.append(f'<circle cx="{cx + reach * math.cos(angle):.1f}" cy="{cy + lift + reach * math.sin(angle):.1f}" '
                             f'r="{r * rng.uniform(0.42, 0.6):.1f}" fill="{PINKS[shade]}"/>')
    for _ in range(26):
        cx, cy, r = rng.choice(clusters)
        angle, reach = rng.uniform(0, 2 * math.pi), rng.uniform(0, r * 0.9)
        parts.append(flower(cx + reach * math.cos(angle), cy + reach * math.sin(angle) - 4, rng.uniform(9, 14),
                            rng.choice(PINKS[:2])))
    return "".join(parts)


def falling(rng):
    return "".join(petal(rng.uniform(40, W - 40), rng.uniform(230, 390), rng.uniform(5, 8), rng.uniform(0, 180),
                         rng.choice(PINKS), rng.uniform(0.6, 0.95)) for _ in range(16))


def blossom():
    rng = random.Random(8)
    ground = (f'<ellipse cx="{W / 2}" cy="380" rx="150" ry="26" fill="#2f6c34"/>'
              f'<ellipse cx="{W / 2 - 16}" cy="374" rx="110" ry="16" fill="#4a8e44"/>')
    return "".join([picture(W, H), glow(), ground, trunk(), crown(rng), falling(rng), "</svg>"])


def generate():
    yield "ui/pet/wish/blossom.svg", blossom()
    yield "ui/pet/blossom.xml", '<Library><Sprite name="Wish_Blossom_Tree" file="wish/blossom.svg"/></Library>\n'
