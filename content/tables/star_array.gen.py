"""The star array: formations that the sky tower opens, each of four steps that slot levels activate."""
# Each picture is its hour's sky over open land: the kingdom has no cities of glass.
import gear

FORMATIONS = [("Dawn Array", "🌅", [(5, 2, [(gear.HEALTH, 200)]), (8, 4, [(gear.ATTACK, 20)]),
                                      (12, 5, [(gear.ARMOUR, 15)]), (15, 7, [(gear.HEALTH, 400), (gear.ATTACK, 30)])]),
              ("Dusk Array", "🌄", [(15, 3, [(gear.SPELL, 25)]), (20, 4, [(gear.WARD, 20)]),
                                      (25, 5, [(gear.HEALTH, 600)]), (30, 7, [(gear.ATTACK, 45), (gear.SPELL, 45)])]),
              ("Night Array", "🌌", [(30, 3, [(gear.CRITICAL, 40)]), (35, 4, [(gear.HIT, 40)]),
                                       (40, 5, [(gear.DODGE, 40)]), (45, 7, [(gear.TOUGHNESS, 60)])])]
STEP_GLYPHS = ["⭐", "🌟", "✨", "💫"]


def generate():
    glyphs = {}
    formations, steps = [], []
    for id, (name, glyph, levels) in enumerate(FORMATIONS, 1):
        # Floor `id` of the sky tower opens it; its level names the floor's first layer.
        formations.append({"id": id, "level": 400000 + 5 * (id - 1) + 1, "name": name, "pic": f"Star_Formation_{id}"})
        glyphs[f"Star_Formation_{id}"] = glyph
        glyphs[f"UI_Anim_xingzhen_tuxing_{id}"] = glyph
        for index, (level, count, bonus) in enumerate(levels, 1):
            pic = f"Star_Formation_{id}_{index}"
            glyphs[pic] = STEP_GLYPHS[index - 1]
            steps.append({"id": id * 100 + index, "formation": id, "index": index, "pic": pic, "equip_level": level,
                          "equip_num": count, "attrib": gear.pairs(*bonus)})
    yield "tables/formation_config/star_array.json", formations
    yield "tables/formation_unlock_config/star_array.json", steps
    yield "ui/icons/star_array.xml", gear.icon_library(glyphs)
