"""The models of the monsters, bosses and pets (content/lib/bestiary.py)."""
from bestiary import figures


def generate():
    for name, figure in figures().items():
        yield figure.model(name)
