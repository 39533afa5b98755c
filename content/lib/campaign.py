"""The campaign's lands: what its maps and its stages share (docs/modes.md)."""
from collections import namedtuple

# Fog, then ambient light from the sky, the horizon and the ground, then the lamp over the field.
Look = namedtuple("Look", "name fog sky horizon ground lamp")
# A land has a look and a boss for each chapter.
Land = namedtuple("Land", "key looks monsters bosses")

LANDS = [
    Land("Meadow", [Look("Greenhollow", "#c4dfe8", "#8c98a8", "#74807c", "#4c5040", "#fff0c0"),
                    Look("Gloamwood", "#3c4a6c", "#3c4874", "#2c3858", "#1c2430", "#90b8ff")], [101, 102, 103], [201, 202]),
    Land("Desert", [Look("Sunken Sands", "#f2d8a8", "#887c70", "#786450", "#584430", "#ffe0a0"),
                    Look("Tombs of Dusk", "#8c5068", "#684468", "#583848", "#382428", "#ff9860")], [104, 105, 106], [202, 204]),
    Land("Snow", [Look("Whitefang Pass", "#cfe2f4", "#586c90", "#4c5c78", "#404c60", "#c0e0ff"),
                  Look("The Long Night", "#28406c", "#203468", "#1c2c54", "#182440", "#70d8ff")], [107, 111, 109], [203, 203]),
    Land("Volcano", [Look("Cinder Peak", "#6c3028", "#a07878", "#a86450", "#c05028", "#ff9040"),
                     Look("The Burning Deep", "#381020", "#805068", "#903c40", "#d03818", "#ff5030")], [110, 108, 109], [205, 206]),
]


def map_name(land):
    return f"Map_{land.key}"


def duel_map_name(land):
    """The same land, set out for two fighters who face each other."""
    return f"Map_{land.key}_Duel"


def duel_template_id(land):
    """41 to 44: the day's look, on the duel's map."""
    return 41 + LANDS.index(land)


def template_id(land, chapter):
    """11 to 14 by day, 21 to 24 by night."""
    return 10 * chapter + 1 + LANDS.index(land)


def power(level):
    """The power of an enemy of that level, which the power adjustment compares with the player's."""
    return 450 + 130 * (level - 1)
