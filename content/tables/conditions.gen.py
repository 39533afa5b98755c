"""How conditions are described to the player."""

WORDS = {"compare_less": "less than", "compare_great": "more than", "compare_less_equal": "at most",
         "compare_great_equal": "at least", "compare_equal": "exactly", "compare_unequal": "other than"}
# What is reached, by condition id.
MILESTONES = {102: "level", 113: "level", 105: "rebirth", 106: "power", 107: "stage", 109: "demon stage",
              110: "VIP", 114: "power", 116: "ladder score", 221: "guild level", 320: "profession level",
              468: "maze floor", 2201: "profession grade", 2209: "day"}
# What is held. Items share a row for each 100000 ids, and bring their own names.
HOLDINGS = {1: "gold", 2: "diamonds", 3: "Cinders", 6: "Arena Medals", 9: "Prestige",
            **{block * 100000: "" for block in range(1, 10)}}


def rows(names, goal, failed, reached):
    return [{"id": id, "enum_name": name, "base_desc": goal, "failed_desc": failed, "reach_desc": reached,
             "ui_panel": 0, "ui_panel_arg": 0, **WORDS} for id, name in names.items()]


def generate():
    yield "tables/condition_desc_config/common.json", (
        rows(MILESTONES, "Reach %enum% %target%", "Requires %enum% %target%", "Reached %enum% %target%")
        + rows(HOLDINGS, "Have %comp% %target% %enum%", "Requires %target% %enum% (you have %value%)",
               "You have %target% %enum%")
        + rows({111: "guild"}, "Join a guild", "Requires a guild", "Joined a guild"))
