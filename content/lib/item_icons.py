"""Item icons drawn as SVG pictures where no emoji shows the thing itself (a lone sword, a breastplate, a whetstone).
They keep to the emoji's look: flat fills, a lit and a shaded half, on a square of `SIDE` pixels, each ringed by one
dark outline so that it reads on a quality frame of its own colour."""
import math
import re

from skills import (BARRIER, BLEEDING, BLOODTHIRST, BURNING, CHILLED, FLAME_CLOAK, FROZEN, HASTE, KEEN_EYE,
                    POISONED, REGENERATION, SANCTUARY, SECOND_WIND, SILENCED, STUNNED, SUNDERED, UNSTOPPABLE,
                    WEAKENED)

SIDE = 128
STEEL_LIT, STEEL, STEEL_DARK = "#eef3f8", "#c3cfdb", "#8d9cad"
GOLD_LIT, GOLD, GOLD_DARK = "#ffd25e", "#f0a92e", "#b8731f"
LEATHER_LIT, LEATHER, LEATHER_DARK = "#b07442", "#8a5530", "#5e3519"
# The mage's cloth and the assassin's, so that each class's pieces are of one cloth with its hat or hood.
CLOTH_LIT, CLOTH, CLOTH_DARK = "#8c71e4", "#6a4bc4", "#4a3290"
GREEN_LIT, GREEN, GREEN_DARK = "#5a8c6d", "#3f6a52", "#2a4838"


def _points(points):
    return " ".join(f"{x:.1f},{y:.1f}" for x, y in points)


def _polygon(points, fill):
    return f'<polygon points="{_points(points)}" fill="{fill}"/>'


def _mirror(points):
    """The right half of a shape symmetric about the picture's middle, from its left half."""
    return [(SIDE - x, y) for x, y in reversed(points)]


def _halves(left, lit, shaded):
    """A shape symmetric about the picture's middle, from its left half (which starts and ends on the middle), lit on
    the left and shaded on the right."""
    return _polygon(left, lit) + _polygon(_mirror(left), shaded)


OUTLINE, OUTLINE_WIDTH = "#1d2230", 5
_SHAPE = re.compile(r'<(polygon|rect|circle|ellipse|path)\b([^>]*?)/>')


def _outlined(match):
    """The shape in the outline's colour, grown by the outline's width all round."""
    tag, attributes = match.groups()
    attributes = re.sub(r'\s(opacity|stroke|stroke-width|fill)="[^"]*"', "", attributes)
    if 'fill="none"' in match.group(0):
        width = float(re.search(r'stroke-width="([^"]*)"', match.group(0)).group(1)) + 2 * OUTLINE_WIDTH
        return f'<{tag}{attributes} fill="none" stroke="{OUTLINE}" stroke-width="{width:g}"/>'
    return (f'<{tag}{attributes} fill="{OUTLINE}" stroke="{OUTLINE}" stroke-width="{2 * OUTLINE_WIDTH:g}" '
            'stroke-linejoin="round"/>')


def _picture(body):
    # The outline is the figure's own shapes, darkened and grown, laid under it.
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIDE}" height="{SIDE}" viewBox="0 0 {SIDE} {SIDE}">'
            + _SHAPE.sub(_outlined, body) + body + "</svg>\n")


def _grown(body, scale):
    """The figure scaled about the picture's middle, so that it fills the square as a glyph does."""
    return f'<g transform="translate(64 64) scale({scale}) translate(-64 -64)">{body}</g>'


def _turned(body, scale):
    """A figure drawn upright, laid from the lower left to the upper right as the emoji's tools and blades lie."""
    return f'<g transform="translate(64 64) rotate(45) scale({scale}) translate(-64 -64)">{body}</g>'


def sword_body():
    """A long sword standing upright on the square, its tip at the top: the sword's icon laid corner to corner."""
    blade = (f'<polygon points="64,4 73,18 73,86 55,86 55,18" fill="{STEEL}"/>'
             f'<polygon points="64,4 55,18 55,86 64,86" fill="{STEEL_LIT}"/>'
             f'<polygon points="64,4 73,18 73,86 69,86 69,20" fill="{STEEL_DARK}"/>'
             f'<rect x="62.5" y="24" width="3" height="56" fill="{STEEL_DARK}" opacity="0.55"/>')
    guard = (f'<rect x="38" y="86" width="52" height="10" rx="4" fill="{GOLD}"/>'
             f'<rect x="38" y="86" width="52" height="4.5" rx="2" fill="{GOLD_LIT}"/>'
             f'<circle cx="40" cy="91" r="6" fill="{GOLD_DARK}"/><circle cx="88" cy="91" r="6" fill="{GOLD_DARK}"/>')
    grip = (f'<rect x="59" y="96" width="10" height="20" fill="{LEATHER}"/>'
            + "".join(f'<rect x="59" y="{y}" width="10" height="2.5" fill="{LEATHER_DARK}"/>' for y in (100, 105, 110)))
    pommel = f'<circle cx="64" cy="120" r="7" fill="{GOLD}"/><circle cx="62" cy="118" r="3" fill="{GOLD_LIT}"/>'
    return blade + guard + grip + pommel


def sword():
    """A single long sword."""
    return _picture(_turned(sword_body(), 1.22))


def staff():
    """A mage's staff, a crystal held in the claws at its head."""
    wood, wood_lit = LEATHER, LEATHER_LIT
    shaft = (f'<rect x="59" y="44" width="10" height="80" rx="4" fill="{wood}"/>'
             f'<rect x="59" y="44" width="5" height="80" rx="2" fill="{wood_lit}"/>'
             + "".join(f'<rect x="57" y="{y}" width="14" height="6" rx="2" fill="{GOLD}"/>' for y in (48, 94)))
    claws = (f'<path d="M64 52 Q40 46 42 16 Q50 38 60 42 Z" fill="{GOLD_DARK}"/>'
             f'<path d="M64 52 Q88 46 86 16 Q78 38 68 42 Z" fill="{GOLD_DARK}"/>')
    crystal = ('<polygon points="64,2 80,22 64,48 48,22" fill="#3d8fe0"/>'
               '<polygon points="64,2 64,48 48,22" fill="#7fd3ff"/>'
               '<polygon points="58,14 61,22 55,24" fill="#ffffff" opacity="0.8"/>')
    return _picture(_turned(shaft + claws + crystal, 1.28))


def chisel():
    """A mason's chisel, for opening sockets."""
    wood, wood_lit = "#b5773f", "#d69a5a"
    handle = (f'<rect x="55" y="74" width="18" height="48" rx="8" fill="{wood}"/>'
              f'<rect x="55" y="74" width="9" height="48" rx="4" fill="{wood_lit}"/>'
              f'<rect x="53" y="68" width="22" height="9" rx="2" fill="{GOLD}"/>'
              f'<rect x="53" y="68" width="22" height="4" rx="2" fill="{GOLD_LIT}"/>')
    # A broad flat blade on a short neck, its edge ground to a bevel.
    blade = (f'<polygon points="59,68 69,68 69,58 78,48 78,14 50,14 50,48 59,58" fill="{STEEL}"/>'
             f'<polygon points="59,68 64,68 64,14 50,14 50,48 59,58" fill="{STEEL_LIT}"/>'
             f'<polygon points="50,14 78,14 76,5 52,5" fill="{STEEL_DARK}"/>')
    # Upright and leaning a little, not laid corner to corner: a cell's discount badge sits on its top right corner.
    return _picture(f'<g transform="translate(64 64) rotate(-12) scale(1.3 1) translate(-64 -64)">{handle + blade}</g>')


def helm():
    """A knight's closed helm, a slit to see through and a gold band down its face."""
    left = [(64, 8), (46, 12), (33, 24), (27, 44), (27, 100), (33, 112), (64, 118)]
    band = (f'<rect x="59" y="8" width="10" height="48" fill="{GOLD}"/>'
            f'<rect x="59" y="67" width="10" height="51" fill="{GOLD}"/>'
            f'<rect x="59" y="8" width="5" height="48" fill="{GOLD_LIT}"/>'
            f'<rect x="59" y="67" width="5" height="51" fill="{GOLD_LIT}"/>')
    slit = '<rect x="33" y="56" width="62" height="11" rx="4" fill="#1d2230"/>'
    breaths = "".join(f'<circle cx="{x}" cy="{y}" r="2.8" fill="#1d2230"/>' for x in (42, 86) for y in (84, 94, 104))
    return _picture(_halves(left, STEEL_LIT, STEEL) + band + slit + breaths)


