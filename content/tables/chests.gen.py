"""Pet cards, and the egg and chest that hold them."""
import gear
import roster

PET_CARD = 6
CARD_BASE = 510000  # A card that is a whole pet has this id plus the pet's.
EGG, MENAGERIE, PHOENIX_EGG = 700001, 700002, 700003
PHOENIX = 306
CHEST = 9  # The kind that opens from the bag.


def items():
    for pet in roster.PETS:
        # Named as the pet it is: a member's request for its shards is shown by this name.
        yield gear.item(CARD_BASE + pet.id, pet.name, roster.icon(pet), PET_CARD, 4,
                        f"Holds a whole {pet.name}, ready to join you.")
    yield gear.item(EGG, "Pet Egg", f"Icon_Item_{EGG}", CHEST, 4,
                    "Hatches into one pet. Which one is a surprise; a pet you have comes as its shards.")
    yield gear.item(MENAGERIE, "Menagerie Chest", f"Icon_Item_{MENAGERIE}", CHEST, 5,
                    "Gems, and two pets curled up among them, or their shards for pets you have.")
    # The first week's last gift: it shows the pet it hatches into, as the gift's cell shows a pet.
    phoenix = next(pet for pet in roster.PETS if pet.id == PHOENIX)
    yield gear.item(PHOENIX_EGG, f"{phoenix.name} Egg", roster.icon(phoenix), CHEST, 5,
                    f"Warm to the touch. Open it to hatch a {phoenix.name}, or its shards if you have one.")


def generate():
    yield "tables/item_config/chests.json", list(items())
    yield "tables/pet_piece_config/chests.json", [{"id": CARD_BASE + pet.id, "pet_id": pet.id, "piece_count": 1}
                                                   for pet in roster.PETS]
    # `special` 1 holds pets.
    eggs = ",".join(f"({CARD_BASE + pet.id}@1)" for pet in roster.PETS)
    chest = "(200101*2),(510302),(200102*3),(200201),(510306),(200202*2)"
    yield "tables/chest_config/chests.json", [{"id": EGG, "loot": eggs, "special": 1},
                                              {"id": MENAGERIE, "loot": chest, "special": 1},
                                              {"id": PHOENIX_EGG, "loot": f"({CARD_BASE + PHOENIX})", "special": 1}]
    yield "ui/icons/chests.xml", gear.icon_library({f"Icon_Item_{EGG}": "🥚", f"Icon_Item_{MENAGERIE}": "🎁"})
