"""Interface icons drawn as SVG pictures, in the item icons' look (content/lib/item_icons.py), where no emoji shows the
thing itself: the warrior's emblem, whose crossed swords are the power's, and the prayer bar's chests, whose opened
glyph is a filing drawer; or where the glyph's pale colours fade on the gold ring it sits on, as the town's Power and
Sale buttons' arm and tag."""
from item_icons import GOLD, GOLD_DARK, GOLD_LIT, _picture, _sparkle, sword_body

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


WOOD_LIT, WOOD, WOOD_DARK, HOLLOW = "#c7864a", "#9a5f2c", "#6b3f1c", "#2e1a0c"
GLOW = "#fff6c8"


def _lid(top, foot):
    """A chest's rounded lid from its foot up to `top`, lit on its left half, with the gold straps over it."""
    bend = top + 18
    straps = "".join(f'<rect x="{x}" y="{top + 6}" width="11" height="{foot - top - 6}" fill="{GOLD}"/>'
                     for x in (26, 91))
    return (f'<path d="M14 {foot} L14 {bend} Q14 {top} 64 {top} Q114 {top} 114 {bend} L114 {foot} Z" fill="{WOOD}"/>'
            f'<path d="M14 {foot} L14 {bend} Q14 {top} 64 {top} L64 {foot} Z" fill="{WOOD_LIT}"/>' + straps)


def _body(top):
    """The chest's front from `top` down, its planks, its gold straps and the gold rim along its top."""
    height = 114 - top
    front = (f'<rect x="14" y="{top}" width="100" height="{height}" rx="4" fill="{WOOD}"/>'
             f'<rect x="14" y="{top}" width="50" height="{height}" rx="4" fill="{WOOD_LIT}"/>'
             + "".join(f'<rect x="16" y="{top + height * share:.0f}" width="96" height="3" fill="{WOOD_DARK}"/>'
                       for share in (0.38, 0.7)))
    straps = "".join(f'<rect x="{x}" y="{top}" width="11" height="{height}" fill="{GOLD}"/>'
                     f'<rect x="{x}" y="{top}" width="5" height="{height}" fill="{GOLD_LIT}"/>' for x in (26, 91))
    rim = (f'<rect x="12" y="{top - 2}" width="104" height="9" rx="3" fill="{GOLD_DARK}"/>'
           f'<rect x="12" y="{top - 2}" width="52" height="9" rx="3" fill="{GOLD}"/>')
    return front + straps + rim


def _lock(y):
    return (f'<rect x="54" y="{y}" width="20" height="22" rx="4" fill="{GOLD}"/>'
            f'<rect x="54" y="{y}" width="10" height="22" rx="4" fill="{GOLD_LIT}"/>'
            f'<circle cx="64" cy="{y + 8}" r="3.5" fill="{HOLLOW}"/>'
            f'<polygon points="62,{y + 9} 66,{y + 9} 67,{y + 17} 61,{y + 17}" fill="{HOLLOW}"/>')


def _closed():
    return _lid(24, 66) + _body(64) + _lock(58)


def chest_closed():
    """A wooden chest banded in gold, shut."""
    return _picture(_closed())


def chest_ready():
    """The shut chest with light breaking from under its lid, and a glint or two: it may be opened."""
    rays = ('<circle cx="64" cy="58" r="58" fill="#ffc53a" opacity="0.3"/><g opacity="0.9">'
            + "".join(f'<polygon points="{a}" fill="#ffe066"/>'
                      for a in ("64,62 0,14 0,44", "64,62 128,14 128,44", "64,62 26,0 50,0", "64,62 78,0 102,0"))
            + "</g>")
    seam = f'<rect x="14" y="60" width="100" height="4" fill="{GLOW}"/>'
    glints = _sparkle(110, 18, 14, GLOW) + _sparkle(17, 26, 10, GLOW)
    picture = _picture(_closed() + seam + glints)
    # The light is laid under the outline: ringed in dark it would read as a solid fan.
    head = picture.index(">") + 1
    return picture[:head] + rays + picture[head:]


