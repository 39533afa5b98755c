"""The pictures of the chapter overview: a card for each chapter, a land under its sky with the chapter's name on a
ribbon, and the old map that the cards lie on, with the trail that links them."""
import math
import random

from drawing import gradient, hills, picture, rays, wave

WIDTH, HEIGHT = 640, 300
# The parchment is stretched to the map's height, with the trail down its whole length, since the cards on it are as
# many as the chapters reached; the sea is a picture of its own that takes the room under them, at its own shape.
MAP_WIDTH, MAP_HEIGHT, TRAIL_LEGS = 720, 1400, 9
SEA_WIDTH, SEA_HEIGHT = 640, 620

# (sky top, sky foot, the light: sun or moon, its colour, ridges from far to near, what grows on the nearest,
#  the name on the ribbon)
CHAPTERS = {
    1: ("#6fb4ec", "#fbe9b8", "sun", "#fff4c0", ["#9cc6a4", "#6fae62", "#4a8e44", "#2f6c34"], "pine", "Chapter 1 · Four Lands"),
    2: ("#141d46", "#4a4a8c", "moon", "#e8f0ff", ["#3a4a7c", "#2c3a66", "#1f2b50", "#141c38"], "pine", "Chapter 2 · Nightfall"),
    3: ("#f0a860", "#ffe6a8", "sun", "#fff8d8", ["#e8c088", "#d8a464", "#c08848", "#9c6a34"], "dune", "Chapter 3"),
    4: ("#8ab4e0", "#e8f2ff", "sun", "#ffffff", ["#c8d8ec", "#a8bcd8", "#8aa0c4", "#6a82a8"], "peak", "Chapter 4"),
    5: ("#2a0c18", "#b0402a", "ember", "#ffb060", ["#5a2430", "#461a26", "#34121c", "#220a12"], "peak", "Chapter 5"),
}


def pine(x, y, size, colour):
    trunk = f'<rect x="{x - size * 0.06:.1f}" y="{y - size * 0.2:.1f}" width="{size * 0.12:.1f}" height="{size * 0.22:.1f}" fill="#3a2618"/>'
    layers = "".join(
        f'<path d="M{x:.1f} {y - size * (0.55 + 0.25 * i):.1f}L{x + size * (0.34 - 0.07 * i):.1f} {y - size * (0.15 + 0.25 * i):.1f}'
        f'L{x - size * (0.34 - 0.07 * i):.1f} {y - size * (0.15 + 0.25 * i):.1f}Z" fill="{colour}"/>' for i in range(3))
    return trunk + layers


def peak(x, y, size, colour):
    snow = (f'<path d="M{x:.1f} {y - size:.1f}L{x + size * 0.22:.1f} {y - size * 0.7:.1f}L{x + size * 0.08:.1f} {y - size * 0.74:.1f}'
            f'L{x:.1f} {y - size * 0.66:.1f}L{x - size * 0.1:.1f} {y - size * 0.73:.1f}L{x - size * 0.22:.1f} {y - size * 0.7:.1f}Z" fill="#f4f8ff"/>')
    return (f'<path d="M{x - size * 0.75:.1f} {y:.1f}L{x:.1f} {y - size:.1f}L{x + size * 0.75:.1f} {y:.1f}Z" fill="{colour}"/>'
            f'<path d="M{x:.1f} {y - size:.1f}L{x + size * 0.75:.1f} {y:.1f}L{x + size * 0.2:.1f} {y:.1f}Z" fill="#000" opacity="0.18"/>'
            + snow)


def dune(x, y, size, colour):
    return (f'<path d="M{x - size * 0.6:.1f} {y:.1f}L{x:.1f} {y - size * 0.8:.1f}L{x + size * 0.6:.1f} {y:.1f}Z" fill="#e8c890"/>'
            f'<path d="M{x:.1f} {y - size * 0.8:.1f}L{x + size * 0.6:.1f} {y:.1f}L{x + size * 0.1:.1f} {y:.1f}Z" fill="#a87a44"/>')


def light(kind, colour, chapter):
    x, y = (470, 62) if chapter % 2 else (150, 58)
    if kind == "moon":
        stars = "".join(f'<circle cx="{random.Random(chapter * 100 + i).uniform(10, WIDTH - 10):.0f}" '
                        f'cy="{random.Random(chapter * 200 + i).uniform(8, 120):.0f}" r="{1 + i % 3 * 0.6:.1f}" fill="#ffffff" '
                        f'opacity="0.8"/>' for i in range(40))
        return (stars + f'<circle cx="{x}" cy="{y}" r="58" fill="{colour}" opacity="0.12"/>'
                f'<circle cx="{x}" cy="{y}" r="30" fill="{colour}"/><circle cx="{x + 12}" cy="{y - 6}" r="26" fill="#1c2656"/>')
    if kind == "ember":
        sparks = "".join(f'<circle cx="{random.Random(chapter * 300 + i).uniform(10, WIDTH - 10):.0f}" '
                         f'cy="{random.Random(chapter * 400 + i).uniform(10, 200):.0f}" r="{1.2 + i % 3 * 0.8:.1f}" fill="#ffa040" '
                         f'opacity="0.85"/>' for i in range(30))
        return f'<circle cx="{x}" cy="{y + 120}" r="120" fill="{colour}" opacity="0.25"/>' + sparks
    return rays(x, y, colour, 16, 150) + f'<circle cx="{x}" cy="{y}" r="56" fill="{colour}" opacity="0.25"/><circle cx="{x}" cy="{y}" r="34" fill="{colour}"/>'


