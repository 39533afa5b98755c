"""The skills' effects and projectiles (docs/skills.md), each a few emitters that are built from shared recipes."""

import math

# A palette is a bright core, a main colour and a dark edge.
STEEL = ("#ffffff", "#9fd0ff", "#4a78d0")
GOLD = ("#fffbe0", "#ffd040", "#e08a10")
FIRE = ("#ffe880", "#ff7a18", "#b82008")
FROST = ("#f0ffff", "#6fd4ff", "#2a6ee0")
STORM = ("#ffffff", "#a8b8ff", "#5a48f0")
POISON = ("#e4ff70", "#8a3cc8", "#4a1c78")
LIFE = ("#f4ffd8", "#60ffb0", "#10b878")
SHADOW = ("#e0b0ff", "#8a30e0", "#200838")
ARCANE = ("#ffe8ff", "#e060ff", "#7028d8")
BLOOD = ("#ffd0c0", "#f03030", "#780810")
EARTH = ("#fff0c0", "#d0a060", "#6a4a2c")

GROUND = 0.06
FOREVER = 600


def emitter(texture, color, at=(0, 0, 0), turn=(0, 0, 0), solid=False, **fields):
    """One particle system on an object of its own; `color` may be a tuple, which is spread over a particle's life."""
    if "loop" not in fields:
        fields.setdefault("duration", 0.1)
    if "rate" not in fields:
        fields.setdefault("burst", 1)
    fields["material.texture"] = "fx_" + texture if texture else ""
    fields["colors"] = color if isinstance(color, str) else ";".join(color)
    if solid:
        fields["material.blend"] = "alpha"
    text = " ".join(f'{name.replace("_", "-")}="{str(value).lower() if value is True else value}"'
                    for name, value in fields.items())
    return '<Object position="{} {} {}" rotation="{} {} {}"><ParticleSystem {}/></Object>'.format(*at, *turn, text)


def lasting(texture, color, **fields):
    """One particle that stays for as long as the effect does."""
    return emitter(texture, color, loop=True, duration=FOREVER, lifetime=FOREVER, alphas=fields.pop("alpha", 1), **fields)


def flash(palette, size, **fields):
    return emitter("burst", palette[:2], lifetime=0.25, size=size, sizes="0.4 1 1.1", rotation="0 360", **fields)


def sparks(palette, count=14, speed="4 8", **fields):
    return emitter("spark", palette[:2], burst=count, speed=speed, drag=4, gravity=6, lifetime="0.3 0.55", size=0.18,
                   facing="velocity", stretch=4, **fields)


def wave(palette, size, **fields):
    return emitter("ring", palette[:2], at=(0, GROUND, 0), lifetime=0.5, size=size, sizes="0.15 0.8 1", facing="flat",
                   **fields)


def rune(palette, size, lifetime=0.9):
    return emitter("rune", palette[1], at=(0, GROUND, 0), lifetime=lifetime, size=size, sizes="0.4 1 1 1.05", spin=100,
                   facing="flat")


def column(palette, width, height, lifetime=0.7):
    return emitter("beam", palette[:2], at=(0, height / 2, 0), lifetime=lifetime, size=width, stretch=height / width,
                   mesh="tube", alphas="0.3 0.8 0.5 0")


def puff(colors, count, size, **fields):
    fields = {"speed": "1.5 3", "radius": 0.3, "lifetime": "0.5 0.8", **fields}
    return emitter("smoke", colors, solid=True, burst=count, drag=3.5, size=size, sizes="0.5 1 1.2", rotation="0 360",
                   spin="-60 60", alphas="0.85 0.7 0", **fields)


def motes(palette, radius, texture="star", **fields):
    return emitter(texture, palette[:2], shape="ring", radius=radius, drift="0 2.4 0", orbit=160, lifetime="0.6 0.9",
                   size="0.3 0.55", sizes="0.5 1 0", **fields)


def flames(palette, size="0.8 1.3", **fields):
    return emitter("flame", palette, solid=True, lifetime="0.4 0.65", size=size, sizes="0.6 1 0.2", drift="0 2.2 0",
                   **fields)