def chest_opened():
    """The chest seen a little from above with its lid thrown back: the lid's inside, and the empty hollow between
    its back edge and the front's rim."""
    # The lid leans away, so its far edge, the rim that shut over the front, shows narrower.
    lid = (f'<path d="M14 54 L24 14 Q25 8 31 8 L97 8 Q103 8 104 14 L114 54 Z" fill="{WOOD_DARK}"/>'
           f'<path d="M14 54 L24 14 Q25 8 31 8 L64 8 L64 54 Z" fill="{WOOD}"/>'
           + "".join(f'<rect x="{16 + (54 - y) / 4:g}" y="{y}" width="{96 - (54 - y) / 2:g}" height="3" fill="{HOLLOW}" '
                     'opacity="0.45"/>' for y in (27, 40))
           + f'<path d="M22.8 19 L25 10 L103 10 L105.2 19 Z" fill="{GOLD_DARK}"/>'
           f'<path d="M22.8 19 L25 10 L64 10 L64 19 Z" fill="{GOLD}"/>')
    # The hollow, its inner side walls catching a little light.
    hollow = (f'<polygon points="15,50 113,50 114,54 114,74 14,74 14,54" fill="{HOLLOW}"/>'
              f'<polygon points="15,50 24,56 24,74 14,74 14,54" fill="{WOOD_DARK}"/>'
              f'<polygon points="113,50 104,56 104,74 114,74 114,54" fill="{WOOD_DARK}"/>')
    return _picture(lid + hollow + _body(72) + _lock(76))


SKIN_LIT, SKIN, SKIN_DARK = "#f29043", "#c9561b", "#7f3010"


def power():
    """A flexed arm, the power's sign, in a warm tan deep enough to stand off the gold ring it sits on: the upper arm
    laid along the foot with its muscle bulging, the forearm raised to the fist, a red band at the wrist."""
    upper = (f'<rect x="6" y="80" width="100" height="36" rx="18" fill="{SKIN}"/>'
             f'<ellipse cx="52" cy="78" rx="32" ry="24" fill="{SKIN}"/>'
             f'<ellipse cx="48" cy="74" rx="24" ry="16" fill="{SKIN_LIT}"/>')
    fore = (f'<polygon points="80,108 112,100 108,42 78,46" fill="{SKIN}"/>'
            f'<polygon points="80,108 94,104 92,44 78,46" fill="{SKIN_LIT}"/>')
    fist = (f'<rect x="68" y="8" width="46" height="38" rx="14" fill="{SKIN}"/>'
            f'<rect x="68" y="8" width="26" height="38" rx="14" fill="{SKIN_LIT}"/>'
            + "".join(f'<rect x="{x}" y="10" width="3" height="16" rx="1.5" fill="{SKIN_DARK}"/>' for x in (80, 92, 104)))
    band = (f'<polygon points="76,40 110,36 111,50 77,54" fill="{SHIELD}"/>'
            f'<polygon points="76,40 92,38 93,52 77,54" fill="{SHIELD_LIT}"/>')
    return _picture(upper + fore + fist + band + _sparkle(40, 70, 9, "#fff3c4"))


TAG_LIT, TAG, TAG_DARK = "#ff5a4c", "#d8261c", "#8e130d"


def sale():
    """A price tag, a sale's sign: a red tag hung slantwise on a dark cord, its hole ringed in gold and a white
    percent sign on its face, bright against the gold ring it sits on."""
    tag = (f'<g transform="rotate(-40 64 64)">'
           f'<path d="M20 44 L34 30 L112 30 L112 98 L34 98 L20 84 Z" fill="{TAG}"/>'
           f'<path d="M20 44 L34 30 L112 30 L112 64 L20 64 Z" fill="{TAG_LIT}"/>'
           f'<circle cx="36" cy="64" r="8" fill="{GOLD}"/><circle cx="36" cy="64" r="4" fill="{TAG_DARK}"/>'
           f'<circle cx="66" cy="50" r="7" fill="none" stroke="#ffffff" stroke-width="5"/>'
           f'<circle cx="94" cy="78" r="7" fill="none" stroke="#ffffff" stroke-width="5"/>'
           f'<polygon points="92,42 98,46 68,86 62,82" fill="#ffffff"/></g>')
    cord = '<path d="M10 10 Q14 40 38 52" fill="none" stroke="#2b3350" stroke-width="4"/>'
    return _picture(cord + tag + _sparkle(102, 22, 8, "#fff3c4"))


DRAWN = {
    "Icon_Profession_101": warrior,
    "Pray_Chest_Closed": chest_closed,
    "Pray_Chest_Ready": chest_ready,
    "Pray_Chest_Opened": chest_opened,
    "UI_Button_Icon_Zhanli": power,
    "UI_Button_Icon_Xianshi": sale,
}