def card(chapter):
    top, foot, kind, glow, ridges, growth, _ = CHAPTERS[chapter]
    drawn = [picture(WIDTH, HEIGHT),
             gradient("sky", [(0, top), (1, foot)], 0, HEIGHT * 0.7),
             f'<rect width="{WIDTH}" height="{HEIGHT}" rx="20" fill="url(#sky)"/>', light(kind, glow, chapter)]
    rng = random.Random(chapter)
    for depth, colour in enumerate(ridges):
        base = 132 + 42 * depth
        if kind == "ember" and depth == 1:
            drawn.append('<path d="M210 210L320 70L430 210Z" fill="#3a1018"/><path d="M296 76L320 70L344 76L360 120L280 120Z" '
                         'fill="#ff6a2a"/><path d="M312 72Q296 36 330 8Q318 42 342 48Q334 66 326 72Z" fill="#ff9a40" opacity="0.8"/>')
        if growth != "pine" and depth == 1:
            drawn += [globals()[growth](x, base + 24, rng.uniform(70, 120), colour) for x in range(40, WIDTH, 150)]
        drawn.append(hills(chapter * 10 + depth, base, 30 - 4 * depth, colour, WIDTH, HEIGHT, 20))
        if growth == "pine" and depth >= 2:
            tree = ridges[min(depth + 1, len(ridges) - 1)]
            for _ in range(7 + 3 * depth):
                x, y, size = rng.uniform(0, WIDTH), base + rng.uniform(4, 40), rng.uniform(34, 58) * (depth - 0.8)
                # A tree at the edge stands inside the rim, not in the picture's clear border past it.
                reach = size * 0.34 + 2
                drawn.append(pine(min(max(x, reach), WIDTH - reach), y, size, tree))
    drawn += [
              # The ribbon that carries the chapter's name, across the middle.
              '<path d="M72 122L136 122L136 178L72 178L92 150Z" fill="#6a1e1e"/>'
              '<path d="M568 122L504 122L504 178L568 178L548 150Z" fill="#6a1e1e"/>',
              '<path d="M112 114H528V186H112Z" fill="#1a1224" opacity="0.82" stroke="#dcae4e" stroke-width="4"/>',
              '<path d="M120 122H520" stroke="#ffe9a6" stroke-width="1.5" opacity="0.6"/>',
              '<path d="M120 178H520" stroke="#93641e" stroke-width="1.5" opacity="0.8"/>',
              f'<rect x="2" y="2" width="{WIDTH - 4}" height="{HEIGHT - 4}" rx="18" fill="none" stroke="#dcae4e" stroke-width="4"/>',
              "</svg>"]
    return "".join(drawn)


def old_map():
    """Parchment with faded coasts and the dotted trail down the middle, under the cards."""
    rng = random.Random(7)
    drawn = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{MAP_WIDTH}" height="{MAP_HEIGHT}" viewBox="0 0 {MAP_WIDTH} {MAP_HEIGHT}">',
             f'<radialGradient id="paper" gradientUnits="userSpaceOnUse" cx="{MAP_WIDTH / 2:.0f}" cy="{MAP_HEIGHT * 0.48:.0f}" '
             f'r="{MAP_HEIGHT * 0.58:.0f}"><stop offset="0" stop-color="#f6e9c6"/>'
             '<stop offset="0.8" stop-color="#e3cc9a"/><stop offset="1" stop-color="#b88e52"/></radialGradient>',
             f'<rect width="{MAP_WIDTH}" height="{MAP_HEIGHT}" fill="url(#paper)"/>']
    for n in range(7):
        drawn.append(f'<path d="M{wave(70 + n, 60 + n * 200, 60, MAP_WIDTH)}" fill="none" stroke="#a37b3c" stroke-width="2" '
                     'opacity="0.35"/>')
    drawn.append(f'<path d="M360 0' + "".join(f"Q{360 + (90 if n % 2 else -90)} {n * 160 + 80} 360 {n * 160 + 160}" for n in range(TRAIL_LEGS))
                 + '" fill="none" stroke="#7a5a34" stroke-width="6" stroke-dasharray="2 16" stroke-linecap="round" opacity="0.7"/>')
    for _ in range(30):
        x, y = rng.uniform(20, MAP_WIDTH - 20), rng.uniform(20, MAP_HEIGHT - 20)
        drawn.append(f'<path d="M{x:.0f} {y - 9:.0f}L{x + 7:.0f} {y + 5:.0f}L{x - 7:.0f} {y + 5:.0f}Z" fill="#8a6a3c" opacity="0.3"/>')
    drawn.append(f'<rect x="6" y="6" width="{MAP_WIDTH - 12}" height="{MAP_HEIGHT - 12}" rx="10" fill="none" stroke="#7a5a34" '
                 'stroke-width="3" opacity="0.6"/></svg>')
    return "".join(drawn)


