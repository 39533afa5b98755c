"""The recharge shop's goods."""
import gear
import gold_exchanges

GOODS, VIP_GIFT = 1, 2
FRIEND_HEARTS = 5
VIP_LEVELS = 10
BISCUIT, HONEYCOMB, SWEEP_TICKET = 600001, 600002, 390001

# Id, what it gives, its price, its discount, its daily limit and its condition.
RECHARGE_GOODS = [
    (101, (gear.WHETSTONE, 5), (gear.DIAMOND, 20), 1, 0, ""),
    (102, (gear.STARSTONE, 1), (gear.DIAMOND, 50), 0.8, 5, ""),
    (103, (SWEEP_TICKET, 5), (gear.DIAMOND, 30), 1, 10, ""),
    (104, (BISCUIT, 10), (FRIEND_HEARTS, 40), 1, 0, ""),
    (105, (gear.SOCKET_CHISEL, 1), (gear.DIAMOND, 60), 0.5, 3, "(vip>=1)"),
    (106, (HONEYCOMB, 2), (gear.GOLD, 5000), 1, 20, ""),
]


def goods():
    for id, item, cost, discount, limit, condition in RECHARGE_GOODS:
        yield {"id": id, "type": GOODS, "item": gear.pairs(item), "cost": gear.pairs(cost), "discount": discount,
               "daily_limit": limit, "condition": condition}
    # Each VIP level's privilege gift, bought once at half price by those who have reached it.
    for level in range(1, VIP_LEVELS + 1):
        yield {"id": 2000 + level, "type": VIP_GIFT,
               "item": gear.pairs((gear.WHETSTONE, 10 * level), (gear.STARSTONE, level), (SWEEP_TICKET, 5 * level)),
               "cost": gear.pairs((gear.DIAMOND, 100 * level)), "discount": 0.5, "daily_limit": 0,
               "condition": f"(vip>={level})"}


# The day's prices, up to each purchase of the day (-1: any further), as a currency and an amount.
PRICES = [
    (1235, gear.DIAMOND, {2: 10, 5: 20, 10: 40, gold_exchanges.WITHOUT_VIP: 80}),  # Gold exchanges
    (1231, FRIEND_HEARTS, {-1: 10}),  # Friendship chest, one draw
    (1232, FRIEND_HEARTS, {3: 90}),  # Friendship chest, ten draws
    (1233, gear.DIAMOND, {3: 28, -1: 38}),  # Diamond chest, one draw
    (1217, gear.GOLD, {2: 1000, 5: 2000, 10: 4000}),  # Market refreshes
]
# Further purchases of the day from each VIP level on, after the prices above: the Gold tab counts the exchanges
# left from the list's end, which the server holds to 20 without VIP.
VIP_PRICES = [(1235, vip, gear.DIAMOND, {times: 80}) for vip, times in gold_exchanges.ladder(VIP_LEVELS).items()]
# Free uses a day, without VIP: gold exchanges, diamond draws and half-price ten draws.
ALLOWANCES = {1035: 2, 1033: 1, 1068: 1}
VIP_BONUS_EVERY = 3

# The chests' draws, by their ids in the shop's settings: one item of a group each.
FRIEND_DRAW = [(gear.WHETSTONE, "1~3", 5), (BISCUIT, "2~4", 5), (SWEEP_TICKET, "1~2", 3), (HONEYCOMB, "1", 1)]
DIAMOND_DRAW = [(gear.WHETSTONE, "4~8", 4), (gear.STARSTONE, "1~2", 3), (gear.SOCKET_CHISEL, "1", 2), (HONEYCOMB, "2~3", 3),
                (SWEEP_TICKET, "3~5", 3)]
SPECIAL_DRAW = [(gear.STARSTONE, "3~5", 1)]
CHESTS = {900001: (FRIEND_DRAW, 1), 900002: (FRIEND_DRAW, 10), 900003: (DIAMOND_DRAW, 1), 900004: (DIAMOND_DRAW, 10),
          910043: ([(gear.STARSTONE, "2", 1)], 1), 910044: (SPECIAL_DRAW, 1), 900010: (DIAMOND_DRAW, 3)}

