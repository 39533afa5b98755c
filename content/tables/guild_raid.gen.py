"""The guild raid's awards: each stage's clear mail, each chapter's award for the members who saw it cleared, and the
four daily tiers that the guild's raid progress of the day before reaches; with the raid's own pictures (the stages'
are in dungeons.gen.py)."""
import gear

RAID_STAGES = [(601001, "Goblin Warren"), (601002, "Frozen Hold"), (601003, "Burning Gate"),
               (601004, "Ashen Crypt"), (601005, "Night Glacier"), (601006, "Molten Throne")]
CLEAR_MAIL = 6000
CHAPTER_TASK, DAILY_TIER_TASK = 7, 18
GUILD_LEVEL = 15
YESTERDAYS_PROGRESS = 2210
CHAPTER_CLEARED = 2400  # + the chapter.
WISH_SLIP = 350099
# Chapter, name and award.
CHAPTERS = [
    (1, "The Sunken Gate", [(gear.DIAMOND, 100), (gear.GOLD, 50000)]),
    (2, "The Ashen Halls", [(gear.DIAMOND, 200), (WISH_SLIP, 1)]),
]
# Tier (the id's last digit), the points that the guild made yesterday, and the award.
TIERS = [
    (1, 500, [(gear.GOLD, 20000), (gear.WHETSTONE, 2)]),
    (2, 1000, [(gear.GOLD, 40000), (gear.WHETSTONE, 4)]),
    (3, 2000, [(gear.DIAMOND, 30), (gear.STARSTONE, 1)]),
    (4, 4000, [(gear.DIAMOND, 60), (WISH_SLIP, 1)]),
]
GLYPHS = {
    "Raid_Chest": "🎁", "Raid_Seal": "🔒",
    "Raid_Flag": "🚩", "Raid_Crown": "👑", "Raid_Sword": "⚔️",
    "Icon_Map_Customs_Guild_Green": "🟢", "Icon_Map_Customs_Guild_Yellow": "🟡", "Icon_Map_Customs_Guild_Red": "🔴",
}
# A tier's mark is the progress it asks for in gold, which its row sets beside the raid's chest: medals and cups are
# other currencies' pictures, and a caption under a glyph is too small to read in a row.
TIER_MARK_SIZE = "90 40"


def task(id, kind, name, text, condition, target, award):
    return {"id": id, "type": kind, "name": name, "icon": "Raid_Chest", "level": GUILD_LEVEL, "task_desc": text,
            "condition_type": condition, "condition_num": target, "award": gear.pairs(*award), "award_desc": "",
            "item_id": 0, "item_num": 0, "pre_task_id": 0, "pre_condition_task_id": 0, "point": 0}


def generate():
    yield "tables/mail_config/guild_raid.json", [
        {"id": CLEAR_MAIL + number, "title": "A raid stage falls",
         "content": f"Your guild has cleared {name}. Every member shares the spoils.",
         "attachment": gear.pairs((gear.GOLD, 10000 * number), (gear.WHETSTONE, 3 + number), (gear.DIAMOND, 10 * number)),
         "condition": "", "description": f"{name} cleared", "type": 0}
        for number, (_, name) in enumerate(RAID_STAGES, 1)]
    yield "tables/task_config/guild_raid.json", [
        task(7000 + chapter, CHAPTER_TASK, f"{name} cleared", f"Your guild clears chapter {chapter} of the raid.",
             CHAPTER_CLEARED + chapter, chapter, award) for chapter, name, award in CHAPTERS] + [
        task(18000 + tier, DAILY_TIER_TASK, f"Raid award {tier}",
             f"Your guild made {points} raid progress yesterday.", YESTERDAYS_PROGRESS, points, award)
        for tier, points, award in TIERS]
    marks = " ".join(f'UI_Icon_Star_N{tier} "{points}"' for tier, points, _ in TIERS)
    yield "ui/icons/guild_raid.xml", gear.icon_library(GLYPHS).replace(
        "</Library>", f'<Icons size="{TIER_MARK_SIZE}">{marks}</Icons></Library>')