def arc(palette, size, start, spin, roll=0, at=(0, 0.9, 0.3), lifetime=0.28, **fields):
    """A blade's sweep: a coloured edge under a bright core."""
    common = dict(at=at, turn=(0, 0, roll), lifetime=lifetime, rotation=start, spin=spin, facing="flat", **fields)
    return (emitter("slash", palette[1:], solid=True, size=size, alphas="1 0.9 0", **common) +
            emitter("slash", palette[0], size=round(size * 0.93, 2), alphas="0.7 0.5 0", **common))


def cross(palette, size):
    return "".join(emitter("spark", color, solid=solid, lifetime=0.35, size=width, stretch=size / width, rotation=angle,
                           sizes="0.5 1 1.1", start_delay=delay)
                   for color, width, solid in ((palette[1], 0.9, True), (palette[0], 0.35, False))
                   for angle, delay in ((45, 0), (-45, 0.07)))


def bolt(palette):
    """A jagged stroke from the sky to the ground, as a chain of stretched sparks."""
    corners = [(0, 0), (0.4, 1.1), (-0.3, 2), (0.45, 3.2), (-0.25, 4.3), (0.3, 5.8)]
    parts = []
    for (x0, y0), (x1, y1) in zip(corners, corners[1:]):
        length = math.hypot(x1 - x0, y1 - y0)
        lean = round(-math.degrees(math.atan2(x1 - x0, y1 - y0)), 1)
        for color, width in ((palette[2], 0.3), (palette[0], 0.13)):
            parts.append(emitter(None, color, at=(round((x0 + x1) / 2, 2), round((y0 + y1) / 2, 2), 0),
                                 turn=(0, 0, lean), mesh="tube", lifetime=0.4, size=width,
                                 stretch=round(length * 1.05 / width, 2), alphas="1 0.5 1 0.8 0"))
    return "".join(parts)


def blast(palette, scale=1, **fields):
    return [puff(palette, 12, f"{scale} {1.6 * scale}", speed=f"{2 * scale} {4.5 * scale}", **fields),
            flash(palette, 3 * scale, **fields), sparks(palette, **fields)]


def missile(palette, size, tail="spot"):
    return ["<Projectile/>",
            emitter(tail, palette, solid=True, loop=True, rate=70, world_space=True, radius=0.12, speed="0.2 0.8",
                    lifetime="0.25 0.4", size=size, sizes="1 0.7 0.1", rotation="0 360"),
            emitter("spot", palette[1], loop=True, rate=25, burst=1, lifetime=0.15, size=size * 1.7),
            emitter("star", palette[0], loop=True, rate=25, burst=1, lifetime=0.15, size=size, rotation="0 360"),
            f'<TrailRenderer time="0.2" width="{size * 0.4:.2f}" material.color="{palette[1]}"/>']


METEOR_FALL = 0.45