def hat():
    """A wizard's pointed hat with a starred band."""
    cloth, cloth_lit, cloth_dark = CLOTH, CLOTH_LIT, CLOTH_DARK
    brim = (f'<ellipse cx="64" cy="102" rx="58" ry="16" fill="{cloth_dark}"/>'
            f'<ellipse cx="64" cy="99" rx="52" ry="11" fill="{cloth}"/>')
    cone = (f'<path d="M32 100 Q46 52 86 6 Q84 52 96 100 Z" fill="{cloth}"/>'
            f'<path d="M32 100 Q46 52 86 6 Q70 52 64 100 Z" fill="{cloth_lit}"/>')
    band = f'<path d="M35 88 Q64 96 93 88 L96 100 Q64 108 32 100 Z" fill="{GOLD}"/>'
    star = ('<polygon points="66,44 69.5,53 79,53 71.5,59 74.5,68 66,62.5 57.5,68 60.5,59 53,53 62.5,53" '
            f'fill="{GOLD_LIT}"/>')
    return _picture(brim + cone + band + star)


def cuirass():
    """A steel breastplate with its neck and waist in gold, a raised ridge down its middle."""
    # Darker than the other pieces' steel: a pale plate on a light frame reads as a white vest.
    lit, shaded, dark = "#a9b7c6", "#72859b", "#4b5b6e"
    left = [(64, 30), (52, 24), (34, 20), (18, 30), (24, 40), (30, 58), (32, 84), (36, 104), (48, 112), (64, 114)]
    plate = _halves(left, lit, shaded)
    neck = (f'<polygon points="52,24 64,30 76,24 80,28 64,36 48,28" fill="{GOLD}"/>'
            f'<polygon points="34,20 18,30 24,40 30,30" fill="{dark}"/>'
            f'<polygon points="94,20 110,30 104,40 98,30" fill="{dark}"/>')
    # The chest's curve, as a line that meets the ridge.
    chest = f'<path d="M30 52 Q46 64 64 58 Q82 64 98 52" fill="none" stroke="{dark}" stroke-width="3.5"/>'
    ridge = (f'<polygon points="64,34 70,40 70,100 64,108 58,100 58,40" fill="{dark}"/>'
             f'<polygon points="64,34 58,40 58,100 64,108" fill="{STEEL_LIT}"/>')
    rivets = "".join(f'<circle cx="{x}" cy="34" r="2.5" fill="{GOLD_DARK}"/>' for x in (30, 98))
    waist = (f'<polygon points="34,94 64,100 94,94 93,102 64,108 35,102" fill="{GOLD}"/>'
             f'<polygon points="34,94 64,100 64,104 34.5,98" fill="{GOLD_LIT}"/>')
    return _picture(_grown(plate + neck + chest + ridge + rivets + waist, 1.08))


def greaves():
    """A pair of steel shin guards with knee cops."""
    def guard(dx, tilt):
        shin = [(-12, -26), (12, -26), (14, 22), (20, 40), (-20, 40), (-14, 22)]
        lit = [(-12, -26), (0, -26), (0, 40), (-20, 40), (-14, 22)]
        turn = math.radians(tilt)

        def place(points):
            return [(64 + dx + x * math.cos(turn) - y * math.sin(turn), 66 + x * math.sin(turn) + y * math.cos(turn))
                    for x, y in points]
        knee_x, knee_y = place([(0, -30)])[0]
        strap_a, strap_b = place([(-14, 8), (14, 8)]), place([(14, 14), (-14, 14)])
        return (_polygon(place(shin), STEEL) + _polygon(place(lit), STEEL_LIT)
                + _polygon(strap_a + strap_b, LEATHER)
                + f'<circle cx="{knee_x:.1f}" cy="{knee_y:.1f}" r="13" fill="{STEEL_DARK}"/>'
                + f'<circle cx="{knee_x - 3:.1f}" cy="{knee_y - 3:.1f}" r="8" fill="{STEEL_LIT}"/>'
                + f'<circle cx="{knee_x:.1f}" cy="{knee_y:.1f}" r="3.5" fill="{GOLD}"/>')
    return _picture(_grown(guard(-22, 8) + guard(22, -8), 1.1))


def sabatons():
    """An armoured boot, its foot in overlapping plates, seen from the side."""
    boot = [(36, 14), (72, 14), (72, 60), (100, 78), (114, 94), (114, 108), (28, 108), (26, 92), (32, 60)]
    lit = [(36, 14), (54, 14), (52, 60), (46, 92), (26, 92), (32, 60)]
    lames = "".join(f'<polygon points="{x1},{y1} {x2},{y2} {x2},{y2 + 5} {x1},{y1 + 5}" fill="{STEEL_DARK}"/>'
                    for x1, y1, x2, y2 in ((33, 34, 72, 34), (32, 52, 72, 52), (56, 64, 86, 74), (62, 80, 104, 86)))
    cuff = (f'<rect x="32" y="10" width="44" height="10" rx="3" fill="{GOLD}"/>'
            f'<rect x="32" y="10" width="44" height="4" rx="2" fill="{GOLD_LIT}"/>')
    sole = f'<rect x="24" y="104" width="92" height="10" rx="4" fill="{LEATHER_DARK}"/>'
    return _picture(_polygon(boot, STEEL) + _polygon(lit, STEEL_LIT) + lames + cuff + sole)


def torc():
    """A gold neck ring, open at the front, a jewel in each of its ends."""
    ends = [(64 + 40 * math.cos(math.radians(angle)), 68 + 40 * math.sin(math.radians(angle))) for angle in (-60, -120)]
    (x1, y1), (x2, y2) = ends

    def arc(radius, width, colour):
        (a1, b1), (a2, b2) = [(64 + radius * math.cos(math.radians(angle)), 68 + radius * math.sin(math.radians(angle)))
                              for angle in (-60, -120)]
        return (f'<path d="M{a1:.1f} {b1:.1f} A{radius} {radius} 0 1 1 {a2:.1f} {b2:.1f}" fill="none" '
                f'stroke="{colour}" stroke-width="{width}"/>')
    knobs = "".join(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="11" fill="{GOLD}"/>'
                    f'<circle cx="{x - 3:.1f}" cy="{y - 3:.1f}" r="4" fill="{GOLD_LIT}"/>'
                    f'<circle cx="{x + 1:.1f}" cy="{y + 2:.1f}" r="4.5" fill="#d8344a"/>' for x, y in ((x1, y1), (x2, y2)))
    return _picture(arc(40, 14, GOLD) + arc(45, 4, GOLD_DARK) + arc(36, 4, GOLD_LIT) + knobs)


def amulet():
    """A pendant on a fine chain: a jewel in a gold setting."""
    chain = f'<path d="M30 18 Q30 70 64 78 Q98 70 98 18" fill="none" stroke="{GOLD_DARK}" stroke-width="4"/>'
    links = "".join(f'<circle cx="{x}" cy="{y}" r="3" fill="{GOLD}"/>'
                    for x, y in ((31, 30), (34, 48), (42, 62), (52, 72), (76, 72), (86, 62), (94, 48), (97, 30)))
    setting = (f'<polygon points="64,70 88,90 64,122 40,90" fill="{GOLD}"/>'
               f'<polygon points="64,70 64,122 40,90" fill="{GOLD_LIT}"/>')
    gem = ('<polygon points="64,80 78,92 64,112 50,92" fill="#2fb37a"/>'
           '<polygon points="64,80 64,112 50,92" fill="#6fe0a8"/>'
           '<polygon points="58,88 61,92 56,94" fill="#ffffff" opacity="0.8"/>')
    return _picture(chain + links + setting + gem)


def hood():
    """A rogue's hood, its face in shadow."""
    cloth, cloth_lit, cloth_dark = GREEN, GREEN_LIT, GREEN_DARK
    left = [(64, 8), (44, 16), (28, 38), (22, 66), (18, 96), (30, 116), (64, 120)]
    face = '<path d="M64 40 Q40 44 40 74 Q42 98 64 104 Q86 98 88 74 Q88 44 64 40Z" fill="#171a22"/>'
    rim = f'<path d="M64 34 Q34 38 34 74 Q36 104 64 110 Q92 104 94 74 Q94 38 64 34Z" fill="{cloth_dark}"/>'
    eyes = '<circle cx="54" cy="72" r="3.5" fill="#ffd25e"/><circle cx="74" cy="72" r="3.5" fill="#ffd25e"/>'
    return _picture(_halves(left, cloth_lit, cloth) + rim + face + eyes)


