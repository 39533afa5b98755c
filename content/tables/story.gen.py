"""The story chapters: each opens with the campaign, and each of its stories is reached by going further; a chapter
whose every story is reached pays its award once."""
import gear

STAGE_PROGRESS = 107
# (name, stage that opens it, what each story asks, award, each story's line)
CHAPTERS = [
    ("The Greenhollow Road", 0, (1, 3, 5, 8), ((gear.GOLD, 2000), (gear.DIAMOND, 20)),
     ["A sword found by the road.", "The slimes of the meadow.", "The Elder Slime's hollow.", "The road goes on."]),
    ("Sands of the Old Kings", 10, (12, 15, 18, 20), ((gear.GOLD, 4000), (gear.DIAMOND, 30)),
     ["The caravan that never came.", "Bones in the dunes.", "A king's forgotten oath.", "The tomb is opened."]),
    ("The Frozen Watch", 20, (23, 26, 28, 30), ((gear.GOLD, 6000), (gear.WHETSTONE, 10)),
     ["Snow on the pass.", "The watchmen sleep.", "The howl at night.", "The watch is kept."]),
    ("Fires Under the Mountain", 30, (33, 36, 38, 40), ((gear.GOLD, 8000), (gear.STARSTONE, 5)),
     ["Smoke on the peaks.", "The forge of the deep.", "The burning gate.", "Embers cool."]),
    ("Night Over the Lands", 50, (55, 60, 65, 70), ((gear.GOLD, 12000), (gear.DIAMOND, 50)),
     ["The lights go out.", "Old roads, new dangers.", "The moon's champion.", "Dawn, at last."]),
]


def condition(stage):
    return f"({STAGE_PROGRESS}>={stage})"


def generate():
    yield "tables/story_chapter_config/story.json", [
        {"id": number, "chapter_name": name, "condition": condition(opening) if opening else "",
         "locked_text": f"Clear campaign stage {opening} to open this chapter.", "unlocked_text": name,
         "loot": gear.pairs(*award), "cutscene_id": 0, "bg": f"Story_Chapter{number}", "bg_locked": f"Story_Chapter{number}",
         "bg_back": f"Story_Chapter{number}"}
        for number, (name, opening, _, award, _) in enumerate(CHAPTERS, 1)]
    yield "tables/story_config/story.json", [
        {"id": number * 100 + slot, "chapter": number, "slot": slot, "condition": condition(stage), "unlock_text": line,
         "pic": "", "last_slot": int(slot == len(stages))}
        for number, (_, _, stages, _, lines) in enumerate(CHAPTERS, 1)
        for slot, (stage, line) in enumerate(zip(stages, lines), 1)]
