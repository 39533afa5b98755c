"""Props that scenes place one by one."""
import scenery
from gltf import static_model


def generate():
    for prop in (scenery.tree, scenery.rock, scenery.pillar, scenery.brazier, scenery.chest, scenery.portal, scenery.altar):
        yield static_model(prop.__name__.capitalize(), prop())
