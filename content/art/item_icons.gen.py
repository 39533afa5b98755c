"""The item icons that are drawn rather than taken from the emoji font (content/lib/item_icons.py)."""
from item_icons import DRAWN


def generate():
    sprites, first_of = [], {}
    for name, draw in DRAWN.items():
        # Names drawn alike share one picture.
        if draw in first_of:
            sprites.append(f'<Sprite name="{name}" like="{first_of[draw]}"/>')
            continue
        first_of[draw] = name
        yield f"ui/icons/items_drawn/{name}.svg", draw()
        sprites.append(f'<Sprite name="{name}" file="items_drawn/{name}.svg"/>')
    yield "ui/icons/items_drawn.xml", "<Library>\n  " + "\n  ".join(sprites) + "\n</Library>\n"
