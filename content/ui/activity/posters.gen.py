"""The posters of the events that show a picture: the kingdom's welcome, a castle at sunrise in festival dress, and the
spring trials' blossom orchard round a prize chest."""
import math
import random

from drawing import gradient, hills, picture, rays

W, H = 660, 760


def bunting(y, sag, colours):
    """Pennants on a cord across the top."""
    cord = f'<path d="M-10 {y}Q{W / 2} {y + 2 * sag} {W + 10} {y}" fill="none" stroke="#5a3a1c" stroke-width="3"/>'
    flags = []
    for i in range(1, 14):
        t = i / 14
        x = W * t
        cy = y + 2 * sag * t * (1 - t) * 2
        flags.append(f'<path d="M{x - 18:.0f} {cy - 1:.0f}L{x + 18:.0f} {cy + 1:.0f}L{x:.0f} {cy + 40:.0f}Z" '
                     f'fill="{colours[i % len(colours)]}" stroke="#00000040" stroke-width="1.5"/>')
    return cord + "".join(flags)


def confetti(seed, count, colours, top=0, bottom=H):
    rng = random.Random(seed)
    pieces = []
    for i in range(count):
        x, y, turn = rng.uniform(10, W - 10), rng.uniform(top, bottom), rng.uniform(0, 180)
        pieces.append(f'<rect x="{x:.0f}" y="{y:.0f}" width="{rng.uniform(6, 12):.0f}" height="{rng.uniform(3, 6):.0f}" '
                      f'fill="{colours[i % len(colours)]}" transform="rotate({turn:.0f} {x:.0f} {y:.0f})"/>')
    return "".join(pieces)


def tower(x, base, width, height, wall, roof, flag):
    half = width / 2
    crenels = "".join(f'<rect x="{x - half + i * width / 5:.0f}" y="{base - height - 12:.0f}" width="{width / 10:.0f}" '
                      f'height="14" fill="{wall}"/>' for i in range(0, 6, 2))
    return (f'<rect x="{x - half:.0f}" y="{base - height:.0f}" width="{width:.0f}" height="{height:.0f}" fill="{wall}"/>'
            f'<rect x="{x:.0f}" y="{base - height:.0f}" width="{half:.0f}" height="{height:.0f}" fill="#000" opacity="0.14"/>'
            + crenels
            + f'<path d="M{x - half - 8:.0f} {base - height - 10:.0f}L{x:.0f} {base - height - 10 - width * 1.1:.0f}'
              f'L{x + half + 8:.0f} {base - height - 10:.0f}Z" fill="{roof}"/>'
            f'<path d="M{x:.0f} {base - height - 10 - width * 1.1:.0f}v-34" stroke="#4a3218" stroke-width="3"/>'
            f'<path d="M{x:.0f} {base - height - 44 - width * 1.1:.0f}l30 8l-30 10Z" fill="{flag}"/>'
            f'<path d="M{x - 8:.0f} {base - height * 0.6:.0f}h16v22h-16Z" fill="#ffe08a"/>')


def castle(x, base):
    wall, roof = "#d9cbb0", "#3d63b8"
    return (tower(x - 150, base, 70, 170, wall, roof, "#c8433a") + tower(x + 150, base, 70, 170, wall, roof, "#f7bf45")
            + f'<rect x="{x - 150:.0f}" y="{base - 120:.0f}" width="300" height="120" fill="{wall}"/>'
            + "".join(f'<rect x="{x - 150 + i * 30:.0f}" y="{base - 134:.0f}" width="16" height="16" fill="{wall}"/>' for i in range(10))
            + tower(x, base, 100, 250, "#e8dcc0", "#c8433a", "#66c648")
            + f'<path d="M{x - 34:.0f} {base:.0f}v-60q34 -40 68 0v60Z" fill="#4a3218"/>'
            + f'<path d="M{x - 26:.0f} {base:.0f}v-56q26 -30 52 0v56Z" fill="#6a4a28"/>')


def balloon(x, y, size, colour):
    return (f'<path d="M{x:.0f} {y + size:.0f}q-10 40 8 80" fill="none" stroke="#f3ecd8" stroke-width="2" opacity="0.8"/>'
            f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="{size * 0.8:.0f}" ry="{size:.0f}" fill="{colour}"/>'
            f'<ellipse cx="{x - size * 0.3:.0f}" cy="{y - size * 0.4:.0f}" rx="{size * 0.2:.0f}" ry="{size * 0.3:.0f}" fill="#fff" '
            f'opacity="0.45"/><path d="M{x - 6:.0f} {y + size + 8:.0f}l6 -10l6 10Z" fill="{colour}"/>')


def frame():
    return (f'<rect x="4" y="4" width="{W - 8}" height="{H - 8}" rx="26" fill="none" stroke="#93641e" stroke-width="8"/>'
            f'<rect x="10" y="10" width="{W - 20}" height="{H - 20}" rx="22" fill="none" stroke="#ffe9a6" stroke-width="3"/>'
            + "".join(f'<path d="M{x} {y}l14 -14l14 14l-14 14Z" fill="#dcae4e" stroke="#5a3a10" stroke-width="2"/>'
                      for x, y in ((4, 40), (W - 32, 40), (4, H - 40), (W - 32, H - 40))))


def dawn(stops, sun):
    """A poster's opening: its sky down to the hills, and rays from a sun that rises at that height, kept inside the
    frame's rounded corners."""
    return (picture(W, H) + gradient("sky", stops, 0, 560) + f'<rect width="{W}" height="{H}" rx="30" fill="url(#sky)"/>'
            + rays(W / 2, sun, "#fff4c0", within=(9, 9, W - 9, H - 9)))


