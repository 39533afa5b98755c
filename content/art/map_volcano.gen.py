from gltf import static_model
from scenery import crystals, dead_tree, landscape, pebble, rock


def generate():
    yield static_model("Land_Volcano", landscape(
        "5c4a4e", "8a5240", tall=[dead_tree("2c2428"), rock("463a40").scale(2, 3.2, 2), crystals("ff6a2e").scale(1.5)],
        low=[rock("463a40"), crystals("ff8a2e").scale(0.6)], small=[pebble("3a3036"), pebble("ff7a2e")], seed=4))
