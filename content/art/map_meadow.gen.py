from gltf import static_model
from scenery import bush, flower, landscape, pebble, pine, rock, tree, tuft


def generate():
    yield static_model("Land_Meadow", landscape(
        "7cbf55", "cdb27a", tall=[tree(), tree("6ab04a"), tree("e09a3c"), pine()], low=[bush(), bush("78bc50"), rock()],
        small=[tuft("5aa040"), tuft("8fd060"), flower("fff4f4"), flower("ffd84a"), flower("f078a8"), pebble()]))
