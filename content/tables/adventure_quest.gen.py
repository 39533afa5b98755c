"""Adventurer quests: a boss hunt whose quarry is the campaign's boss some levels behind the player."""
import gear
from challenges import boss, stage

QUEST_KIND = 12
# Name, land, the creature that is met, how many campaign levels the boss lags behind the player, and the errand.
QUESTS = [("The Boar of Greenhollow", "Meadow", 103, 5, "A boar is tearing up the fields of Greenhollow. Drive it off."),
          ("Bandits in the Dunes", "Desert", 104, 3, "Bandits hold the dune road. Break their leader's nerve."),
          ("The Pack Leader", "Snow", 107, 1, "Wolves stalk the snowfields. Bring down the one that leads them."),
          ("Restless Bones", "Desert", 106, 4, "Skeletons walk the old tombs at dusk. Lay them to rest."),
          ("The Frozen Spring", "Snow", 111, 2, "Frost slimes choke the mountain spring. Clear them out."),
          ("The Golem of Cinder Peak", "Volcano", 108, 1, "A stone golem blocks the road up the peak. Break it."),
          ("Fire in the Vents", "Volcano", 110, 1, "Imps are stoking the vents of the peak. Put out their leader.")]
# The nearer the boss comes to the player's own campaign, the more stars; the more stars, the richer, and five are
# rare: the weight of each quest of one to five stars.
HARDEST_LAG, FIVE_STARS, GOLD_A_STAR = 1, 5, 500
WEIGHTS = {1: 30, 2: 30, 3: 20, 4: 15, 5: 2}


def stars(lag):
    return FIVE_STARS - (lag - HARDEST_LAG)


def generate():
    stages, bosses, quests = [], [], []
    for number, (name, land, creature, lag, errand) in enumerate(QUESTS, 1):
        id = 120000 + number
        stages.append(stage(id, name, QUEST_KIND, land, 1, 1, id))
        bosses.append(boss(id, creature, 1, bars=3))
        quests.append({"id": number, "icon": "Icon_Monster_" + str(creature), "name": name, "star": stars(lag),
                       "weight": WEIGHTS[stars(lag)], "description": errand,
                       "award": gear.pairs((gear.GOLD, GOLD_A_STAR * stars(lag))), "stage": str(id),
                       "difficult_arg": lag})
    yield "tables/stage_config/adventure_quest.json", stages
    yield "tables/boss_config/adventure_quest.json", bosses
    yield "tables/adventure_quest_config/adventure_quest.json", quests
