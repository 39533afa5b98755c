"""The guild's research: six techs of three levels each, bought with the guild's funds once the guild is of their
level, and the members' own guild counters as items."""
import gear

# Effect, name, icon and what a level gives: (guild level needed, funds, value) by level.
TECHS = [
    (1, "Ardent Prayers", "Tech_Candle", "Prayers give {}% more contribution.", [(1, 100, 5), (2, 300, 10), (3, 600, 15)]),
    (2, "Many Voices", "Tech_Hands", "Daily prayers: +{}.", [(1, 150, 1), (2, 400, 2), (4, 800, 3)]),
    (3, "Drill Masters", "Tech_Sword", "Training gives {}% more experience.", [(1, 400, 5), (3, 700, 10), (4, 1000, 15)]),
    (4, "Raid Banners", "Tech_Banner", "Raids advance {}% faster.", [(2, 200, 5), (3, 450, 10), (5, 900, 15)]),
    (5, "Open Hands", "Tech_Paw", "Pet donations a day: +{}.", [(1, 100, 1), (2, 300, 2), (3, 600, 3)]),
    (6, "Fair Traders", "Tech_Scales", "The guild's shop is {}% cheaper.", [(3, 250, 5), (4, 500, 10), (5, 1000, 15)]),
]
# The members' own counters, which tasks and costs name.
COUNTERS = [
    (212, "Guild Activity", "Icon_Item_212", "What you have done for your guild, all told."),
    (213, "Today's Guild Activity", "Icon_Item_213", "What you have done for your guild today."),
    (214, "Contribution", "Icon_Item_214", "Contribution that you may still spend in your guild's shop."),
]


def levels():
    for skill, name, icon, effect, steps in TECHS:
        for level, (guild_level, funds, value) in enumerate(steps, 1):
            yield {"id": skill * 100 + level, "skill_id": skill, "skill_level": level, "name": name, "icon": icon,
                   "decription": effect.format(value), "module": 1, "module_effect": skill,
                   "module_effect_value": value, "cost": str(funds), "condition": str(guild_level)}


def generate():
    yield "tables/guild_tech_config/guild.json", list(levels())
    yield "tables/item_config/guild_research.json", [
        gear.item(id, name, icon, gear.COUNTER, 3, description) for id, name, icon, description in COUNTERS]
    # Today's activity is activity, drawn as the whole is: a candle would read as the prayers' Prayer Candles.
    yield "ui/icons/guild_research.xml", gear.icon_library({"Icon_Item_212": "🔥", "Icon_Item_213": "🔥", "Icon_Item_214": "🎗️"})
