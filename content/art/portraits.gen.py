"""The portraits of the monsters, bosses and pets: each drawn from its own model (content/lib/portrait.py), under the
name of its icon, which its monster rows, its pet rows and its character give."""
import roster
from bestiary import figures
from portrait import portrait, yaw_for


def generate():
    bodies = figures()
    creatures = [*roster.MONSTERS, *roster.BOSSES, *roster.PETS]
    sprites = []
    for creature in creatures:
        body = bodies[creature.model]
        yield f"ui/icons/portraits/{creature.model}.svg", portrait(body, yaw=yaw_for(body))
        sprites.append(f'<Sprite name="{roster.icon(creature)}" file="portraits/{creature.model}.svg"/>')
    yield "ui/icons/portraits.xml", "<Library>\n  " + "\n  ".join(sprites) + "\n</Library>\n"
