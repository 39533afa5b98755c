"""The gems that stand in a slot's sockets: each stat's jewel as the bag draws it, so that a set jewel reads as a cut
stone in its socket rather than as a coloured dot."""
from item_icons import emerald, ruby, sapphire, topaz

# By the letter of each stat's sprite: Strength, Intelligence, Endurance and Agility.
GEMS = {"P": ruby, "B": sapphire, "O": topaz, "G": emerald}


def generate():
    sprites = []
    for letter, draw in GEMS.items():
        yield f"ui/equipment/gems/{letter}.svg", draw()
        sprites.append(f'<Sprite name="Icon_prop_gem_inlay_{letter}" file="gems/{letter}.svg"/>')
    yield "ui/equipment/gems.xml", "<Library>\n  " + "\n  ".join(sprites) + "\n</Library>\n"
