"""Adventurer quests: a boss hunt whose quarry is the campaign's boss some levels behind the player."""
import gear
from challenges import boss, stage

QUEST_KIND = 12
# Name, land, the creature that is met, and how many campaign levels the boss lags behind the player.
QUESTS = [("The Boar of Greenhollow", "Meadow", 103, 5), ("Bandits in the Dunes", "Desert", 104, 3),
          ("The Pack Leader", "Snow", 107, 1)]


def generate():
    stages, bosses, quests = [], [], []
    for number, (name, land, creature, lag) in enumerate(QUESTS, 1):
        id = 120000 + number
        stages.append(stage(id, name, QUEST_KIND, land, 1, 1, id))
        bosses.append(boss(id, creature, 1, bars=3))
        quests.append({"id": number, "icon": "Icon_Monster_" + str(creature), "name": name, "star": number,
                       "weight": 1, "description": f"Hunt down the quarry at {name.split(' of ')[-1]}.",
                       "award": gear.pairs((gear.GOLD, 300 * number)), "stage": str(id), "difficult_arg": lag})
    yield "tables/stage_config/adventure_quest.json", stages
    yield "tables/boss_config/adventure_quest.json", bosses
    yield "tables/adventure_quest_config/adventure_quest.json", quests
