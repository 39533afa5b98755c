"""The arena's lower season bands: a medallion with as many stars as the band is high, every star of one size, so that
a band needs no words beside the places its row names, and the best band shows the most."""
import math

# The band's picture and its stars: four for the top ten down to one for the top hundred.
BANDS = {"UI_Icon_ArenaPlace10": 4, "UI_Icon_ArenaPlace20": 3, "UI_Icon_ArenaPlace50": 2, "UI_Icon_ArenaPlace100": 1}
SIDE = 96
STAR = 17  # the stars' outer radius
# Where each count's stars stand on the medallion's face, whose centre is (48, 47).
PLACES = {1: [(48, 47)], 2: [(30, 47), (66, 47)], 3: [(48, 30), (30, 60), (66, 60)],
          4: [(30, 29), (66, 29), (30, 65), (66, 65)]}


def star(cx, cy):
    points = []
    for k in range(10):
        radius = STAR if k % 2 == 0 else STAR * 0.45
        angle = math.pi * (k / 5 - 0.5)
        points.append(f"{cx + radius * math.cos(angle):.1f} {cy + radius * math.sin(angle):.1f}")
    return (f'<path d="M{"L".join(points)}Z" fill="url(#star)" stroke="#2a1a05" stroke-width="1.5" '
            'stroke-linejoin="round"/>')


def badge(count):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIDE}" height="{SIDE}" viewBox="0 0 {SIDE} {SIDE}">'
            '<linearGradient id="trim" gradientUnits="userSpaceOnUse" x1="0" y1="2" x2="0" y2="92">'
            '<stop offset="0" stop-color="$gold-light"/><stop offset="0.5" stop-color="$gold"/>'
            '<stop offset="1" stop-color="$gold-dark"/></linearGradient>'
            '<linearGradient id="star" gradientUnits="userSpaceOnUse" x1="0" y1="12" x2="0" y2="82">'
            '<stop offset="0" stop-color="#fff3c4"/><stop offset="1" stop-color="$gold"/></linearGradient>'
            '<circle cx="48" cy="50" r="46" fill="#000" opacity="0.35"/>'
            '<circle cx="48" cy="47" r="44.5" fill="url(#trim)" stroke="#2a1a05" stroke-width="2"/>'
            '<circle cx="48" cy="47" r="38.5" fill="#1c2c5c" stroke="#2a1a05" stroke-width="1.5"/>'
            + "".join(star(x, y) for x, y in PLACES[count]) + "</svg>\n")


def generate():
    for count in sorted(set(BANDS.values())):
        yield f"ui/arena/season_bands/{count}.svg", badge(count)
    yield "ui/arena/season_bands.xml", ("<Library>\n" + "".join(
        f'  <Sprite name="{name}" file="season_bands/{count}.svg"/>\n' for name, count in BANDS.items()) + "</Library>\n")
