from gltf import static_model
from scenery import cactus, dead_tree, landscape, pebble, pillar, rock, tuft


def generate():
    yield static_model("Land_Desert", landscape(
        "e6c684", "c89a5e", tall=[cactus(), rock("c07848").scale(2.2, 3, 2.2), pillar("e8d4a8"), dead_tree("8a6a48")],
        low=[rock("c88a58"), cactus().scale(0.5), pillar("e8d4a8", 0.9)], small=[tuft("b0a050"), pebble("b88858")], seed=2))
