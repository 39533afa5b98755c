"""The day's paid gold exchanges, which the shop's price list (shop.gen.py) ends at and the VIP pages name."""

WITHOUT_VIP = 20
# Every third VIP level adds ten, as it adds a free use of the day's other allowances.
VIP_LEVELS_PER_STEP = 3
STEP = 10


def with_vip(level):
    return 30 + STEP * (level // VIP_LEVELS_PER_STEP)


def ladder(levels):
    """The VIP levels at which the day's paid exchanges grow, and to how many."""
    steps = {1: with_vip(1)}
    steps.update({level: with_vip(level) for level in range(VIP_LEVELS_PER_STEP, levels + 1, VIP_LEVELS_PER_STEP)})
    return steps