def whetstone():
    """A two-grit sharpening bar, lying at a slant, with the glint of an edge just honed."""
    def at(*steps):
        return tuple(sum(axis) for axis in zip((6, 76), *steps))
    length, half, width, depth = (82, -41), (41, -20.5), (30, 16), (0, 28)
    top_coarse = [at(), at(half), at(half, width), at(width)]
    top_fine = [at(half), at(length), at(length, width), at(half, width)]
    front_coarse = [at(width), at(half, width), at(half, width, depth), at(width, depth)]
    front_fine = [at(half, width), at(length, width), at(length, width, depth), at(half, width, depth)]
    end = [at(), at(width), at(width, depth), at(depth)]
    glint = ('<polygon points="100,2 105,18 121,23 105,28 100,44 95,28 79,23 95,18" fill="#ffffff"/>'
             '<polygon points="100,11 102.5,20.5 112,23 102.5,25.5 100,35 97.5,25.5 88,23 97.5,20.5" fill="#bfe3ff"/>')
    return _picture(_polygon(end, "#6e4f33") + _polygon(front_coarse, "#9a7048") + _polygon(front_fine, "#7d8b9b")
                    + _polygon(top_coarse, "#cf9b63") + _polygon(top_fine, "#c4ceda") + glint)

def daggers():
    """An assassin's pair of daggers, crossed at the middle of their blades, their hilts apart at the foot, as crossed
    swords are: crossed at the hilts they read as open scissors."""
    blade = (f'<polygon points="64,2 72,16 71,70 57,70 56,16" fill="{STEEL}"/>'
             f'<polygon points="64,2 56,16 57,70 64,70" fill="{STEEL_LIT}"/>'
             f'<rect x="62.5" y="20" width="3" height="44" fill="{STEEL_DARK}" opacity="0.6"/>')
    guard = (f'<rect x="44" y="69" width="40" height="9" rx="3" fill="{STEEL_DARK}"/>'
             f'<circle cx="64" cy="73.5" r="4" fill="{GREEN}"/>')
    grip = (f'<rect x="59" y="78" width="10" height="24" fill="{GREEN_DARK}"/>'
            + "".join(f'<rect x="59" y="{y}" width="10" height="2.5" fill="{GREEN}"/>' for y in (83, 89, 95)))
    pommel = f'<polygon points="64,100 70,106 64,112 58,106" fill="{STEEL_DARK}"/>'
    dagger = blade + guard + grip + pommel
    crossed = (f'<g transform="translate(0 10) rotate(-36 64 40)">{dagger}</g>'
               f'<g transform="translate(0 10) rotate(36 64 40)">{dagger}</g>')
    return _picture(_grown(crossed, 1.08))


def robe():
    """A mage's long robe with wide sleeves, a gold-edged neck and a sash."""
    left = [(64, 18), (50, 14), (36, 18), (22, 30), (8, 76), (30, 84), (38, 58), (36, 84), (28, 120), (64, 122)]
    neck = (f'<polygon points="50,14 64,50 78,14 72,12 64,34 56,12" fill="{GOLD}"/>'
            f'<polygon points="56,12 64,34 72,12" fill="{CLOTH_DARK}"/>')
    seam = (f'<rect x="60" y="50" width="8" height="72" fill="{GOLD}"/>'
            f'<rect x="60" y="50" width="4" height="72" fill="{GOLD_LIT}"/>')
    cuffs = (f'<polygon points="8,76 30,84 28,92 5,84" fill="{GOLD}"/>'
             f'<polygon points="120,76 98,84 100,92 123,84" fill="{GOLD_DARK}"/>')
    sash = (f'<polygon points="37,62 64,66 91,62 91,72 64,76 37,72" fill="{CLOTH_DARK}"/>'
            f'<polygon points="60,66 68,66 72,92 64,88 56,92" fill="{GOLD_DARK}"/>')
    return _picture(_halves(left, CLOTH_LIT, CLOTH) + sash + seam + neck + cuffs)


def leggings():
    """A mage's loose cloth trousers, gold at the cuffs and a sash at the waist."""
    leg = [(64, 20), (30, 20), (26, 60), (20, 108), (52, 108), (60, 56), (64, 44)]
    waist = (f'<rect x="28" y="10" width="72" height="14" rx="3" fill="{GOLD_DARK}"/>'
             f'<rect x="28" y="10" width="36" height="6" rx="2" fill="{GOLD}"/>'
             f'<polygon points="60,22 68,22 74,44 64,40 56,44" fill="{GOLD}"/>')
    cuffs = (f'<polygon points="20,104 52,104 53,118 18,118" fill="{GOLD}"/>'
             f'<polygon points="76,104 108,104 110,118 75,118" fill="{GOLD_DARK}"/>')
    # A shade deeper than the robe's cloth, so that they stand out of a purple frame.
    return _picture(_polygon(leg, CLOTH) + _polygon(_mirror(leg), CLOTH_DARK) + waist + cuffs)


def slippers():
    """A mage's cloth slipper, its long toe curled up to a gold bead."""
    shoe = ('M10 104 L10 80 Q10 66 24 66 L46 70 Q66 74 86 68 Q104 60 108 42 Q118 44 114 60 Q108 84 90 96 '
            'Q80 104 60 104 Z')
    lit = 'M10 84 L10 80 Q10 66 24 66 L46 70 Q66 74 86 68 Q104 60 108 42 Q112 50 106 62 Q92 80 60 84 Z'
    sole = f'<path d="M8 100 L62 100 Q84 100 96 92 L100 98 Q86 110 60 110 L8 110 Z" fill="{CLOTH_DARK}"/>'
    trim = (f'<path d="M14 68 Q30 60 48 70 L46 76 Q30 68 16 76 Z" fill="{GOLD}"/>'
            f'<circle cx="110" cy="38" r="7" fill="{GOLD}"/><circle cx="108" cy="36" r="3" fill="{GOLD_LIT}"/>')
    star = ('<polygon points="60,80 62.5,86 69,86 64,90 66,96 60,92 54,96 56,90 51,86 57.5,86" '
            f'fill="{GOLD_LIT}"/>')
    return _picture(f'<path d="{shoe}" fill="{CLOTH}"/><path d="{lit}" fill="{CLOTH_LIT}"/>' + sole + trim + star)


def jerkin():
    """An assassin's sleeveless leather jerkin, laced down the front, belted."""
    left = [(64, 28), (54, 18), (38, 16), (28, 26), (40, 50), (34, 74), (32, 106), (40, 114), (64, 116)]
    collar = (f'<polygon points="54,18 64,28 74,18 78,8 64,16 50,8" fill="{LEATHER_DARK}"/>'
              f'<polygon points="50,8 64,16 64,28 54,18" fill="{LEATHER}"/>')
    opening = '<polygon points="64,28 70,36 68,96 64,100 60,96 58,36" fill="#2a1a10"/>'
    laces = "".join(f'<polygon points="56,{y} 72,{y + 8} 72,{y + 11} 56,{y + 3}" fill="#e2c08a"/>'
                    f'<polygon points="72,{y} 56,{y + 8} 56,{y + 11} 72,{y + 3}" fill="#c9a26a"/>'
                    for y in (38, 54, 70))
    pads = (f'<polygon points="38,16 28,26 34,38 46,22" fill="{GREEN}"/>'
            f'<polygon points="90,16 100,26 94,38 82,22" fill="{GREEN_DARK}"/>')
    belt = (f'<polygon points="33,90 95,90 95,102 33,102" fill="{GREEN_DARK}"/>'
            f'<rect x="56" y="88" width="16" height="16" rx="2" fill="{STEEL}"/>'
            f'<rect x="60" y="92" width="8" height="8" fill="{GREEN_DARK}"/>'
            f'<rect x="76" y="100" width="14" height="14" rx="3" fill="{LEATHER_DARK}"/>')
    return _picture(_halves(left, LEATHER_LIT, LEATHER) + opening + laces + pads + belt + collar)


