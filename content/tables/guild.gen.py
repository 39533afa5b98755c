"""The guilds' emblems: each an item of its own and a costume row of the guild's part."""
import gear

EMBLEM_PART = 201
# Name and glyph; the first is every new guild's.
EMBLEMS = [
    ("Lantern Emblem", "🏮"), ("Oak Emblem", "🌳"), ("Ember Emblem", "🔥"), ("Moon Emblem", "🌙"),
    ("Storm Emblem", "⚡"), ("Lion Emblem", "🦁"), ("Rose Emblem", "🌹"), ("Star Emblem", "⭐"),
]


def generate():
    items, dresses, glyphs = [], [], {}
    for number, (name, glyph) in enumerate(EMBLEMS, 1):
        id, icon = 820000 + number, f"Guild_Emblem_{number}"
        glyphs[icon] = glyph
        items.append(gear.item(id, name, icon, gear.AVATAR, 1, "A guild's emblem."))
        dresses.append({"id": id, "dress_part": EMBLEM_PART, "effect": icon})
    yield "tables/item_config/guild.json", items
    yield "tables/dress_config/guild.json", dresses
    yield "ui/icons/guild.xml", gear.icon_library(glyphs)
