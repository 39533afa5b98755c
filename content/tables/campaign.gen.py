"""The campaign: its stages, their bosses and drops, the stage buffs and the looks of its maps."""
import campaign
import gear
import roster
from buffs import SPECIAL, attack, buff, buff_files, defence, stat

REBIRTHS = 2
CHAPTERS = 2
CHAPTER_STAGES = 50
STAGES = CHAPTERS * CHAPTER_STAGES
BOSS_EVERY, BIG_BOSS_EVERY = 5, 20

# The stages between two bosses end with a champion: a common monster grown large, with the first boss's stats.
CHAMPION_OFFSET = 50
CHAMPION_STATS = roster.BOSSES[0].id
CREATURES = {creature.id: creature for creature in roster.CREATURES}

# The weights of white to orange, for each twenty stages.
DROP_QUALITIES = [(60, 32, 8, 0, 0), (45, 38, 15, 2, 0), (30, 42, 22, 5, 1), (20, 40, 30, 8, 2), (10, 35, 38, 13, 4)]
# A true boss's drop may be Mythic, which no other drop is: its loot row, past the stages', takes that weight from the
# top of its best quality (half of it at most, so that quality stays), and every other draw keeps its quality.
BOSS_DROPS, BOSS_MYTHIC = 10, 1

EMPTY_DATABASES = ["NormalStage", "SkyTower", "DevilSpace", "ArenaStage", "GuildRaidStage", "MazeStage", "EliteStage",
                   "WorldBossStage", "PrestigeStage", "MeltingStage", "AdventurerQuestStage", "GuildWarStage"]

FOR_THE_BOSS = {"source": "FightBossBuff", "display": SPECIAL}
STAGE_BUFFS = [
    buff(901, "Giant Slayer", "⚔", 0, "Attack +20% against this stage's boss.", attack(0.2), **FOR_THE_BOSS),
    buff(902, "Stout Heart", "❤", 0, "Armour and magic defence +50% against this stage's boss.", defence(0.5),
         **FOR_THE_BOSS),
    buff(903, "Battle Rhythm", "🥁", 0, "Attack speed +20% against this stage's boss.", stat("AttackSpeed", 0.2),
         **FOR_THE_BOSS),
    buff(904, "Weak Spot", "🎯", 0, "Critical rate +25% against this stage's boss.",
         stat("CriticalRate", 0.25, "TotalAdd"), **FOR_THE_BOSS),
]


def chapter_of(number):
    return 1 + (number - 1) // CHAPTER_STAGES


def stage_id(reborn, number):
    """Each chapter's stages count from 1, so a chapter's first stage is 1000 * chapter + 100001 (the elite stages'
    pet positions read a chapter's opening from it)."""
    chapter = chapter_of(number)
    return 100000 * (reborn + 1) + 1000 * chapter + number - (chapter - 1) * CHAPTER_STAGES