def welcome():
    colours = ["#c8433a", "#f7bf45", "#3d63b8", "#66c648", "#a870ee"]
    return "".join([
        dawn([(0, "#3c68b8"), (0.55, "#f2a8a0"), (1, "#ffe6a8")], 470),
        f'<circle cx="{W / 2}" cy="470" r="120" fill="#fff4c0" opacity="0.35"/><circle cx="{W / 2}" cy="470" r="80" fill="#ffe9a6"/>',
        hills(1, 500, 30, "#9cc6a4", W, H, 30), castle(W / 2, 520), hills(2, 560, 26, "#6fae62", W, H, 30),
        hills(3, 630, 30, "#4a8e44", W, H, 30),
        f'<path d="M{W / 2 - 30} {H}Q{W / 2 - 10} 620 {W / 2} 522Q{W / 2 + 10} 620 {W / 2 + 60} {H}Z" fill="#e8d4a0"/>',
        hills(4, 700, 18, "#2f6c34", W, H, 30),
        balloon(110, 260, 44, "#c8433a"), balloon(560, 220, 40, "#f7bf45"), balloon(520, 340, 30, "#3d63b8"),
        balloon(160, 400, 28, "#a870ee"),
        bunting(40, 40, colours), confetti(5, 70, colours, 60, 460), frame(), "</svg>"])


PINKS = ["#fbd3de", "#f7b6c8", "#f49ab4", "#e87ca0"]


def cherry(rng, x, base, size):
    """A blossom tree: a forked trunk under clusters of bloom, the far ones darker."""
    trunk = (f'<path d="M{x - 10 * size:.0f} {base}C{x - 6 * size:.0f} {base - 50 * size:.0f} {x - 14 * size:.0f} '
             f'{base - 90 * size:.0f} {x - 40 * size:.0f} {base - 120 * size:.0f}L{x - 30 * size:.0f} {base - 128 * size:.0f}'
             f'C{x - 8 * size:.0f} {base - 104 * size:.0f} {x:.0f} {base - 96 * size:.0f} {x + 4 * size:.0f} '
             f'{base - 130 * size:.0f}L{x + 16 * size:.0f} {base - 126 * size:.0f}C{x + 12 * size:.0f} {base - 90 * size:.0f} '
             f'{x + 6 * size:.0f} {base - 50 * size:.0f} {x + 12 * size:.0f} {base}Z" fill="#6b4226"/>')
    bloom = []
    for shade in (3, 2, 1, 0):
        for _ in range(9):
            angle, reach = rng.uniform(0, 2 * math.pi), rng.uniform(0, 60 * size)
            bloom.append(f'<circle cx="{x + reach * math.cos(angle):.0f}" cy="{base - 140 * size + 0.6 * reach * math.sin(angle):.0f}" '
                         f'r="{rng.uniform(22, 32) * size:.0f}" fill="{PINKS[shade]}"/>')
    return trunk + "".join(bloom)


def chest(x, base):
    """The prize: a gold-banded chest, its lid thrown back and its gold showing in a soft glow."""
    return ("".join(f'<circle cx="{x}" cy="{base - 110}" r="{r}" fill="#fff4c0" opacity="0.12"/>' for r in (150, 120, 90, 60))
            + f'<path d="M{x - 80} {base - 88}L{x - 66} {base - 150}L{x + 66} {base - 150}L{x + 80} {base - 88}Z" fill="#6e3818"/>'
            + "".join(f'<circle cx="{x + dx}" cy="{base - 92 - dy}" r="{r}" fill="#ffd84a" stroke="#c89820" stroke-width="2"/>'
                      for dx, dy, r in ((-44, 0, 14), (-14, 8, 16), (18, 4, 15), (46, -2, 13)))
            + f'<rect x="{x - 80}" y="{base - 90}" width="160" height="90" rx="8" fill="#8a4a22"/>'
            f'<rect x="{x - 80}" y="{base - 90}" width="160" height="16" fill="#e0b040"/>'
            f'<rect x="{x - 12}" y="{base - 90}" width="24" height="90" fill="#e0b040"/>'
            f'<rect x="{x - 10}" y="{base - 64}" width="20" height="24" rx="4" fill="#5a3010"/>')


def petals(rng, count):
    """Blossom falling over the whole picture."""
    return "".join(f'<path d="M{x:.0f} {y:.0f}q6 -6 12 0q-6 6 -12 0Z" fill="{rng.choice(PINKS)}" opacity="0.9"/>'
                   for x, y in ((rng.uniform(20, W - 30), rng.uniform(40, H - 80)) for _ in range(count)))


def spring():
    rng = random.Random(11)
    return "".join([
        dawn([(0, "#7fb8e8"), (0.6, "#f6d2dc"), (1, "#fff1d0")], 430),
        f'<circle cx="{W / 2}" cy="430" r="90" fill="#fff6d8" opacity="0.5"/>',
        hills(21, 470, 30, "#a8d4a0", W, H, 30),
        cherry(rng, 120, 560, 1.1), cherry(rng, 540, 550, 1.2),
        hills(22, 560, 22, "#7cbc6c", W, H, 30),
        hills(23, 650, 18, "#5aa050", W, H, 30),
        chest(W / 2, 700),
        petals(rng, 40),
        frame(), "</svg>"])


def generate():
    yield "ui/activity/posters/welcome.svg", welcome()
    yield "ui/activity/posters/spring.svg", spring()
    yield "ui/activity/posters.xml", ('<Library><Sprite name="Activity_Poster_Welcome" file="posters/welcome.svg"/>'
                                      '<Sprite name="Activity_Poster_Spring" file="posters/spring.svg"/></Library>\n')
