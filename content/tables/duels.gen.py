"""The stages of the duels against other players' characters (docs/modes.md): the arena, the ranking arena and the
guild war. They have no monsters; the opponent comes from the server."""
import campaign
from challenges import stage

# (kind, name, land)
DUELS = [(4, "Sunken Arena", "Desert"), (10, "Ring of Ranks", "Snow"), (13, "Siege Field", "Volcano")]


def generate():
    lands = {land.key: land for land in campaign.LANDS}
    yield "tables/stage_config/duels.json", [
        stage(kind * 100000 + 1001, name, kind, land, 1, 1, 0, monster_type="", monster_number="0",
              map=campaign.duel_map_name(lands[land]), map_id=campaign.duel_template_id(lands[land]))
        for kind, name, land in DUELS]