def breeches():
    """An assassin's close breeches, the shins bound in leather straps."""
    leg = [(64, 22), (30, 22), (28, 62), (32, 116), (56, 116), (60, 60), (64, 46)]
    belt = (f'<rect x="28" y="10" width="72" height="14" rx="3" fill="{LEATHER_DARK}"/>'
            f'<rect x="58" y="9" width="12" height="16" rx="2" fill="{STEEL}"/>'
            f'<rect x="61" y="12" width="6" height="10" fill="{LEATHER_DARK}"/>')
    wraps = "".join(f'<polygon points="{30 + dx},{y} {58 + dx},{y - 7} {58 + dx},{y - 1} {30 + dx},{y + 6}" '
                    f'fill="{fill}"/>'
                    for dx, fill in ((0, LEATHER_LIT), (40, LEATHER)) for y in (80, 94, 108))
    return _picture(_polygon(leg, GREEN_LIT) + _polygon(_mirror(leg), GREEN) + wraps + belt)


def boots():
    """An assassin's soft, flat-soled leather boot, buckled at the shin."""
    boot = [(34, 10), (70, 10), (70, 64), (96, 80), (112, 94), (112, 108), (28, 108), (28, 64)]
    lit = [(34, 10), (52, 10), (50, 64), (44, 96), (28, 96), (28, 64)]
    cuff = (f'<polygon points="30,8 74,8 72,26 32,26" fill="{LEATHER_DARK}"/>'
            f'<polygon points="30,8 52,8 51,26 32,26" fill="{LEATHER}"/>')
    straps = "".join(f'<rect x="27" y="{y}" width="45" height="7" fill="{GREEN_DARK}"/>'
                     f'<rect x="56" y="{y - 2}" width="10" height="11" rx="1.5" fill="{STEEL}"/>'
                     f'<rect x="59" y="{y + 1}" width="4" height="5" fill="{GREEN_DARK}"/>' for y in (38, 56))
    sole = f'<rect x="24" y="106" width="92" height="8" rx="3" fill="#3a2212"/>'
    return _picture(_polygon(boot, LEATHER) + _polygon(lit, LEATHER_LIT) + cuff + straps + sole)


def _hoop(colour_lit, colour, colour_dark, width=14):
    """A finger ring seen a little from above, held high in the square, clear of a cell's count in its foot: its far
    side shows the inside in shade, its near side is lit on the left."""
    return (f'<ellipse cx="64" cy="66" rx="42" ry="32" fill="none" stroke="{colour}" stroke-width="{width}"/>'
            f'<path d="M22 66 A42 32 0 0 1 106 66" fill="none" stroke="{colour_dark}" stroke-width="{width * 0.6}"/>'
            f'<path d="M64 98 A42 32 0 0 1 22 66" fill="none" stroke="{colour_lit}" stroke-width="{width}"/>')


def signet():
    """A warrior's gold signet ring, a crest cut in its flat face."""
    face = (f'<rect x="38" y="10" width="52" height="44" rx="10" fill="{GOLD_DARK}"/>'
            f'<rect x="40" y="6" width="48" height="42" rx="10" fill="{GOLD}"/>'
            f'<path d="M40 16 Q40 6 50 6 L64 6 L64 48 L50 48 Q40 48 40 38 Z" fill="{GOLD_LIT}"/>'
            f'<path d="M52 14 L76 14 L76 28 Q76 40 64 44 Q52 40 52 28 Z" fill="#7a4a12"/>'
            f'<rect x="62" y="18" width="4" height="20" fill="{GOLD_LIT}"/><rect x="56" y="23" width="16" height="4" '
            f'fill="{GOLD_LIT}"/>')
    return _picture(_hoop(GOLD_LIT, GOLD, GOLD_DARK) + face)


def ring():
    """A mage's ring: a blue crystal held in silver claws."""
    claws = (f'<polygon points="44,36 52,20 58,40" fill="{STEEL_DARK}"/>'
             f'<polygon points="84,36 76,20 70,40" fill="{STEEL_DARK}"/>')
    crystal = ('<polygon points="64,2 86,22 64,48 42,22" fill="#3d8fe0"/>'
               '<polygon points="64,2 64,48 42,22" fill="#7fd3ff"/>'
               '<polygon points="56,14 59,22 52,23" fill="#ffffff" opacity="0.8"/>')
    return _picture(_hoop(STEEL_LIT, STEEL, STEEL_DARK, 11) + claws + crystal)


def band():
    """An assassin's broad band of dark steel, a green stone set in its near side."""
    stone = ('<ellipse cx="42" cy="91" rx="14" ry="11" fill="#c3cfdb"/>'
             '<ellipse cx="42" cy="91" rx="10" ry="7.5" fill="#1f8a5a"/>'
             '<path d="M32 91 A10 7.5 0 0 1 42 83.5 L42 91 Z" fill="#6fe0a8"/>'
             '<ellipse cx="39" cy="88" rx="2.5" ry="1.8" fill="#ffffff" opacity="0.8"/>')
    return _picture(_hoop("#9aa6b5", "#667282", "#3b434f", 22) + stone)


def _sparkle(x, y, r, fill="#ffffff"):
    """A four-pointed glint."""
    q = r * 0.28
    return _polygon([(x, y - r), (x + q, y - q), (x + r, y), (x + q, y + q), (x, y + r), (x - q, y + q), (x - r, y),
                     (x - q, y - q)], fill)


def _heap(lit, shaded, dark):
    """A low heap of powder on the square's floor, lit on its left."""
    return (f'<path d="M10 112 Q24 78 50 70 Q64 56 80 68 Q106 76 118 112 Z" fill="{shaded}"/>'
            f'<path d="M10 112 Q24 78 50 70 Q64 56 72 62 Q60 84 58 112 Z" fill="{lit}"/>'
            f'<rect x="8" y="108" width="112" height="8" rx="4" fill="{dark}"/>')


def stardust():
    """A heap of pale gold dust, stars rising out of it."""
    stars = "".join(_polygon([(x + r * 0.95 * math.sin(math.radians(36 * i)) * (1 if i % 2 == 0 else 0.45),
                               y - r * math.cos(math.radians(36 * i)) * (1 if i % 2 == 0 else 0.45))
                              for i in range(10)], fill) for x, y, r, fill in
                    ((40, 40, 15, GOLD_LIT), (84, 24, 19, GOLD_LIT), (100, 58, 10, "#fff1b8")))
    motes = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#fff1b8"/>' for x, y, r in
                    ((30, 98, 3), (46, 90, 2.5), (66, 84, 3.5), (86, 94, 3), (100, 102, 2.5), (58, 100, 2)))
    return _picture(_heap("#ffe9a0", GOLD, GOLD_DARK) + motes + stars + _sparkle(62, 50, 9))


def rune_dust():
    """A heap of violet dust, a rune glowing in it."""
    rune = ('<path d="M54 28 L54 64 M54 36 L74 24 M54 46 L74 58" fill="none" stroke="#7fe8ff" stroke-width="7" '
            'stroke-linecap="round"/>')
    motes = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#c9b8ff"/>' for x, y, r in
                    ((30, 100, 3), (48, 92, 2.5), (70, 88, 3.5), (90, 96, 3), (104, 104, 2.5)))
    return _picture(_heap(CLOTH_LIT, CLOTH, CLOTH_DARK) + motes + rune + _sparkle(92, 30, 11, "#dff8ff")
                    + _sparkle(28, 48, 7, "#dff8ff"))


def cinders():
    """A heap of coals, glowing through their cracks, a flame licking up from them."""
    flame = ('<path d="M64 8 Q84 34 82 56 Q80 74 64 76 Q46 74 46 56 Q46 40 58 30 Q58 44 66 46 Q70 30 64 8 Z" '
             'fill="#ff8a1f"/>'
             '<path d="M64 40 Q76 54 72 66 Q68 74 62 74 Q52 72 54 60 Q56 52 64 40 Z" fill="#ffd25e"/>')
    coals = [((18, 112), (22, 88), (42, 80), (52, 98), (46, 112)), ((40, 112), (46, 88), (64, 74), (86, 86), (88, 112)),
             ((80, 112), (82, 90), (100, 82), (112, 96), (112, 112))]
    # Grey-brown rather than black, so that the heap still shows on a dark panel.
    lumps = "".join(_polygon(coal, "#5e4843") + _polygon(coal[:3] + ((coal[2][0], 112),), "#856a61") for coal in coals)
    cracks = ('<path d="M28 100 L38 92 L44 100 M56 104 L64 88 L74 98 L82 92 M92 104 L100 94 L106 100" fill="none" '
              'stroke="#ff9a2a" stroke-width="5" stroke-linecap="round"/>')
    return _picture(flame + lumps + cracks)