def land_of(number):
    return campaign.LANDS[(number - 1) // BOSS_EVERY % len(campaign.LANDS)]


def enemy_level(reborn, number):
    return round(number * (1 + 0.4 * reborn))


def drop_tier(number):
    return 1 + (number - 1) // BIG_BOSS_EVERY


def stage_row(reborn, number):
    chapter, land, level = chapter_of(number), land_of(number), enemy_level(reborn, number)
    place = land.looks[chapter - 1].name
    return {"id": stage_id(reborn, number), "name": f"{place} {number}", "type_enum": 1, "chapter_id": chapter,
            "map": campaign.map_name(land), "map_id": campaign.template_id(land, chapter), "reborn": reborn,
            "level": reborn * STAGES + number, "progress": number, "bossid": stage_id(reborn, number),
            "power": campaign.power(level), "exp": 12 + 5 * level + level * level // 4, "gold": 16 + 4 * level, "interval": 2,
            "equip_loot": drop_tier(number), "monster_level": max(1, round(0.7 * level)),
            "monster_type": ",".join(map(str, land.monsters)), "monster_number": "(2~4)" if number < 4 else "(3~6)",
            # The last stage is read only once reached, which ends the campaign: its boss is never fought.
            "unlock_message": f"Defeat {boss_name(number)} to travel on." if number < STAGES else "The campaign is complete."}


def boss_creature(number):
    land = land_of(number)
    is_true_boss = number % BOSS_EVERY == 0
    return CREATURES[land.bosses[chapter_of(number) - 1] if is_true_boss else land.monsters[(number - 1) % len(land.monsters)]]


def boss_name(number):
    return ("" if number % BOSS_EVERY == 0 else "Elder ") + boss_creature(number).name


def boss_bonus(number):
    """Bosses outgrow a player who only gains levels, so that equipment, skills and pets come to matter."""
    health, damage = round(1 + 0.03 * number, 2), round(0.2 + 0.025 * number, 3)
    return gear.pairs((gear.HEALTH, health), (gear.ATTACK, damage), (gear.SPELL, damage))


def boss_row(reborn, number):
    rank = (number % BOSS_EVERY == 0) + (number % BIG_BOSS_EVERY == 0)
    creature, level = boss_creature(number), enemy_level(reborn, number)
    loot = [(gear.WHETSTONE, 2 + number // 5), (gear.STARSTONE, rank * (1 + number // 20)), (gear.DIAMOND, 20 * rank)]
    return {"id": stage_id(reborn, number), "monster_id": creature.id + (0 if rank else CHAMPION_OFFSET),
            "stat_id": 0 if rank else CHAMPION_STATS, "name": boss_name(number), "level": level, "player_level": level,
            "power": campaign.power(level), "gold": (80 + 20 * level) * (1 + rank), "exp": 30 + 20 * level + 3 * level * level,
            "loot": ",".join(f"({id}*{amount})" for id, amount in loot if amount),
            "equip_loot": drop_tier(number) + (BOSS_DROPS if rank else 0),
            "skills": ",".join(map(str, creature.skills[1:])), "mul_attrib": boss_bonus(number),
            "hp_bar_count": 2 + 2 * rank, "attrib_desc": creature.desc}


def champion_row(monster):
    return {"id": monster.id + CHAMPION_OFFSET, "name": f"Elder {monster.name}", "desc": monster.desc,
            "icon": roster.icon(monster), "icon_small": roster.icon(monster), "model": f"Actor_{monster.model}",
            "template": monster.id, "race": monster.race, "scale": 1.6 * monster.scale,
            "range_attack": int(monster.ranged), "sound_effect": "event:/monster/roar"}


def template(land, chapter):
    look = land.looks[chapter - 1]
    return {"id": campaign.template_id(land, chapter), "Name": look.name, "stageType": "Template",
            "MapName": campaign.map_name(land), "OverwriteMap": True, "FogColor": look.fog,
            "FogStart": 14 if chapter == 1 else 10, "FogEnd": 42 if chapter == 1 else 32,
            "AmbientSC": look.sky, "AmbientEC": look.horizon, "AmbientGC": look.ground, "OverwriteCharcterLight": True,
            "CharacterLightColor": look.lamp, "CharacterLightIntensity": 0.3, "CharacterLightRange": 22}


def stage_buff_rows():
    roll = gear.pairs(*((row["id"], 1) for _, row, _ in STAGE_BUFFS))
    for reborn in range(REBIRTHS):
        for first in range(1, STAGES + 1, 10):
            yield {"id": reborn * STAGES + first, "stage_id_min": stage_id(reborn, first),
                   "stage_id_max": stage_id(reborn, first + 9), "monster_kill": min(10 + first // 2, 30), "buff_roll": roll}


def boss_weights(weights):
    best = max(rare for rare, weight in enumerate(weights) if weight)
    mythic = min(BOSS_MYTHIC, weights[best] / 2)
    return tuple(weight - mythic if rare == best else weight for rare, weight in enumerate(weights)) + (mythic,)


def drop_rows():
    for offset, weigh in ((0, tuple), (BOSS_DROPS, boss_weights)):
        for tier, weights in enumerate(DROP_QUALITIES, 1):
            yield {"id": tier + offset, "rare_roll": gear.pairs(*enumerate(weigh(weights), 1)),
                   **{f"fullbag_sell_rare_{rare}": 10 * tier * 2 ** (rare - 1) for rare in range(1, 6)}}


def power_adjust_rows():
    """An enemy that is ahead by so many percent gains attack and defence. Type 0 is a boss and 1 a rival."""
    for kind in (0, 1):
        for step, (lead, bonus) in enumerate([(0, 0), (20, 0.05), (40, 0.2), (60, 0.5), (80, 1)], 1):
            yield {"id": 10 * kind + step, "type": kind, "max_bp": 0, "delta": lead, "buff_arg1": bonus,
                   "buff_arg2": bonus}


def generate():
    stages = [(reborn, number) for reborn in range(REBIRTHS) for number in range(1, STAGES + 1)]
    yield "tables/stage_config/campaign.json", [stage_row(*stage) for stage in stages]
    yield "tables/boss_config/campaign.json", [boss_row(*stage) for stage in stages]
    yield "tables/monster_config/champions.json", [champion_row(monster) for monster in roster.MONSTERS]
    yield "tables/stage_buff_config/campaign.json", list(stage_buff_rows())
    yield "tables/equip_loot_config/campaign.json", list(drop_rows())
    yield "tables/battle_power_adjust_config/campaign.json", list(power_adjust_rows())
    yield from buff_files("stage", STAGE_BUFFS)
    yield "databases/StageDatabase/campaign.json", [template(land, chapter) for land in campaign.LANDS
                                                    for chapter in range(1, CHAPTERS + 1)] + [
        {**template(land, 1), "id": campaign.duel_template_id(land), "MapName": campaign.duel_map_name(land)}
        for land in campaign.LANDS]
    # Their records are made from the stage rows.
    for name in EMPTY_DATABASES:
        yield f"databases/{name}Database/empty.json", []
