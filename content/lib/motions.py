"""The clips of each body plan. Every plan has the same clip names, so one state graph serves all figures.

A clip is (seconds, {fraction of the clip: pose}). A pose gives joints (pitch, yaw, roll) in degrees, `move` the root's
offset and `squash` its scale; what it leaves out is as in the plan's stance. Negative pitch swings a limb forward.
"""


def _action(seconds, *keys):
    """Starts and ends in the stance."""
    return seconds, {0: {}, **dict(keys), 1: {}}


def _loop(seconds, *poses):
    return seconds, {i / len(poses): pose for i, pose in enumerate([*poses, poses[0]])}


def _pair(joint, pitch, yaw=0, roll=0):
    return {f"{joint}_R": (pitch, yaw, roll), f"{joint}_L": (pitch, -yaw, -roll)}


def _stride(joint, pitch, roll=0):
    return {f"{joint}_R": (pitch, 0, roll), f"{joint}_L": (-pitch, 0, -roll)}


def _spin(pose):
    turns = [(0.1 + 0.8 * i / 8, {**pose, "root": (0, 90 * i, 0)}) for i in range(9)]
    return 0.9, {0: {}, **dict(turns), 1: {"root": (0, 720, 0)}}


def _fall(pose):
    return 0.7, {0: {}, 0.25: {"spine": (-20, 0, 0), "move": (0, 0.15, -0.1)}, 0.7: pose, 1: pose}


def biped():
    stance = {"Arm_R": (-35, 10, 14), "Arm_L": (-25, -10, -16), "Leg_R": (8, 0, 4), "Leg_L": (-10, 0, -4), "spine": (4, 0, 0)}
    calm = {**_pair("Arm", -18, 0, 12), **_pair("Leg", 0, 0, 3), "spine": (0, 0, 0)}
    lunge = {"move": (0, -0.06, 0.25), **_stride("Leg", 30)}
    raised = {**_pair("Arm", -165, 0, -8), "spine": (-16, 0, 0)}
    smash = {**_pair("Arm", -45, -18, 0), **_pair("Weapon", 60), "spine": (28, 0, 0), **lunge}
    reach = {"Arm_R": (-95, 0, 0), "Weapon_R": (70, 0, 0), "Arm_L": (25, 0, -25), "spine": (10, -25, 0), **lunge}

    def step(side):
        return {**_stride("Leg", 42 * side), "Arm_R": (-20 - 35 * side, 0, 14), "Arm_L": (-20 + 35 * side, 0, -14),
                "spine": (14, -8 * side, 0), "Tail": (35, 15 * side, 0)}

    passing = {**_pair("Leg", 0), **_pair("Arm", -20, 0, 14), "spine": (14, 0, 0), "move": (0, 0.09, 0), "Tail": (45, 0, 0)}
    return stance, {
        "Idle": _loop(1.6, {}, {"move": (0, -0.025, 0), "spine": (7, 0, 0), "Arm_R": (-39, 10, 17), "Tail": (6, 10, 0),
                                **_pair("Wing", 0, 18)}),
        "Relax": _loop(2.6, calm, {**calm, **_pair("Arm", -20, 0, 15), "Head": (3, 8, 0), "move": (0, -0.015, 0)}),
        "Run": _loop(0.56, step(1), passing, step(-1), passing),
        "Attack1": _action(0.6, (0.25, {"Arm_R": (-160, 0, 25), "spine": (-8, 30, 0)}),
                           (0.45, {"Arm_R": (-40, -30, 0), "Weapon_R": (60, 0, 0), "spine": (18, -30, 0), **lunge})),
        "Attack2": _action(0.6, (0.25, {"Arm_R": (-85, -65, 0), "Weapon_R": (60, 0, 0), "spine": (6, -45, 0)}),
                           (0.45, {"Arm_R": (-85, 70, 0), "Weapon_R": (80, 0, 0), "Arm_L": (-85, 20, 0),
                                   "spine": (10, 40, 0), **lunge})),
        "Attack3": _action(0.8, (0.3, {**raised, "move": (0, 0.3, 0)}), (0.48, smash), (0.7, smash)),
        "Thrust": _action(0.6, (0.25, {"Arm_R": (20, 0, 20), "spine": (0, 35, 0)}), (0.42, reach), (0.7, reach)),
        "Cast": _action(0.8, (0.3, {**_pair("Arm", -140, 0, -30), "Weapon_R": (100, 0, 0), "spine": (-12, 0, 0),
                                    "move": (0, 0.08, 0)}), (0.5, reach), (0.7, reach)),
        "Slam": _action(1.0, (0.15, {"move": (0, -0.15, 0), "spine": (25, 0, 0)}),
                        (0.4, {**raised, **_pair("Leg", 35), "move": (0, 1.1, 0.1)}), (0.55, smash), (0.8, smash)),
        "Spin": _spin({**_pair("Arm", -85, 75), **_pair("Weapon", 85), "Tail": (60, 0, 0)}),
        "Sing": _loop(0.8, {**_pair("Arm", -130, 0, -35), "Weapon_R": (95, 0, 0), "Head": (-14, 0, 0), "move": (0, 0.05, 0)},
                      {**_pair("Arm", -145, 0, -25), "Weapon_R": (105, 0, 0), "Head": (-18, 0, 0), "move": (0, 0.14, 0)}),
        "Hit": _action(0.3, (0.3, {"spine": (-18, 0, 0), "Head": (-12, 0, 0), "move": (0, 0, -0.1)})),
        "Die": _fall({"root": (-88, 0, 0), "move": (0, -0.3, -0.4), **_pair("Arm", -10, 0, 65), **_pair("Weapon", 85)}),
        "Win": _action(1.4, *((time, {"Arm_R": (-165, 0, -15), "Weapon_R": (80, 0, 0), "Head": (-12, 0, 0),
                                      "move": (0, height, 0)}) for time, height in ((0.2, 0.35), (0.35, 0), (0.8, 0)))),
    }


