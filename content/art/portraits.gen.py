"""The portraits of the monsters, bosses and pets: each drawn from its own model (content/lib/portrait.py), under the
name of its icon, which its monster rows, its pet rows and its character give."""
import motions
import roster
from bestiary import figures
from portrait import portrait


def generate():
    bodies = figures()
    creatures = [*roster.MONSTERS, *roster.BOSSES, *roster.PETS]
    sprites = []
    for creature in creatures:
        body = bodies[creature.model]
        # A beast is long: seen nearly head on, its face stays large. A round body's eyes sit close together, and
        # both show only from nearly in front.
        yaw = -16 if body.plan is motions.beast else -14 if body.plan is motions.blob else -28
        yield f"ui/icons/portraits/{creature.model}.svg", portrait(body, yaw=yaw)
        sprites.append(f'<Sprite name="{roster.icon(creature)}" file="portraits/{creature.model}.svg"/>')
    yield "ui/icons/portraits.xml", "<Library>\n  " + "\n  ".join(sprites) + "\n</Library>\n"
