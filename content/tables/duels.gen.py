"""The stages of the duels against other players' characters (docs/modes.md): the arena, the ranking arena and the
guild war. They have no monsters; the opponent comes from the server."""
import campaign
import gear
from challenges import stage

# (kind, name, land)
DUELS = [(4, "Sunken Arena", "Desert"), (10, "Ring of Ranks", "Snow"), (13, "Siege Field", "Volcano")]

# The arena's leagues, each with the ladder points (116) that reach it; 5 is the top.
LEAGUES = [(1, "Bronze League", "🥉", 0), (2, "Silver League", "🥈", 100), (3, "Gold League", "🥇", 250),
           (4, "Platinum League", "💠", 500), (5, "Champions' League", "🏆", 1000)]
# What a win against each matched slot brings: ladder points and arena medals (6), and the band of rivals' powers that
# the slot is matched from, in percent of the player's power: the first well below it, the fourth about its equal. The
# rivals grow stronger from the first slot to the fourth, and so does what beating them pays.
MATCH_AWARDS = [(1, 20, 10, (60, 70)), (2, 25, 12, (70, 80)), (3, 30, 15, (80, 90)), (4, 35, 18, (90, 105))]


def generate():
    yield "tables/ladder_level_config/leagues.json", [
        {"id": level, "level": level, "icon": f"Icon_League_{level}", "level_nanme": name,
         "condition": f"(116,{points})"} for level, name, _, points in LEAGUES]
    yield "ui/icons/leagues.xml", gear.icon_library({f"Icon_League_{level}": glyph for level, _, glyph, _ in LEAGUES})
    yield "tables/ladder_search_match_config/matches.json", [
        {"id": slot, "min_bp": 0, "max_bp": 0, "bp_rate_range": f"{low},{high}",
         "award": f"(116*{points}),(6*{medals})"}
        for slot, points, medals, (low, high) in MATCH_AWARDS]
    lands = {land.key: land for land in campaign.LANDS}
    yield "tables/stage_config/duels.json", [
        stage(kind * 100000 + 1001, name, kind, land, 1, 1, 0, monster_type="", monster_number="0",
              map=campaign.duel_map_name(lands[land]), map_id=campaign.duel_template_id(lands[land]))
        for kind, name, land in DUELS]