EFFECTS = {
    # At the caster's feet, facing its way.
    "Slash": [arc(STEEL, 3.6, -50, 380, roll=15)],
    "SlashBack": [arc(STEEL, 3.6, 50, -380, roll=-15)],
    "SlashHeavy": [arc(GOLD, 5.2, -60, 380, lifetime=0.34), sparks(GOLD, at=(0, 0.9, 1.8))],
    "Claw": [arc(BLOOD, 2.8, -40, 320, roll=30, at=(0, height, 0.3)) for height in (0.6, 0.9, 1.2)],
    "Thrust": [emitter("spark", STEEL[:2], at=(0, 0.9, 0.4), turn=(90, 0, 0), burst=12, shape="cone", angle=5,
                       radius=0.25, speed="7 14", drag=3, lifetime="0.25 0.35", size=0.35, stretch=5, facing="velocity"),
               flash(STEEL, 1.6, at=(0, 0.9, 2))],
    "Whirl": [*(arc(STEEL, 6, start, 900, at=(0, 0.8, 0), lifetime=0.7) for start in (0, 180)),
              puff(EARTH[:2], 12, "0.8 1.2", shape="ring", radius=1.8, orbit=300, at=(0, 0.2, 0))],
    "Dash": [puff(EARTH[:2], 6, "0.7 1.1", duration=0.35, rate=30, world_space=True, at=(0, 0.2, 0))],
    "Cast": [rune(ARCANE, 2.8, 0.7), motes(ARCANE, 0.8, duration=0.3, rate=35)],
    "Roar": [wave(BLOOD, 7), wave(GOLD, 5, start_delay=0.12), flames(BLOOD, burst=14, shape="ring", radius=0.8)],
    "FireBreath": [emitter("smoke", FIRE, solid=True, at=(0, 1, 0.6), turn=(90, 0, 0), duration=0.7, rate=70,
                           shape="cone", angle=18, speed="7 9", drag=1, lifetime=0.55, size="1.3 1.9",
                           sizes="0.25 0.8 1.2", rotation="0 360")],
    # At the centre of whoever is hit.
    "FireHit": blast(FIRE),
    "FrostHit": blast(FROST, 0.8),
    "PoisonHit": blast(POISON, 0.8),
    "ArcaneHit": blast(ARCANE, 0.7),
    "HolyHit": [flash(GOLD, 3), sparks(GOLD), emitter("ring", GOLD[:2], lifetime=0.35, size=2.6, sizes="0.2 0.9 1")],
    "BloodHit": [cross(BLOOD, 2.6), sparks(BLOOD[1:], solid=True)],
    "ShadowStrike": [puff(SHADOW[1:], 10, "1 1.5"), cross(SHADOW, 4), sparks(SHADOW)],
    # On the ground.
    "GroundRing": [wave(GOLD, 7), puff(EARTH, 20, "1 1.5", shape="ring", radius=0.8, speed="5 7", at=(0, 0.3, 0)),
                   sparks(EARTH, 18, "6 10", shape="hemisphere"), flash(GOLD, 3.5, at=(0, GROUND, 0), facing="flat")],
    "FrostNova": [wave(FROST, 8), rune(FROST, 5, 0.7),
                  emitter(None, FROST[:2], solid=True, at=(0, 0.5, 0), burst=22, shape="ring", radius=0.8, speed="4 8",
                          drag=4, mesh="cone", lifetime="0.6 0.8", size="0.35 0.55", stretch=2.6, sizes="0.3 1 1 0.8",
                          alphas="0.9 0.9 0.9 0")],
    "FlamePillar": [rune(FIRE, 4), column(FIRE, 1.8, 4.5),
                    flames(FIRE, "1.2 1.9", duration=0.5, rate=70, shape="cone", angle=3, radius=0.8, speed="2 5")],
    "Lightning": [bolt(STORM), wave(STORM, 4), flash(STORM, 3, at=(0, 0.4, 0)), sparks(STORM, 18, shape="hemisphere")],
    "Meteor": [rune(FIRE, 5, METEOR_FALL + 0.2),
               *(emitter("smoke", FIRE, solid=True, at=(-3, 8, 0), lifetime=METEOR_FALL, size=size, burst=2,
                         drift=f"{3 / METEOR_FALL:.1f} {-8 / METEOR_FALL:.1f} 0", rotation="0 360", spin=300,
                         start_delay=delay, alphas=1)
                 for size, delay in ((2, 0), (1.6, 0.04), (1.2, 0.08), (0.9, 0.11), (0.6, 0.14))),
               wave(FIRE, 8, start_delay=METEOR_FALL), *blast(FIRE, 1.7, at=(0, 0.6, 0), start_delay=METEOR_FALL)],
    "Blizzard": [rune(FROST, 6.5, 2),
                 emitter("spark", FROST[:2], at=(0, 5, 0), turn=(180, 0, 0), duration=1.6, rate=70, shape="box",
                         box="4.5 0.1 4.5", speed=12, lifetime=0.42, size=0.32, stretch=4, facing="velocity", alphas=1),
                 puff(FROST[:2], 4, "1.2 1.8", duration=1.6, rate=12, shape="disc", radius=2.2, at=(0, 0.3, 0))],
    "PoisonCloud": [puff(POISON, 10, "1.5 2.2", duration=1.4, rate=16, shape="disc", radius=1.8, speed="0.3 1",
                         lifetime="0.9 1.3", at=(0, 0.5, 0)),
                    motes(POISON, 1.3, "ring", duration=1.5, rate=14)],
    "Heal": [rune(LIFE, 2.8), column(LIFE, 1.4, 3), motes(LIFE, 0.8, duration=0.6, rate=40)],
    "Blessing": [rune(GOLD, 3), column(GOLD, 1.5, 3.6), motes(GOLD, 0.9, duration=0.6, rate=40)],
    "Summon": [rune(SHADOW, 3.4), column(SHADOW, 1.6, 3.2), puff(SHADOW[1:], 10, "0.9 1.4", shape="ring", radius=0.7)],
    "Vanish": [puff(SHADOW[1:], 14, "1.1 1.7", at=(0, 0.8, 0)), wave(SHADOW, 3.5)],
    # These loop until they are stopped. All but the stars go at the feet.
    "Charge": [lasting("rune", ARCANE[1], at=(0, GROUND, 0), size=3.2, spin=90, facing="flat"),
               motes(ARCANE, 1.1, loop=True, rate=26)],
    "Warning": [lasting("spot", BLOOD[1], at=(0, GROUND, 0), solid=True, size=7, facing="flat", alpha=0.5),
                lasting("ring", BLOOD[1], at=(0, GROUND, 0), solid=True, size=6, facing="flat"),
                emitter("ring", BLOOD[1], at=(0, GROUND, 0), solid=True, loop=True, duration=0.6, lifetime=0.6, size=6,
                        sizes="0.1 1", facing="flat")],
    "Shield": [lasting(None, GOLD[1], at=(0, 0.9, 0), mesh="sphere", size=2.3, alpha=0.2),
               lasting("ring", GOLD[0], at=(0, 0.9, 0), size=2.7, alpha=0.8), motes(GOLD, 1.1, loop=True, rate=6)],
    "Stun": [emitter("star", GOLD[1], solid=True, at=(0, 0.2, 0), loop=True, prewarm=True, rate=7, shape="ring",
                     radius=0.5, orbit=300, lifetime=1, size=0.75, sizes="0.4 1 1 0.4", alphas=1),
             lasting("ring", GOLD[0], at=(0, 0.2, 0), size=1.25, facing="flat")],
    "Burning": [flames(FIRE, "0.7 1.2", loop=True, rate=26, shape="ring", radius=0.55, at=(0, 0.5, 0))],
    "Poisoned": [emitter("smoke", POISON, solid=True, at=(0, 0.8, 0), loop=True, rate=10, shape="ring", radius=0.55, drift="0 1 0",
                         lifetime=0.9, size="0.6 0.9", alphas="0 0.8 0"), motes(POISON, 0.6, "ring", loop=True, rate=6)],
    "Frozen": [emitter(None, FROST[1], solid=True, at=(0, 0.45, 0), loop=True, duration=FOREVER, lifetime=FOREVER,
                       burst=9, shape="ring", radius=0.6, mesh="cone", size="0.35 0.55", stretch=2.4, alphas=0.75),
               motes(FROST, 0.6, loop=True, rate=6)],
    "Rage": [flames(BLOOD, "0.5 0.9", loop=True, rate=22, shape="ring", radius=0.7),
             lasting("ring", BLOOD[1], at=(0, GROUND, 0), size=2, facing="flat")],
}

PROJECTILES = {
    "Fireball": missile(FIRE, 1.1, "smoke"),
    "FrostBolt": missile(FROST, 0.85, "star"),
    "ArcaneBolt": missile(ARCANE, 0.65),
    "PoisonBolt": missile(POISON, 0.8, "smoke"),
    "ShadowBolt": missile(SHADOW, 0.95, "smoke"),
    "LightningOrb": missile(STORM, 0.9, "burst"),
    "HolyBolt": missile(GOLD, 0.7, "star"),
    "Dagger": ["<Projectile/>", '<Object prefab="models/Dagger_2" scale="1.5"/>',
               f'<TrailRenderer time="0.15" width="0.2" material.color="{STEEL[1]}"/>'],
    "SwordWave": ["<Projectile/>",
                  *(emitter("slash", color, solid=solid, at=(0, 0, -1), loop=True, rate=30, burst=1, world_space=True,
                            lifetime=0.14, size=3.2, facing="flat") for color, solid in ((STEEL[1], True), (STEEL[0], False)))],
}
