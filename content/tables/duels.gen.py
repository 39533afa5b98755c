"""The stages of the duels against other players' characters (docs/modes.md): the arena, the ranking arena and the
guild war. They have no monsters; the opponent comes from the server."""
import campaign

# (kind, name, land, chapter)
DUELS = [(4, "Sunken Arena", "Desert", 1), (10, "Ring of Ranks", "Snow", 1), (13, "Siege Field", "Volcano", 1)]


def duel_row(kind, name, key, chapter):
    land = next(each for each in campaign.LANDS if each.key == key)
    return {"id": kind * 100000 + 1001, "name": name, "type_enum": kind, "chapter_id": chapter,
            "map": campaign.map_name(land), "map_id": campaign.template_id(land, chapter), "reborn": 0, "level": 1,
            "progress": 1, "bossid": 0, "power": 0, "exp": 0, "gold": 0, "monster_level": 1, "monster_type": "",
            "monster_number": "0"}


def generate():
    yield "tables/stage_config/duels.json", [duel_row(*duel) for duel in DUELS]
