"""A battle map for each land of the campaign, and one for the duels."""
import campaign

MONSTER_SPAWNERS = [(0, 5), (-5, 7), (5, 7), (0, 10), (-5, 1), (5, 1), (0, -2), (-5, -5), (5, -5), (0, -9)]
PLAYER_SPAWNERS = [(0, -5), (0, 5)]
# A duel's opponent comes to the one monster spawner, straight ahead of the player and in full view.
DUEL_MONSTER_SPAWNERS = [(0, 2.2)]
DUEL_PLAYER_SPAWNERS = [(0, -2.2)]

GLOW = 'material.texture="fx_spot" sizes="0 1 1 0"'
WEATHER = {
    "Meadow": f'rate="9" drift="0.4 0.1 0" size="0.12 0.24" {GLOW} material.color="#fff6b0"',
    "Desert": 'rate="5" drift="2.2 0 0.3" size="2.5 4" material.texture="fx_smoke" material.blend="alpha" '
              'material.color="#f4dca8" alphas="0 0.22 0"',
    "Snow": f'rate="70" drift="0.5 -1.2 0" size="0.12 0.22" {GLOW} material.blend="alpha" material.color="#ffffff"',
    "Volcano": f'rate="30" drift="0.2 0.7 0" size="0.1 0.24" {GLOW} colors="#ffd060;#ff6a20;#b02010"',
}

FIRE = """
    <Object position="0 1.3 0">
      <Light type="point" color="#ff9a40" intensity="1.2" range="6"/>
      <ParticleSystem loop="true" prewarm="true" rate="22" shape="cone" radius="0.2" angle="10" speed="1 1.8"
                      lifetime="0.5 0.9" size="0.7 1.1" sizes="0.7 1 0.2" colors="#ffd060;#ff6a20;#b02010"
                      rotation="0" material.texture="fx_flame"/>
    </Object>"""

# Landmarks inside the clearing, clear of the spawners, so that the camera always has something in view.
SPOTS = [(-2.8, 3), (2.8, -3), (3, 12), (-3, -12), (-7.8, -2), (7.8, 4)]
LANDMARKS = {
    "Meadow": ["Rock", "Rock", "Tree", "Rock", "Tree", "Tree"],
    "Desert": ["Rock", "Brazier", "Pillar", "Rock", "Pillar", "Pillar"],
    "Snow": ["Brazier", "Rock", "Pillar", "Brazier", "Rock", "Pillar"],
    "Volcano": ["Brazier", "Brazier", "Portal", "Rock", "Pillar", "Pillar"],
}


def landmark(prop, x, z):
    fire = FIRE if prop == "Brazier" else ""
    return f'<Object prefab="{prop}" position="{x} 0 {z}"><NavBlocker outline="ellipse" size="1 1"/>{fire}</Object>'


def spawners(kind, spots, radius):
    for id, (x, z) in enumerate(spots, 1):
        yield f'<Object name="{kind}{id}" position="{x} 0 {z}"><{kind} id="{id}" radius="{radius}"/></Object>'


def scene(land, duel=False):
    objects = [
        f'<Object prefab="Land_{land.key}"><NavGround size="18 28"/></Object>',
        '<Object name="PlayerLight" position="0 9 0"><Light type="point" intensity="0.3" range="22"/></Object>',
        '<Object name="Weather" position="0 3 0">'
        f'<ParticleSystem loop="true" prewarm="true" duration="6" shape="box" box="22 6 32" lifetime="4 6" {WEATHER[land.key]}/>'
        '</Object>',
        *(landmark(prop, *spot) for prop, spot in zip(LANDMARKS[land.key], SPOTS)),
        *spawners("PlayerSpawner", DUEL_PLAYER_SPAWNERS if duel else PLAYER_SPAWNERS, 0.5),
        *spawners("MonsterSpawner", *((DUEL_MONSTER_SPAWNERS, 0.3) if duel else (MONSTER_SPAWNERS, 2))),
    ]
    return "<Scene>\n  " + "\n  ".join(objects) + "\n</Scene>\n"


def generate():
    for land in campaign.LANDS:
        yield f"scenes/maps/{campaign.map_name(land)}.xml", scene(land)
        yield f"scenes/maps/{campaign.duel_map_name(land)}.xml", scene(land, duel=True)