def island(x, y, size):
    return (f'<ellipse cx="{x}" cy="{y}" rx="{80 * size:.0f}" ry="{30 * size:.0f}" fill="#d9bc84" stroke="#8a6a3c" stroke-width="2.5"/>'
            + "".join(f'<path d="M{x + dx * size:.0f} {y - 4:.0f}l{18 * size:.0f} {-34 * size:.0f}l{18 * size:.0f} '
                      f'{34 * size:.0f}Z" fill="#a8865a" stroke="#7a5a34" stroke-width="2"/>' for dx in (-46, -14, 16))
            + f'<path d="M{x - 52 * size:.0f} {y + 8 * size:.0f}l8 -18l8 18Z" fill="#5a7a44"/>')


def sea():
    """Past the chapters opened so far, in the map's room under the cards: open sea, islands yet unvisited, a ship and
    what swims under it, a cross for what lies hidden, and the compass; the middle is left open for the trail."""
    rng = random.Random(11)
    drawn = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{SEA_WIDTH}" height="{SEA_HEIGHT}" viewBox="0 0 {SEA_WIDTH} {SEA_HEIGHT}">']
    for _ in range(46):
        x, y = rng.uniform(10, SEA_WIDTH - 46), rng.uniform(16, SEA_HEIGHT - 12)
        drawn.append(f'<path d="M{x:.0f} {y:.0f}q9 -9 18 0q9 -9 18 0" fill="none" stroke="#6c8a8c" stroke-width="2.5" '
                     'stroke-linecap="round" opacity="0.6"/>')
    drawn += [island(x, y, size) for x, y, size in ((110, 96, 1.0), (520, 64, 0.8), (130, 430, 0.75), (470, 560, 0.6))]
    drawn.append('<path d="M50 250q14 -26 28 0M90 250q14 -26 28 0M130 250q10 -20 22 -4l8 -10" fill="none" stroke="#3c6a5c" '
                 'stroke-width="6" stroke-linecap="round"/>')
    drawn.append('<path d="M420 330h70l-12 18h-46Z" fill="#7a5a34"/><path d="M454 328v-56l30 46Z" fill="#f4ead0" stroke="#7a5a34" '
                 'stroke-width="2"/><path d="M450 328v-44l-22 38Z" fill="#f4ead0" stroke="#7a5a34" stroke-width="2"/>'
                 '<path d="M454 272l14 4l-14 4Z" fill="#8c2a20"/>')
    drawn.append('<path d="M563 188l24 24M587 188l-24 24" stroke="#8c2a20" stroke-width="6" stroke-linecap="round"/>')
    cx, cy = 560, 420
    drawn.append(f'<circle cx="{cx}" cy="{cy}" r="52" fill="none" stroke="#7a5a34" stroke-width="3" opacity="0.7"/>'
                 + "".join(f'<path d="M{cx} {cy}L{cx + 10 * math.cos(a + 1.57):.1f} {cy + 10 * math.sin(a + 1.57):.1f}'
                           f'L{cx + 46 * math.cos(a):.1f} {cy + 46 * math.sin(a):.1f}Z" fill="#{"8c2a20" if i == 3 else "7a5a34"}" '
                           f'opacity="0.8"/>' for i, a in enumerate(k * math.pi / 2 for k in range(4))))
    drawn.append("</svg>")
    return "".join(drawn)


def generate():
    sprites = [f'<Sprite name="Chapter_Card_{chapter}" file="chapter_cards/{chapter}.svg"/>' for chapter in CHAPTERS]
    # The name, in the theme's gold, on the ribbon of its card.
    titles = [f'<Icons frame="Chapter_Card_{chapter}" size="400 60">Icon_Island_Map_Chapter_00{chapter} "{name}"</Icons>'
              for chapter, (*_, name) in CHAPTERS.items()]
    for chapter in CHAPTERS:
        yield f"ui/campaign/chapter_cards/{chapter}.svg", card(chapter)
    yield "ui/campaign/chapter_cards/map.svg", old_map()
    yield "ui/campaign/chapter_cards/sea.svg", sea()
    yield "ui/campaign/chapter_cards.xml", ("<Library>\n  " + "\n  ".join(
        sprites + ['<Sprite name="Chapter_Map" file="chapter_cards/map.svg"/>',
                    '<Sprite name="Chapter_Sea" file="chapter_cards/sea.svg"/>'] + titles) + "\n</Library>\n")