def _profile(shape):
    """A bottle's half widths down its height, (half width, y), from the neck's top to the foot."""
    def bulb(cy, r, neck, top):
        rise = math.degrees(math.asin(neck / r))
        return [(neck, top)] + [(r * math.sin(math.radians(a)), cy - r * math.cos(math.radians(a)))
                                for a in range(int(rise) + 1, 181, 12)]
    if shape == "round":
        return bulb(84, 38, 9, 16)
    if shape == "jug":
        return bulb(78, 44, 13, 14)
    if shape == "tall":
        return [(8, 12), (8, 36), (30, 54), (32, 62), (32, 112), (28, 120)]
    if shape == "cone":
        return [(9, 14), (9, 46), (44, 110), (44, 116), (40, 120)]
    if shape == "vial":
        return [(10, 12), (10, 22), (19, 30), (19, 106), (16, 115), (8, 120)]
    return [(10, 14), (10, 32), (40, 46), (40, 116), (36, 120)]


def _cut(profile, level):
    """The part of a profile below a level."""
    below = []
    for (w1, y1), (w2, y2) in zip(profile, profile[1:]):
        if y1 < level <= y2:
            below.append((w1 + (w2 - w1) * (level - y1) / (y2 - y1), level))
        if y2 >= level:
            below.append((w2, y2))
    return below


def _filled(profile, lit, shaded):
    left = [(64, profile[0][1])] + [(64 - w, y) for w, y in profile] + [(64, profile[-1][1])]
    return _halves(left, lit, shaded)


def _flask(shape, level, liquid_lit, liquid, mark=""):
    """A stoppered glass bottle of a draught, filled up to `level`, a glint on the glass; a mark may sit on it."""
    profile = _profile(shape)
    top = profile[0][1]
    cork = (f'<rect x="52" y="{top - 12}" width="24" height="16" rx="4" fill="{LEATHER}"/>'
            f'<rect x="52" y="{top - 12}" width="11" height="16" rx="3" fill="{LEATHER_LIT}"/>')
    surface = _cut(profile, level)[0][0]
    meniscus = (f'<ellipse cx="64" cy="{level}" rx="{surface:.1f}" ry="{max(2.0, surface / 7):.1f}" '
                f'fill="{liquid_lit}"/>')
    shine = (f'<path d="M{64 - surface * 0.62:.1f} {level + 8} L{64 - surface * 0.62:.1f} {level + 24}" fill="none" '
             'stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.85"/>')
    return _picture(_filled(profile, "#e4f2fa", "#b9d3e2") + _filled(_cut(profile, level), liquid_lit, liquid)
                    + meniscus + shine + cork + mark)


def might():
    """A round flask of red draught, a fist's strength in it."""
    return _flask("round", 70, "#ff6a5e", "#d02c32", '<path d="M56 88 L64 80 L72 88 L68 88 L68 104 L60 104 L60 88 Z" '
                  'fill="#ffe1d8"/>')


def vigour():
    """A tall bottle of crimson elixir, a heart on its label."""
    heart = ('<rect x="46" y="78" width="36" height="30" rx="4" fill="#f4e4c1"/>'
             '<path d="M64 102 L52 90 Q48 84 54 81 Q60 79 64 85 Q68 79 74 81 Q80 84 76 90 Z" fill="#e03a5a"/>')
    return _flask("tall", 62, "#e8466e", "#a3163f", heart)


def sage():
    """A cone-shaped flask of blue tonic, a glint of wisdom rising from it."""
    return _flask("cone", 72, "#6fc3ff", "#2a78d0", _sparkle(94, 34, 12, "#dff4ff"))


def duellist():
    """A slim vial of violet draught, two small blades crossed on it."""
    blades = ('<path d="M52 66 L76 100 M76 66 L52 100" fill="none" stroke="#f4fbff" stroke-width="4" '
              'stroke-linecap="round"/>')
    return _flask("vial", 48, "#b88cff", "#7340c8", blades)


def brew():
    """A great round jug of golden brew, a handle at its shoulder."""
    handle = f'<path d="M90 36 Q124 30 116 70" fill="none" stroke="{LEATHER}" stroke-width="8" stroke-linecap="round"/>'
    return _flask("jug", 56, "#ffcf55", "#d8901c", handle)


def fury():
    """A square bottle of fiery draught, a flame on it."""
    flame = ('<path d="M64 76 Q80 90 76 104 Q72 112 64 112 Q54 112 52 104 Q50 94 60 86 Q60 96 66 98 Q70 88 64 76 Z" '
             'fill="#ffd25e"/>')
    return _flask("square", 60, "#ff8a3a", "#d24a14", flame)


def ironbark():
    """A squat green tonic, a band of bark round its bottle."""
    bark = (f'<rect x="24" y="84" width="80" height="14" fill="{LEATHER}"/>'
            f'<rect x="24" y="84" width="40" height="14" fill="{LEATHER_LIT}"/>'
            + "".join(f'<rect x="{x}" y="86" width="3" height="10" fill="{LEATHER_DARK}"/>' for x in (34, 52, 76, 92)))
    return _flask("square", 58, "#7bc96a", "#3f8a3a", bark)


def _parchment(roll_lit, roll):
    """A sheet of parchment hung from a rod rolled at its head and foot, its lines written."""
    sheet = _polygon([(28, 20), (100, 20), (100, 108), (28, 108)], "#f1dfb4") + _polygon(
        [(64, 20), (100, 20), (100, 108), (64, 108)], "#e2c98f")
    rolls = "".join(f'<rect x="18" y="{y}" width="92" height="14" rx="7" fill="{roll}"/>'
                    f'<rect x="18" y="{y}" width="92" height="6" rx="3" fill="{roll_lit}"/>' for y in (10, 102))
    return sheet + rolls


def recipe():
    """A smith's recipe: parchment with a hammer drawn on it and its lines written."""
    lines = "".join(f'<rect x="38" y="{y}" width="52" height="4" rx="2" fill="#a88a5a"/>' for y in (30, 40))
    hammer = (f'<g transform="rotate(-35 64 74)"><rect x="61" y="58" width="6" height="40" rx="2" fill="{LEATHER}"/>'
              f'<rect x="48" y="50" width="32" height="14" rx="3" fill="{STEEL_DARK}"/>'
              f'<rect x="48" y="50" width="16" height="14" rx="3" fill="{STEEL}"/></g>')
    return _picture(_parchment(LEATHER_LIT, LEATHER) + lines + hammer)


def blank_scroll():
    """A blank scroll, rolled open, waiting for its rune."""
    return _picture(_parchment("#e8d3a4", "#c6a870"))


# The pale ink that a rune's sign is pressed in on its seal.
INK = "#fff3d6"


def _stroked(d, width=4.5):
    return (f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{width}" stroke-linecap="round" '
            'stroke-linejoin="round"/>')


def _inked(d):
    # Even-odd, so that a shape's inner outline cuts a hole through which the wax shows: a gate, an eye.
    return f'<path d="{d}" fill="{INK}" fill-rule="evenodd"/>'


def _dot(x, y, r):
    """A round hole for an inked outline."""
    return f"M{x - r} {y} a{r} {r} 0 1 0 {2 * r} 0 a{r} {r} 0 1 0 {-2 * r} 0 Z"


def _snowflake():
    arms = ""
    for angle in (90, 30, -30):
        c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))
        arms += f"M{-14 * c:.1f} {-14 * s:.1f} L{14 * c:.1f} {14 * s:.1f} "
        for end in (1, -1):
            # A tick either side near each arm's end.
            x, y = 9 * c * end, 9 * s * end
            for turn in (50, -50):
                t = math.radians(angle + (turn if end > 0 else 180 + turn))
                arms += f"M{x:.1f} {y:.1f} L{x + 5 * math.cos(t):.1f} {y + 5 * math.sin(t):.1f} "
    return _stroked(arms.strip(), 3.5)


def _paw():
    toes = "".join(f'<ellipse cx="{x}" cy="{y}" rx="3.6" ry="4.6" transform="rotate({r} {x} {y})" fill="{INK}"/>'
                   for x, y, r in ((-10, -3, -25), (-4, -11, -8), (4, -11, 8), (10, -3, 25)))
    return toes + _inked("M0 1 Q9 1 10 9 Q10 15 4 14 Q0 13 -4 14 Q-10 15 -10 9 Q-9 1 0 1 Z")


