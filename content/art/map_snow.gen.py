from gltf import static_model
from scenery import crystals, dead_tree, landscape, pebble, pine, rock, tuft


def generate():
    yield static_model("Land_Snow", landscape(
        "e6f0fa", "a8c8e4", tall=[pine("2f6a62", "f4faff"), pine("3f7a80", "ffffff"), dead_tree(), crystals().scale(1.6)],
        low=[rock("9aa8bc"), rock("f4faff"), crystals().scale(0.6)],
        small=[pebble("9aa8bc"), tuft("88a8b0"), crystals().scale(0.18)], seed=3))
