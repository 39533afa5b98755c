"""The prefabs Fx_NAME and Proj_NAME of the skills' effects and projectiles."""

from skill_effects import EFFECTS, PROJECTILES


def generate():
    for prefix, library in (("Fx_", EFFECTS), ("Proj_", PROJECTILES)):
        for name, parts in library.items():
            yield f"prefabs/skills/{prefix}{name}.xml", "<Object>\n  " + "\n  ".join(parts) + "\n</Object>\n"