def _hammer():
    """A claw hammer, its head to the upper left, as the sundering runes' own glyph lies: a heavy striking face on one
    end of the head and a claw tapering from the other, on a stout handle, as a head even at both ends reads as a
    letter T."""
    return ('<g transform="translate(1 1) rotate(-40)">'
            + _inked("M-3.8 -5 L3.8 -5 L3.2 16 Q0 18.5 -3.2 16 Z")
            + _inked("M-17 -17 L-7 -17 L-7 -15 L4 -15 L4 -4 L-7 -4 L-7 -2 L-17 -2 Z")
            + _inked("M3 -15 Q13 -16 17 -6 L13.5 -5 Q10 -9.5 3 -5 Z") + "</g>")


def _dove():
    """A dove flying to the left, its near wing raised high with its long feathers spread, and a fanned tail: the rune
    that lets one rise again bears it. A wing without feathers reads as a leaf."""
    body = _inked("M-17 -1 L-13 -3.5 Q-11 -8 -7 -7 Q-3 -6 -3 -1 Q4 1 9 0 L17 -4 L15 3 L17 9 L9 7 Q2 11 -6 8 "
                  "Q-12 6 -13 1 Z" + _dot(-9, -3.5, 1.4))
    wing = _inked("M-5 -1 Q-9 -10 -1 -15 Q0 -11 2 -10 Q3 -17 9 -18 Q9 -13 10 -12 Q13 -16 18 -15 Q16 -6 10 -1 "
                  "Q3 2 -5 -1 Z")
    return body + wing


def _castle():
    """A castle: a gate in a battlemented wall between two taller towers."""
    return _inked("M-16 15 L-16 -15 L-12.5 -15 L-12.5 -11 L-9.5 -11 L-9.5 -15 L-6 -15 L-6 -5 L-4 -5 L-4 -8 L-1.5 -8 "
                  "L-1.5 -5 L1.5 -5 L1.5 -8 L4 -8 L4 -5 L6 -5 L6 -15 L9.5 -15 L9.5 -11 L12.5 -11 L12.5 -15 "
                  "L16 -15 L16 15 Z M-4.5 15 L-4.5 5 Q-4.5 0 0 0 Q4.5 0 4.5 5 L4.5 15 Z")


def _rhino():
    """A rhinoceros charging to the left, head low under its great horn: the unstoppable rune's beast. Its body is one
    bold block on four stout legs, a wide gap under its belly, as a rounder beast reads as a blob in a bag's cell."""
    outline = ("M-18 5 Q-19 0 -16 -2 Q-18 -10 -15 -18 Q-10 -10 -8.5 -4 L-6.5 -8 L-5 -4 L-3 -5 L-2.5 -11 L1 -6 "
               "Q10 -11 16 -6 Q19 -3 18 3 L18 14 L11.5 14 L11 9 L3 9 L2.5 14 L-4 14 L-4.5 8.5 Q-12 9.5 -18 5 Z")
    return _inked(outline + _dot(-10.5, 0, 1.7))


def _volcano():
    """A volcano erupting: a cone with a crater, and lava thrown up from it in a fan of jets and drops. A stripe of
    lava down the cone reads as a warning sign."""
    cone = "M-18 15 Q-10 8 -6 -3 Q-3 -1 0 -3 Q3 -1 6 -3 Q10 8 18 15 Z"
    jets = ("M-1.8 -5 Q-2.5 -12 0 -18 Q2.5 -12 1.8 -5 Z M-4 -5 Q-9 -8 -13 -14 Q-6 -12 -2.5 -7 Z "
            "M4 -5 Q9 -8 13 -14 Q6 -12 2.5 -7 Z")
    return _inked(cone) + _inked(jets) + _inked(_dot(-10, -3, 1.8) + _dot(10, -3, 1.8) + _dot(-6, -15, 1.5))


def _zipped_mouth():
    """A face whose mouth is shut by a zip: the silencing runes' face."""
    face = ("M-16 0 a16 16 0 1 0 32 0 a16 16 0 1 0 -32 0 Z "
            "M-11 2.5 L11 2.5 L11 8.5 L-11 8.5 Z"
            + _dot(-5.5, -5.5, 2.6) + _dot(5.5, -5.5, 2.6))
    # The zip's teeth cross its slit by turns, so that the mouth reads as a zip and not as a grin.
    teeth = "".join(f"M{x - 1} 2.5 L{x + 1} 2.5 L{x + 1} 8.5 L{x - 1} 8.5 Z" for x in (-7, -2.5, 2, 6.5))
    return _inked(face) + _inked("M-11 4.8 L11 4.8 L11 6.2 L-11 6.2 Z" + teeth)


def _test_tube():
    """A test tube leant to the right, its lower half full, a bubble rising from its mouth: the poisoning rune's
    vial."""
    tube = ("M-7 -12 L-7 7 A7 7 0 0 0 7 7 L7 -12 L9 -12 L9 -17 L-9 -17 L-9 -12 Z "
            "M-3.2 -12 L3.2 -12 L3.2 -1 L-3.2 -1 Z")
    return (f'<g transform="translate(-1 2) rotate(35)">{_inked(tube)}</g>'
            f'<circle cx="13" cy="-15" r="2.6" fill="{INK}"/>')


def _burst():
    """A starburst of uneven points round a bright heart: the pushing runes' blast."""
    def star(long, short, turn):
        points = []
        for i in range(20):
            r = (long if i % 4 == 0 else long * 0.8 if i % 2 == 0 else short)
            a = math.radians(turn + i * 18)
            points.append(f"{r * math.sin(a):.1f} {-r * math.cos(a):.1f}")
        return "M" + " L".join(points) + " Z"

    return _inked(star(17.5, 8, 0) + star(9, 4.5, 9))


def _comet():
    """A comet falling to the lower left, its round head trailing streaks that taper to the upper right; streaks as
    wide at their ends as at the head read as fingers."""
    streaks = "".join(f'<g transform="rotate({turn} -6 6)">'
                      + _inked(f"M-6 {6 - width} L{-6 + length} 5.4 L{-6 + length} 6.6 L-6 {6 + width} Z")
                      + "</g>"
                      for turn, length, width in ((-45, 29, 6.5), (-67, 22, 4.5), (-23, 22, 4.5)))
    return streaks + _inked(_dot(-6, 6, 7.5))


def _vampire():
    """A vampire's bust: a pale face under a widow's peak, its fangs bared, between the points of a high collar."""
    face = ("M-7.5 -4 Q-7.5 -11 -2.5 -11.5 L0 -7 L2.5 -11.5 Q7.5 -11 7.5 -4 L7.5 1 Q7 9 0 10 Q-7 9 -7.5 1 Z"
            "M-5.5 -3 L-1.5 -1.5 L-2.5 0.5 L-5.5 -0.5 Z M5.5 -3 L1.5 -1.5 L2.5 0.5 L5.5 -0.5 Z"
            "M-4 4 L4 4 L3 6.5 L1.8 5.2 L1 7.5 L-1 7.5 L-1.8 5.2 L-3 6.5 Z")
    collar = ("M-10.5 15 L-17 -6 L-8.5 4 Q-6 10 0 12 Q6 10 8.5 4 L17 -6 L10.5 15 Z")
    return _inked(face) + _inked(collar)


def _ice_cube():
    """An ice cube seen from a corner above: three faces parted by the wax, the sunlit top palest."""
    def face(points, opacity):
        return f'<polygon points="{_points(points)}" fill="{INK}" opacity="{opacity}"/>'

    return (face([(0, -16), (14.5, -8.5), (0, -1), (-14.5, -8.5)], 1)
            + face([(-15, -6), (-1.2, 1.2), (-1.2, 16.5), (-15, 9)], 0.85)
            + face([(15, -6), (1.2, 1.2), (1.2, 16.5), (15, 9)], 0.7))


def _puff():
    """A puff of wind: a round cloud blown to the right, lines of its rush trailing behind it to the left."""
    lobes = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{INK}"/>'
                    for x, y, r in ((5, -5, 7), (11, 1, 6.5), (4, 6, 6.5), (-1, 0, 5.5)))
    return lobes + _stroked("M-17 -6 L-5 -6 M-15 0 L-6 0 M-17 6 L-5 6", 3.5)


