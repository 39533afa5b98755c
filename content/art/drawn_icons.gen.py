"""The interface icons that are drawn rather than taken from the emoji font (content/lib/drawn_icons.py)."""
from drawn_icons import DRAWN


def generate():
    sprites = []
    for name, draw in DRAWN.items():
        yield f"ui/icons/drawn/{name}.svg", draw()
        sprites.append(f'<Sprite name="{name}" file="drawn/{name}.svg"/>')
    yield "ui/icons/drawn.xml", "<Library>\n  " + "\n  ".join(sprites) + "\n</Library>\n"
