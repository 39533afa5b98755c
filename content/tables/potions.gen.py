"""The potions that raise a stat for good, each up to a number of uses."""
import gear
from gear import item

POTION, PERMANENT = 7, 2
PVP_DAMAGE_ADD, PVP_DAMAGE_REDUCE = 40, 41

# Each with its rarity, its effects (stat, value per use), how often it may be drunk and its diamond price: nothing
# else gives a potion, so the way to find one is to buy it. The potion lesson shows the first before the player has one.
POTIONS = [
    (791001, "Draught of Might", "🧪", 2, [(gear.STRENGTH, 20)], 10, 20, "Each draught adds 20 Strength for good."),
    (791002, "Elixir of Vigour", "🍷", 3, [(gear.HEALTH, 150)], 10, 30, "Each elixir adds 150 Health for good."),
    (791003, "Tonic of the Sage", "🍵", 3, [(gear.INTELLIGENCE, 20), (gear.AGILITY, 20)], 5, 40,
     "Each tonic adds 20 Intelligence and 20 Agility for good."),
    (791004, "Duellist's Draught", "⚗", 4, [(PVP_DAMAGE_ADD, 0.02), (PVP_DAMAGE_REDUCE, 0.02)], 5, 60,
     "Each draught adds 2% to the damage you deal other players and takes 2% off theirs."),
    (791005, "Giant's Brew", "🍺", 5, [(gear.STRENGTH, 60), (gear.HEALTH, 400)], 3, 120,
     "Each brew adds 60 Strength and 400 Health for good."),
]


def generate():
    icons = {f"Icon_Potion_{id}": glyph for id, _, glyph, *_ in POTIONS}
    yield "tables/item_config/potions.json", [
        item(id, name, f"Icon_Potion_{id}", POTION, rare, text, diamond_cost=diamonds)
        for id, name, _, rare, _, _, diamonds, text in POTIONS]
    yield "tables/potion_config/potions.json", [
        {"id": id, "potion_type": PERMANENT, "effect": gear.pairs(*effects), "limit_time": limit}
        for id, _, _, _, effects, limit, _, _ in POTIONS]
    yield "ui/icons/potions.xml", gear.icon_library(icons)
