"""VIP levels, and the daily uses that the buy-count selector sells. A daily row's id is its module x 100 + n."""
import gold_exchanges

DIAMONDS = 2
VIP_POINTS = [60, 300, 1000, 2000, 5000, 10000, 20000, 30000, 50000, 80000]
VIP_LEVELS_PER_FREE_USE = 3

# The purchase's module, what one gives, and its price in diamonds up to each purchase of the day (-1: any further).
PURCHASES = [
    (1201, "(442,1)", {2: 20, 5: 40, 10: 60}),  # Tower sweeps
    (1212, "(441,1)", {1: 30, 3: 60}),  # Guild raids
    (1216, "(443,1)", {2: 10, 5: 20, 10: 40}),  # Arena challenges
    (1221, "0", {3: 20, 6: 50, 10: 80}),  # Extra treasure-hunt missions, which the server grants itself
    (1222, "0", {3: 20, 6: 50, 10: 100}),  # Quick battles, which the server grants itself
    (1223, "(390001,1)", {2: 20, 5: 40, 10: 60}),  # Sweep tickets
    (1236, "(7,5)", {4: 10, 10: 20, 20: 30}),  # Maze steps
    (1237, "0", {3: 20, 6: 40, -1: 60}),  # Pet recoveries after a raid, which the server grants itself
    (1238, "(465,1)", {5: 20, -1: 40}),  # Pet wishes
    (1267, "0", {3: 20, 6: 40, 10: 60}),  # World boss fights during the cooldown, which the server grants itself
    (1268, "0", {5: 10, 10: 20}),  # Blessings against the first world boss
    (1269, "0", {5: 10, 10: 20}),  # Blessings against the second world boss
    (1272, "0", {2: 20, 5: 40}),  # Ranking-arena challenges
    (1277, "0", {3: 30, 6: 60, 10: 100}),  # Guild-battle challenges, enough for ten fights at once
]
# The free uses by their counter, without VIP.
ALLOWANCES = {1001: 3, 1002: 2, 1012: 2, 1016: 5, 1023: 3, 1037: 2, 1038: 3, 1072: 5, 1073: 3, 1074: 1, 1075: 5, 1077: 3, 1078: 1}


def more(count, *nouns):
    """"+1 a, b and c" or "+2 as, bs and cs"."""
    names = [noun if count == 1 else f"{noun}s" for noun in nouns]
    return f"+{count} " + (", ".join(names[:-1]) + " and " if len(names) > 1 else "") + names[-1]


def vip_row(level, points):
    # Everything the level gives, as the game grants it, the shop's (shop.gen.py) and the pets' hunts among them.
    extra = level // VIP_LEVELS_PER_FREE_USE
    perks = [f"+{5 * level}% offline rewards and pet hunt experience", f"+{2 * level} maze steps",
             f"Up to {gold_exchanges.with_vip(level)} paid gold exchanges a day"]
    if extra:
        perks += [f"+{extra} daily arena, tower and boss attempts", f"{more(extra, 'pet hunt')} at once",
                  f"{more(extra, 'free gold exchange', 'diamond draw', 'half-price ten draw')} a day"]
    return {"id": level, "name": f"VIP {level}", "description": "\n".join(perks), "icon": f"Icon_VIP_{level}",
            "shop_item": 2000 + level, "exp": points, "pet_adventure": extra, "tech_free_slot": level // 5,
            "tech_diamond_slot": level // 3, "pet_adventure_exp": 5 * level, "offline_award": 5 * level,
            "friend_award": level, "maze_move": 2 * level}


def generate():
    yield "tables/vip_config/levels.json", [vip_row(level, points) for level, points in enumerate(VIP_POINTS, 1)]
    yield "tables/dailycost_config/selector.json", [
        {"id": module * 100 + n, "module": module, "times": times, "cost": f"{DIAMONDS}*{price}", "award": award}
        for module, award, prices in PURCHASES for n, (times, price) in enumerate(prices.items())]
    yield "tables/dailyrefresh_config/selector.json", [
        {"id": module * 100 + extra, "module": module, "is_vip": extra * VIP_LEVELS_PER_FREE_USE, "num": uses + extra}
        for module, uses in ALLOWANCES.items() for extra in range(len(VIP_POINTS) // VIP_LEVELS_PER_FREE_USE + 1)]
