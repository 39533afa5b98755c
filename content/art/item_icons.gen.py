"""The item icons that are drawn rather than taken from the emoji font (content/lib/item_icons.py)."""
from item_icons import DRAWN


def generate():
    for name, draw in DRAWN.items():
        yield f"ui/icons/items_drawn/{name}.svg", draw()
    yield "ui/icons/items_drawn.xml", "<Library>\n  " + "\n  ".join(
        f'<Sprite name="{name}" file="items_drawn/{name}.svg"/>' for name in DRAWN) + "\n</Library>\n"
