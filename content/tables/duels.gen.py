"""The stages of the duels against other players' characters (docs/modes.md): the arena, the ranking arena and the
guild war. They have no monsters; the opponent comes from the server."""
from challenges import stage

# (kind, name, land)
DUELS = [(4, "Sunken Arena", "Desert"), (10, "Ring of Ranks", "Snow"), (13, "Siege Field", "Volcano")]


def generate():
    yield "tables/stage_config/duels.json", [stage(kind * 100000 + 1001, name, kind, land, 1, 1, 0, monster_type="",
                                                   monster_number="0") for kind, name, land in DUELS]
