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
}
# A stage's difficulty for the player, as the raid's list marks it: a shield of its colour with a skull, and as many
# pips under the skull as it is hard, so that it reads as a danger rather than a coloured ball, and apart without
# its colour too. Each is a lit half and a shaded one, in the emoji's flat look.
DIFFICULTIES = {
    "Icon_Map_Customs_Guild_Green": (1, "#6fd35a", "#45a83a"),
    "Icon_Map_Customs_Guild_Yellow": (2, "#ffd84a", "#e8a823"),
    "Icon_Map_Customs_Guild_Red": (3, "#f2584a", "#c22f2a"),
}
OUTLINE = "#1d2230"


def difficulty_mark(pips, lit, shaded):
    """The shield of a difficulty on a square of 128: its left half lit, its right half shaded, ringed by one dark
    outline, with a bone-white skull and the pips."""
    shield = "M64 6 L116 22 L112 70 Q104 104 64 124 Q24 104 16 70 L12 22 Z"
    right = "M64 6 L116 22 L112 70 Q104 104 64 124 Z"
    bone, hollow = "#f6f1e4", "#2a2230"
    skull = (f'<circle cx="64" cy="50" r="24" fill="{bone}"/>'
             f'<rect x="50" y="60" width="28" height="20" rx="5" fill="{bone}"/>'
             f'<ellipse cx="54" cy="50" rx="7" ry="8" fill="{hollow}"/><ellipse cx="74" cy="50" rx="7" ry="8" fill="{hollow}"/>'
             f'<polygon points="64,58 60,66 68,66" fill="{hollow}"/>'
             + "".join(f'<rect x="{x}" y="72" width="3" height="8" fill="{hollow}"/>' for x in (56, 63, 70)))
    step = 20
    first = 64 - step * (pips - 1) / 2
    dots = "".join(f'<circle cx="{first + step * i:g}" cy="98" r="7" fill="{bone}" stroke="{hollow}" '
                   'stroke-width="2"/>' for i in range(pips))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">'
            f'<path d="{shield}" fill="{OUTLINE}" stroke="{OUTLINE}" stroke-width="10" stroke-linejoin="round"/>'
            f'<path d="{shield}" fill="{lit}"/><path d="{right}" fill="{shaded}"/>'
            f'<path d="M64 14 L106 27 L103 68 Q97 96 64 114 Q31 96 25 68 L22 27 Z" fill="none" stroke="#ffffff" '
            'stroke-opacity="0.35" stroke-width="3"/>' + skull + dots + "</svg>\n")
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
    for name, mark in DIFFICULTIES.items():
        yield f"ui/icons/guild_raid/{name}.svg", difficulty_mark(*mark)
    drawn = "".join(f'<Sprite name="{name}" file="guild_raid/{name}.svg"/>' for name in DIFFICULTIES)
    yield "ui/icons/guild_raid.xml", gear.icon_library(GLYPHS).replace(
        "</Library>", f'<Icons size="{TIER_MARK_SIZE}">{marks}</Icons>{drawn}</Library>')