def _dizzy():
    """A star flung out along the curl of its trail, which thins as it winds in: the stunning runes' dizziness. A trail
    curved round the star reads as a crescent."""
    star = []
    for i in range(10):
        r = 11 if i % 2 == 0 else 4.8
        a = math.radians(i * 36 - 15)
        star.append(f"{-6.5 + r * math.sin(a):.1f} {-6 - r * math.cos(a):.1f}")
    trail = (_stroked("M2 -9 Q15 -11 15.5 2", 5.5) + _stroked("M15.5 2 Q15.5 14 4 14", 4.5)
             + _stroked("M4 14 Q-4 13 -3 6 Q-2 1 4 2", 3.5))
    return _inked("M" + " L".join(star) + " Z") + trail


def _target():
    """A target's rings with a dart in the bull, its flights out past the rim to the upper right."""
    rings = _dot(-2, 2, 14) + _dot(-2, 2, 10) + _dot(-2, 2, 6) + _dot(-2, 2, 2.5)
    dart = (_stroked("M-2 2 L12 -12", 3)
            + _inked("M10 -10 L11 -17 L15 -15 Z M10 -10 L17 -11 L15 -15 Z"))
    return _inked(rings) + dart


def _wilted_rose():
    """A rose wilting on its stem, its bloom hung head down from its calyx: the weakening runes' flower. A bloom drawn
    round, or with its petals parted, reads as a fist."""
    return (_stroked("M7 16 Q9 1 2 -9 Q-3 -15 -8 -12", 5)
            + _inked("M-11 -14 L-8 -12 L-5 -14 L-5.5 -10 Q-1 -6 0 2 L0.5 9 L-3.5 5.5 L-7.5 10.5 L-11.5 5.5 "
                     "L-15.5 9 L-15 2 Q-14 -6 -10.5 -10 Z")
            + _inked("M8 5 Q14 -3 18 0 Q15 9 8 5 Z"))


# What a rune adds, by the buff it gives or the behaviour it adds: the word its scroll is named by, the colour of the
# seal, and the sign pressed in the seal (drawn about the seal's middle, within 17 px of it; the seal scales it up).
RUNE_MARKS = {
    SUNDERED: ("Sunder", "#9a5a3a", _hammer()),
    BARRIER: ("Barrier", "#2f6fd0", _inked("M-12 -13 L12 -13 L12 -1 Q12 10 0 15 Q-12 10 -12 -1 Z")),
    BLEEDING: ("Bleed", "#c81e34", _inked("M0 -15 Q10 -2 10 5 Q10 14 0 14 Q-10 14 -10 5 Q-10 -2 0 -15 Z")),
    BLOODTHIRST: ("Bloodthirst", "#7a1840", _vampire()),
    HASTE: ("Haste", "#17a08c", _puff()),
    STUNNED: ("Stun", "#d8a010", _dizzy()),
    BURNING: ("Burn", "#e8641a", _volcano()),
    FLAME_CLOAK: ("FlameCloak", "#b8301c", _comet()),
    # The rhinoceros's own grey: a tan seal on the tan scroll left its pale beast without an edge.
    UNSTOPPABLE: ("Unstoppable", "#544c46", _rhino()),
    WEAKENED: ("Weaken", "#6a5a30", _wilted_rose()),
    CHILLED: ("Chill", "#3aa6dc", _snowflake()),
    FROZEN: ("Freeze", "#2a4aa8", _ice_cube()),
    REGENERATION: ("Regenerate", "#2e9a40", _inked("M0 13 C-17 2 -15 -13 -6 -13 C-2 -13 0 -9 0 -6 "
                                                   "C0 -9 2 -13 6 -13 C15 -13 17 2 0 13 Z")),
    SECOND_WIND: ("SecondWind", "#c8961c", _dove()),
    SILENCED: ("Silence", "#5a5f70", _zipped_mouth()),
    KEEN_EYE: ("KeenEye", "#c83a6a", _target()),
    POISONED: ("Poison", "#5e9a1a", _test_tube()),
    SANCTUARY: ("Sanctuary", "#3f9fb8", _stroked("M-12 -9 A12 4.5 0 1 1 12 -9 A12 4.5 0 1 1 -12 -9", 3.5)
                + f'<circle cx="0" cy="6" r="7.5" fill="{INK}"/>'),
    "ChangeCoolDownBehaviour": ("Cooldown", "#7048c8", _stroked("M-10 -13 L10 -13 M-10 13 L10 13", 4)
                                + _inked("M-8 -11 L8 -11 L0 0 Z M0 0 L8 11 L-8 11 Z")),
    "MovementBehaviour": ("KnockBack", "#4a7088", _burst()),
    "SummonActor": ("Summon", "#7a5230", _paw()),
    "SkillRemoveBuffBehaviour": ("Cleanse", "#2f9fcf", _sparkle(-2, 2, 15, INK) + _sparkle(10, -10, 6, INK)),
}


# A rune whose own glyph shows another thing than the sign of what it adds has its glyph's sign, in the same colour,
# on a scroll of its own: Vanguard's barrier is a castle, where Ice Armour's is the barrier's shield.
OWN_SIGNS = {
    (BARRIER, "🏰"): ("Bastion", _castle()),
}


def rune_mark(behaviours, glyph):
    """The mark of a rune by what it adds to its skill (the buff of its first behaviour, or the behaviour itself) and
    by its own glyph."""
    added = behaviours[0]
    kind = added.get("BuffId", added["$type"])
    word, seal, sign = RUNE_MARKS[kind]
    word, sign = OWN_SIGNS.get((kind, glyph), (word, sign))
    return word, seal, sign


def scroll_icon(behaviours, glyph):
    """The icon of the scroll of a rune of this glyph that adds these behaviours."""
    return f"Icon_Scroll_{rune_mark(behaviours, glyph)[0]}"


def _rune_scroll(seal, sign):
    """A rune scroll, rolled and tied, its seal in the colour of what the rune does with the rune's sign pressed in."""
    roll = (_polygon([(12, 84), (92, 16), (116, 44), (36, 112)], "#e2c98f")
            + _polygon([(12, 84), (92, 16), (104, 30), (24, 98)], "#f1dfb4")
            + '<ellipse cx="104" cy="30" rx="14" ry="18" transform="rotate(-40 104 30)" fill="#c6a870"/>'
            + '<ellipse cx="104" cy="30" rx="6" ry="9" transform="rotate(-40 104 30)" fill="#8a6d3b"/>')
    tie = _shade(seal, -0.45)
    ribbon = (f'<polygon points="42,50 54,40 88,86 76,96" fill="{tie}"/>'
              f'<polygon points="54,66 62,76 40,112 30,102" fill="{tie}"/>')
    # The seal takes half the picture and its sign most of the seal, so that the sign reads in a bag's cell.
    wax = (f'<circle cx="58" cy="64" r="32" fill="{seal}"/>'
           f'<circle cx="55" cy="61" r="27" fill="{_shade(seal, 0.3)}"/>')
    return _picture(roll + ribbon + wax + f'<g transform="translate(57 63) scale(1.4)">{sign}</g>')


def _rune_scrolls():
    own = [(word, RUNE_MARKS[kind][1], sign) for (kind, _), (word, sign) in OWN_SIGNS.items()]
    return {f"Icon_Scroll_{word}": (lambda seal=seal, sign=sign: _rune_scroll(seal, sign))
            for word, seal, sign in [*RUNE_MARKS.values(), *own]}


def _pair(left, shaded):
    """A pair of wings from the left one: the right is its mirror image, in the shaded colours."""
    right = left
    for lit, dark in shaded.items():
        right = right.replace(f'"{lit}"', f'"{dark}"')
    return left + f'<g transform="translate({SIDE} 0) scale(-1 1)">{right}</g>'


