"""What buffs look like. All loop but Fx_Buff_Revive."""


def rising(colour, texture="fx_star", size="0.4 0.6", lift=1.4, more=""):
    """For a body's centre."""
    return (f'loop="true" rate="18" shape="ring" radius="0.65" drift="0 {lift} 0" lifetime="0.5 0.9" size="{size}" '
            f'sizes="0.5 1 0" material.texture="{texture}" material.color="{colour}" {more}')


def fumes(colour, lift):
    return rising(colour, "fx_smoke", "0.5 0.8", lift, 'rotation="0 360" material.blend="alpha"')


def bubble(colour):
    return (f'loop="true" rate="2" lifetime="1" size="2.3" sizes="0.95 1.05" alphas="0 1 0" '
            f'material.texture="fx_ring" material.color="{colour}"')


def circle(colour, size, texture="fx_rune"):
    """For the feet or the head."""
    return (f'loop="true" rate="2" lifetime="1" size="{size}" spin="90" facing="flat" alphas="0 0.9 0" '
            f'material.texture="{texture}" material.color="{colour}"')


def orbiting(colour, radius, texture="fx_star", size=0.45, rate=6):
    return (f'loop="true" rate="{rate}" shape="ring" radius="{radius}" orbit="300" lifetime="0.9" size="{size}" '
            f'alphas="0 1 1 0" material.texture="{texture}" material.color="{colour}"')


EFFECTS = {
    "Might": [rising("#ffc040")],
    "Rage": [rising("#ff3020", "fx_flame", "0.4 0.7")],
    "Heal": [rising("#60ff80")],
    "Haste": [orbiting("#b0f0ff", 0.65, "fx_spot", 0.3, 16)],
    "Shield": [bubble("#60b8ff")],
    "Holy": [bubble("#ffe080"), rising("#fff0b0")],
    "Guard": [circle("#e0d0a0", 2)],
    "Thorns": [circle("#70d040", 2.4, "fx_burst")],
    "Cloak": [circle("#ff7020", 5.5, "fx_ring"), orbiting("#ff8030", 2.3, "fx_flame", 0.9, 22) + ' drift="0 0.9 0"'],
    "Frost": [rising("#90d8ff", lift=-0.8)],
    "Ice": [bubble("#b0ecff"), rising("#e0f8ff", size="0.5 0.8", lift=0)],
    "Stun": [orbiting("#ffe040", 0.45)],
    "Silence": [circle("#c070ff", 1.2)],
    "Taunt": [orbiting("#ff4030", 0.2, "fx_burst", 0.6, 3)],
    "Burn": [rising("#ff7820", "fx_flame", "0.6 0.9", 1.8)],
    "Poison": [fumes("#2a6a18d0", 0.8)],
    "Bleed": [rising("#c01020", "fx_spot", "0.18 0.3", -1.5, 'material.blend="alpha"')],
    "Curse": [fumes("#602890b0", -0.7)],
    "Revive": ['duration="0.1" burst="1" lifetime="1.2" size="1.8" stretch="2.5" mesh="tube" alphas="0 0.8 0" '
               'material.texture="fx_beam" material.color="#fff0b0"'],
}


def generate():
    for name, emitters in EFFECTS.items():
        parts = "".join(f"<Object><ParticleSystem {emitter}/></Object>" for emitter in emitters)
        yield f"prefabs/effects/Fx_Buff_{name}.xml", f"<Object>{parts}</Object>"