MARKET = 1
ROLLED, KEPT = 1, 2
# The market's goods: what one gives, how often it comes, and its full price in gold, diamonds and hearts; the
# discount and the currency are rolled as "value:weight" choices.
MARKET_GOODS = [
    (1, (gear.WHETSTONE, 10), 8, (3000, 30, 60)),
    (2, (gear.STARSTONE, 2), 4, (8000, 80, 150)),
    (3, (gear.SOCKET_CHISEL, 1), 3, (6000, 60, 120)),
    (4, (SWEEP_TICKET, 5), 6, (4000, 40, 80)),
    (5, (BISCUIT, 10), 6, (2000, 20, 40)),
    (6, (HONEYCOMB, 3), 5, (5000, 50, 100)),
    (7, (gear.RUNIC_THREAD, 5), 4, (5000, 50, 100)),
    (8, (gear.SUIT_ESSENCE, 2), 2, (10000, 100, 200)),
]

# Kept through every refresh, each offered to its own profession alone, in the currency it names.
KEPT_GOODS = [(100 + 10 * number + career, (gear.piece_id(career, *piece), 1), prices, currency)
              for number, (piece, prices, currency) in enumerate(gear.MARKET_PIECES) for career in gear.CAREERS]


# The wings, for invitation points.
COSTUMES = [(1, 800101, 100), (2, 800102, 300), (3, 800103, 600)]


def market_good(id, kind, item, num, weight, prices, discounts, currencies):
    gold, diamond, hearts = prices
    return {"id": id, "market_type": MARKET, "item_id": item, "num": num, "type": kind, "battle_power_min": 0,
            "battle_power_max": 0, "weight": weight, "discount_roll": discounts, "price_type_roll": currencies,
            "gold": gold, "diamond": diamond, "friend_money": hearts}


def market_goods():
    for id, (item, num), weight, prices in MARKET_GOODS:
        yield market_good(id, ROLLED, item, num, weight, prices, "1:6,0.8:3,0.5:1",
                          f"{gear.GOLD}:6,{gear.DIAMOND}:2,{FRIEND_HEARTS}:2")
    # A kept good takes the first of its choices.
    for id, (item, num), prices, currency in KEPT_GOODS:
        yield market_good(id, KEPT, item, num, 0, prices, "1:1", f"{currency}:1")


def loot(draw, draws):
    return ",".join(f"({id}*{amount}@{group}#{weight})" for group in range(1, draws + 1) for id, amount, weight in draw)


def prices():
    for module, currency, steps in PRICES:
        for n, (times, price) in enumerate(steps.items()):
            yield {"id": module * 100 + n, "module": module, "times": times, "cost": f"{currency}*{price}"}
    # Their ids follow the module's others, which come first in its list, a higher level's after a lower's.
    taken = {module: len(steps) for module, _, steps in PRICES}
    for module, vip, currency, steps in VIP_PRICES:
        for times, price in steps.items():
            yield {"id": module * 100 + taken[module], "module": module, "times": times, "cost": f"{currency}*{price}",
                   "is_vip": vip}
            taken[module] += 1


def allowances():
    for module, uses in ALLOWANCES.items():
        for extra in range(4):
            yield {"id": module * 100 + extra, "module": module, "is_vip": extra * VIP_BONUS_EVERY, "num": uses + extra}


def generate():
    yield "tables/shop_config/shop.json", list(goods())
    yield "tables/dailycost_config/shop.json", list(prices())
    yield "tables/dailyrefresh_config/shop.json", list(allowances())
    yield "tables/market_config/market.json", list(market_goods())
    yield "tables/spread_shop_config/shop.json", [{"id": id, "itemid": item, "price": price}
                                                  for id, item, price in COSTUMES]
    yield "tables/chest_config/shop.json", [{"id": id, "loot": loot(draw, draws)} for id, (draw, draws) in CHESTS.items()]
