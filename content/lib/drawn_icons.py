"""Interface icons drawn as SVG pictures, in the item icons' look (content/lib/item_icons.py), where no emoji shows the
thing itself: the warrior's emblem, whose crossed swords are the power's."""
from item_icons import GOLD, GOLD_DARK, GOLD_LIT, _picture, sword_body

SHIELD_LIT, SHIELD, SHIELD_DARK = "#e0483a", "#b8281f", "#7e1712"


def _disc_halves(cx, cy, r, lit, shaded):
    """A disc lit on its upper left half and shaded on its lower right, parted along the other diagonal."""
    d = r * 0.7071
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{shaded}"/>'
            f'<path d="M{cx - d:.1f} {cy + d:.1f} A{r} {r} 0 0 1 {cx + d:.1f} {cy - d:.1f} Z" fill="{lit}"/>')


def warrior():
    """The warrior's sword and shield: a long sword laid from the lower left to the upper right, behind a round red
    shield with a gold rim and boss, as the warrior's own model carries them."""
    sword = f'<g transform="translate(56 56) rotate(45) scale(1.04) translate(-64 -64)">{sword_body()}</g>'
    # The shield stands low on the right, so that the blade shows above it and the hilt below.
    cx, cy, r = 76, 78, 35
    rim = _disc_halves(cx, cy, r, GOLD_LIT, GOLD_DARK)
    face = _disc_halves(cx, cy, r - 7, SHIELD_LIT, SHIELD)
    # A band across the face, the way the model's shield is painted, and rivets round the rim.
    band = (f'<path d="M{cx - r + 7} {cy - 5} L{cx + r - 7} {cy - 5} L{cx + r - 7} {cy + 5} L{cx - r + 7} {cy + 5} Z" '
            f'fill="{SHIELD_DARK}" opacity="0.45"/>')
    rivets = "".join(f'<circle cx="{cx + x * (r - 3.5)}" cy="{cy + y * (r - 3.5)}" r="2.4" fill="{GOLD_DARK}"/>'
                     for x, y in ((0, -1), (1, 0), (0, 1), (-1, 0)))
    boss = (_disc_halves(cx, cy, 11, GOLD_LIT, GOLD) + f'<circle cx="{cx - 4}" cy="{cy - 4}" r="3.5" fill="#fff3c4"/>')
    return _picture(sword + rim + face + band + rivets + boss)


DRAWN = {
    "Icon_Profession_101": warrior,
}