def _feathered(coverts, feathers, tips):
    """A bird's left wing raised from the back: three rows of feathers, each a smaller copy of the wing from the
    shoulder, the long flight feathers in a deeper colour under the middle row and the short ones of the arm, each
    row's edge notched by its feathers' pointed ends."""
    root, bend, tip, sweep, foot = (62, 50), (34, -4), (4, 8), (14, 104), (60, 78)

    def row(share, count, colour):
        def at(point):
            return root[0] + (point[0] - root[0]) * share, root[1] + (point[1] - root[1]) * share

        edge = []
        for i in range(count + 1):
            t = i / count
            edge.append(tuple((1 - t) ** 2 * a + 2 * t * (1 - t) * b + t * t * c
                              for a, b, c in zip(at(tip), at(sweep), at(foot))))
        d = f"M{root[0]} {root[1]} Q{at(bend)[0]:.1f} {at(bend)[1]:.1f} {edge[0][0]:.1f} {edge[0][1]:.1f}"
        for (x1, y1), (x2, y2) in zip(edge, edge[1:]):
            # Each feather ends in a point out of the wing's edge, drooping as feathers hang.
            length = math.hypot(x2 - x1, y2 - y1)
            nx, ny = -(y2 - y1) / length, (x2 - x1) / length
            px, py = (nx + 0.2) * 0.6 * length, (ny + 0.9) * 0.6 * length
            point = x2 * 0.6 + x1 * 0.4 + px, y2 * 0.6 + y1 * 0.4 + py
            d += (f" Q{x1 + px * 0.5:.1f} {y1 + py * 0.2:.1f} {point[0]:.1f} {point[1]:.1f}"
                  f" Q{x2:.1f} {y2 + py * 0.3:.1f} {x2:.1f} {y2:.1f}")
        return f'<path d="{d} Z" fill="{colour}"/>'

    return row(1, 6, tips) + row(0.72, 5, feathers) + row(0.44, 4, coverts)


def _membrane(skin, bones):
    """A bat's left wing: skin stretched between long finger bones, scalloped between their ends, a claw at the
    wrist."""
    skin_shape = (f'<path d="M62 46 L34 14 L4 28 Q18 40 10 60 Q26 64 20 86 Q36 86 38 106 Q50 92 62 98 Z" '
                  f'fill="{skin}"/>')
    fingers = (f'<path d="M62 48 L34 16 L6 28 M34 16 L12 60 M34 16 L22 86 M34 16 L38 104" fill="none" '
               f'stroke="{bones}" stroke-width="3.5" stroke-linecap="round" stroke-linejoin="round"/>')
    claw = f'<polygon points="31,16 24,2 38,11" fill="{bones}"/>'
    return claw + skin_shape + fingers


def dawn_wings():
    """A pair of white feathered wings, touched with the pink of dawn at the shoulder."""
    return _picture(_pair(_feathered("#ffe4d6", "#f6f9ff", "#c9d6f2"),
                          {"#ffe4d6": "#e8c4b8", "#f6f9ff": "#d8e2f6", "#c9d6f2": "#a7b8de"}))


def dusk_wings():
    """A pair of violet bat's wings."""
    return _picture(_pair(_membrane("#9a62d0", "#4a2378"), {"#9a62d0": "#7a3fb0"}))


def sunfire_wings():
    """A pair of golden feathered wings, their feathers burning red at the ends."""
    return _picture(_pair(_feathered("#ffe08a", "#ffb02e", "#e8502a"),
                          {"#ffe08a": "#f2c060", "#ffb02e": "#e8901e", "#e8502a": "#c43a1e"}))


def _mixed(colour, other, share):
    """The colour moved by `share` of the way to the other."""
    a, b = (tuple(int(c[i:i + 2], 16) for i in (1, 3, 5)) for c in (colour, other))
    return "#" + "".join(f"{round(x + (y - x) * share):02x}" for x, y in zip(a, b))


def _shade(colour, light):
    """A facet's colour from how much it faces the light, from -1 (away) to 1 (towards)."""
    return _mixed(colour, "#ffffff", 0.55 * light) if light > 0 else _mixed(colour, "#000000", -0.5 * light)


# Light comes from the upper left, as on every drawn icon.
_LIGHT = (-0.6, -0.8)


def _faceted(outline, colour, table=0.5, centre=(64, 64)):
    """A gem seen from above: a ring of facets, each shaded by the way it faces, round a flat lit table, so that it
    reads as a cut stone and not as a disc of colour."""
    cx, cy = centre
    inner = [(cx + (x - cx) * table, cy + (y - cy) * table) for x, y in outline]
    facets = ""
    for i, (a, b) in enumerate(zip(outline, outline[1:] + outline[:1])):
        mx, my = (a[0] + b[0]) / 2 - cx, (a[1] + b[1]) / 2 - cy
        length = math.hypot(mx, my) or 1
        light = (mx * _LIGHT[0] + my * _LIGHT[1]) / length
        facets += _polygon([a, b, inner[(i + 1) % len(inner)], inner[i]], _shade(colour, light))
    return _polygon(outline, colour) + facets + _polygon(inner, _shade(colour, 0.35))


def _glint(x, y):
    """The white highlight of a polished stone: a streak on its table and a four-pointed spark."""
    return (f'<path d="M{x - 12} {y + 10} L{x + 2} {y - 4}" fill="none" stroke="#ffffff" stroke-width="6" '
            'stroke-linecap="round" opacity="0.85"/>' + _sparkle(x + 8, y - 10, 13))


def ruby():
    """A brilliant seen from the side: a flat crown over a pointed pavilion, each facet lit or shaded."""
    colour = "#e0243c"
    a, b, c, d, e = (8, 50), (34, 20), (94, 20), (120, 50), (64, 118)
    g1, g2, g3 = (38, 50), (64, 50), (90, 50)
    facets = [((a, b, g1), 0.3), ((b, g2, g1), 0.55), ((b, c, g2), 0.8), ((c, g3, g2), 0.1), ((c, d, g3), -0.4),
              ((a, g1, e), 0.15), ((g1, g2, e), 0.45), ((g2, g3, e), -0.2), ((g3, d, e), -0.6)]
    body = "".join(_polygon(points, _shade(colour, light)) for points, light in facets)
    return _picture(body + _glint(44, 36))


def sapphire():
    """A blue stone of four long sides, upright as a kite, its facets round a lit table."""
    return _picture(_faceted([(64, 6), (118, 64), (64, 122), (10, 64)], "#2f6fe0", 0.45) + _glint(52, 50))


def topaz():
    """An orange stone cut as a long hexagon, upright."""
    outline = [(64, 6), (112, 34), (112, 94), (64, 122), (16, 94), (16, 34)]
    return _picture(_faceted(outline, "#f26a1b", 0.5) + _glint(52, 52))


def emerald():
    """A green stone in the step cut named after it: an oblong with its corners cut off."""
    outline = [(34, 12), (94, 12), (116, 34), (116, 94), (94, 116), (34, 116), (12, 94), (12, 34)]
    return _picture(_faceted(outline, "#1fae5a", 0.55) + _glint(50, 50))


# Each icon's sprite name and how it is drawn. The tables that name these icons leave their glyphs out.
DRAWN = {
    "Icon_Equip_Sword": sword,
    "Icon_Equip_Helm": helm,
    "Icon_Equip_Staff": staff,
    "Icon_Equip_Hat": hat,
    "Icon_Equip_Cuirass": cuirass,
    "Icon_Equip_Greaves": greaves,
    "Icon_Equip_Sabatons": sabatons,
    "Icon_Equip_Torc": torc,
    "Icon_Equip_Amulet": amulet,
    "Icon_Equip_Charm": amulet,
    "Icon_Equip_Hood": hood,
    "Icon_Equip_Daggers": daggers,
    "Icon_Equip_Robe": robe,
    "Icon_Equip_Leggings": leggings,
    "Icon_Equip_Slippers": slippers,
    "Icon_Equip_Jerkin": jerkin,
    "Icon_Equip_Breeches": breeches,
    "Icon_Equip_Boots": boots,
    "Icon_Equip_Signet": signet,
    "Icon_Equip_Ring": ring,
    "Icon_Equip_Band": band,
    "Icon_Item_310001": whetstone,
    "Icon_Item_310003": chisel,
    "Icon_Item_332001": stardust,
    "Icon_Item_360001": rune_dust,
    "Icon_Item_3": cinders,
    "Icon_Potion_791001": might,
    "Icon_Potion_791002": vigour,
    "Icon_Potion_791003": sage,
    "Icon_Potion_791004": duellist,
    "Icon_Potion_791005": brew,
    "Icon_Item_380201": fury,
    "Icon_Item_380202": ironbark,
    "Icon_Recipe": recipe,
    "Icon_Item_390003": blank_scroll,
    "Icon_Ruby": ruby,
    "Icon_Sapphire": sapphire,
    "Icon_Topaz": topaz,
    "Icon_Emerald": emerald,
    "Icon_Item_800101": dawn_wings,
    "Icon_Item_800102": dusk_wings,
    "Icon_Item_800103": sunfire_wings,
    **_rune_scrolls(),
}