def _creature(idle, run, coil, strike, rear, dead):
    """The clips of anything without hands, from its few poses."""
    def lunge(seconds, yaw):
        return _action(seconds, (0.25, {**coil, "move": (0, 0, -0.2)}),
                       (0.45, {**strike, "root": (12, yaw, 0), "move": (0, 0.1, 0.6)}))

    leap = _action(1.0, (0.15, coil), (0.4, {**rear, "move": (0, 1.0, 0.2)}), (0.55, {**strike, **coil, "move": (0, 0, 0.4)}))
    return {}, {
        "Idle": idle, "Relax": idle, "Run": run,
        "Attack1": lunge(0.6, 0), "Attack2": lunge(0.6, 25), "Attack3": lunge(0.8, -25), "Thrust": lunge(0.6, 0),
        "Cast": _action(0.8, (0.3, rear), (0.5, strike)), "Slam": leap, "Spin": _spin(strike), "Win": leap,
        "Sing": _loop(0.6, rear, {**rear, "Head": (-30, 0, 0), "move": (0, 0.25, 0)}),
        "Hit": _action(0.3, (0.3, {**coil, "root": (-14, 0, 0), "move": (0, 0, -0.15)})), "Die": _fall(dead),
    }


def beast():
    def gallop(side):
        return {**_pair("Arm", -45 * side), **_pair("Leg", 45 * side), "root": (-7 * side, 0, 0),
                "Tail": (20 * side, 0, 0), "move": (0, 0.06 + 0.06 * side, 0), **_pair("Wing", 0, 0, 25 * side)}

    return _creature(
        idle=_loop(1.4, {"Tail": (0, -20, 0)}, {"Tail": (0, 20, 0), "Head": (6, 0, 0), "move": (0, -0.02, 0),
                                                **_pair("Wing", 0, 0, 15)}),
        run=_loop(0.46, gallop(1), gallop(-1)),
        coil={"Head": (-20, 0, 0), **_pair("Arm", -20)}, strike={"Head": (22, 0, 0), **_pair("Arm", -55), **_pair("Leg", 35)},
        rear={"root": (-35, 0, 0), **_pair("Arm", -50), **_pair("Leg", 35), "move": (0, 0.2, 0), **_pair("Wing", 0, 0, 35)},
        dead={"root": (0, 0, 88), "move": (0, -0.2, 0)})


def flyer():
    def flap(seconds, lean):
        return _loop(seconds, {**_pair("Wing", 0, 10, 35), "root": (lean, 0, 0)},
                     {**_pair("Wing", 0, -10, -30), "root": (lean, 0, 0), "move": (0, 0.1, 0), "Tail": (15, 0, 0)})

    return _creature(idle=flap(0.6, 0), run=flap(0.34, 22), coil=_pair("Wing", 0, 40, 40), strike=_pair("Wing", 0, -45, -10),
                     rear={**_pair("Wing", 0, 0, 50), "move": (0, 0.3, 0), "root": (-18, 0, 0)},
                     dead={"root": (80, 0, 20), "move": (0, -0.8, 0)})


def blob():
    flat, tall = {"squash": (1.18, 0.76, 1.18)}, {"squash": (0.88, 1.22, 0.88)}
    return _creature(idle=_loop(1.1, {}, {"squash": (1.06, 0.92, 1.06)}), run=_loop(0.5, flat, {**tall, "move": (0, 0.35, 0)}),
                     coil=flat, strike=tall, rear={**tall, "move": (0, 0.2, 0)}, dead={"squash": (1.45, 0.15, 1.45)})
