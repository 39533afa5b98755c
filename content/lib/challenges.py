"""What the challenge modes share: their stages stand on the campaign's maps, and each is held by a boss of its own."""
import campaign
import gear
import roster

CREATURES = {creature.id: creature for creature in roster.CREATURES}
# A common monster made a boss wears the champion's body and the first boss's stats, as in the campaign.
CHAMPION_OFFSET, CHAMPION_STATS = 50, roster.BOSSES[0].id


def stage(id, name, kind, land, chapter, level, boss_id, **fields):
    """`land` is a key of the campaign's lands; chapter 2 is their night."""
    land = next(each for each in campaign.LANDS if each.key == land)
    return {"id": id, "name": name, "type_enum": kind, "chapter_id": chapter, "map": campaign.map_name(land),
            "map_id": campaign.template_id(land, chapter), "reborn": 0, "level": level, "progress": level,
            "bossid": boss_id, "power": campaign.power(level), "exp": 0, "gold": 0, "monster_level": level, **fields}


def boss(id, creature_id, level, *, name=None, strength=1.0, loot=(), bars=4):
    """A true boss by its creature id, or a common monster grown into a champion."""
    creature = CREATURES[creature_id]
    is_champion = creature not in roster.BOSSES
    health, damage = round(strength * (1 + 0.03 * level), 2), round(strength * (0.2 + 0.025 * level), 3)
    return {"id": id, "monster_id": creature.id + (CHAMPION_OFFSET if is_champion else 0),
            "stat_id": CHAMPION_STATS if is_champion else 0,
            "name": name or (f"Elder {creature.name}" if is_champion else creature.name), "level": level,
            "player_level": level, "power": campaign.power(level), "gold": 60 + 25 * level,
            "exp": 30 + 20 * level + 3 * level * level, "loot": ",".join(f"({id}*{amount})" for id, amount in loot),
            "equip_loot": 1 + min(level, 99) // 20, "skills": ",".join(map(str, creature.skills[1:])),
            "mul_attrib": gear.pairs((gear.HEALTH, health), (gear.ATTACK, damage), (gear.SPELL, damage)),
            "hp_bar_count": bars, "attrib_desc": creature.desc}
