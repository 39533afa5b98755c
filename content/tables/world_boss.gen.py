"""The world boss: one dragon whose health all players share, fought on its own snowfield."""
import gear
from buffs import SPECIAL, attack, buff, buff_files
from challenges import boss, stage

WORLD_BOSS_KIND = 9
STAGE = BOSS = 900001
DRAGON = 205
BLESSING = 911

BUFFS = [buff(BLESSING, "Dragonbane ", "🐲", 0, "Attack +5% against the world boss for each blessing bought today.",
              attack(0.05), IsUnique=False, StackMax=0, source="SystemBuff", display=SPECIAL)]

# What a player who missed a day's boss may still claim: free from VIP 3, else for diamonds.
FIND_BACK = {"overtime_loot": gear.pairs((gear.GOLD, 1000)), "overtime_condition": "(110>=3)",
             "overtime_cost": gear.pairs((gear.DIAMOND, 20))}


def generate():
    yield "tables/stage_config/world_boss.json", [stage(STAGE, "Dragon's Rest", WORLD_BOSS_KIND, "Snow", 2, 30, BOSS)]
    # Its health is the server's, so it takes no bonus to it.
    dragon = boss(BOSS, DRAGON, 30, name="Ember Dragon, the World's Bane", strength=2, loot=[(gear.DIAMOND, 50)], bars=10)
    dragon["mul_attrib"] = gear.pairs((gear.ATTACK, 1.5), (gear.SPELL, 1.5))
    yield "tables/boss_config/world_boss.json", [dragon]
    yield "tables/world_boss_config/world_boss.json", [
        {"id": 1, "name": "Ember Dragon", "boss_id": BOSS, "start_time": "12:00", "alive_time": 60,
         "loot": gear.pairs((gear.GOLD, 2000), (gear.DIAMOND, 20)), "max_damage": 2000000, "diamond_buff": BLESSING,
         "buff_effect": 0.05, "buff_max": 10, **FIND_BACK},
        {"id": 2, "name": "Ember Dragon", "boss_id": BOSS, "start_time": "20:00", "alive_time": 60,
         "loot": gear.pairs((gear.GOLD, 2000), (gear.DIAMOND, 20)), "max_damage": 2000000, "diamond_buff": BLESSING,
         "buff_effect": 0.05, "buff_max": 10, **FIND_BACK}]
    yield from buff_files("world_boss", BUFFS)
