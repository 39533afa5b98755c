"""The day's activity-point chests, which the daily missions' points open, and the gifts of the first week."""
import gear

DAILY, TASK_POINT_COUNT, MISSIONS_PANEL = 1, 1113, 23
SIGN_IN_ONCE, CREATE_DAYS = 4, 2209
BISCUIT, SWEEP_TICKET, BEAR_SHARD, PHOENIX_SHARD, PHOENIX_EGG = 600001, 390001, 500302, 500306, 700003
# A gift for each day of a character's first week; the last is a whole pet, an egg that hatches from the bag, which
# its cell shows as the pet.
FIRST_WEEK = [(gear.DIAMOND, 100), (BEAR_SHARD, 20), (gear.GOLD, 20000), (gear.WHETSTONE, 50), (BISCUIT, 30),
              (gear.STARSTONE, 10), (PHOENIX_EGG, 1)]
# The points each asks for, and what it holds.
CHESTS = [
    (25, [(gear.GOLD, 5000)]),
    (50, [(gear.GOLD, 10000), (gear.WHETSTONE, 5)]),
    (75, [(gear.DIAMOND, 30), (gear.WHETSTONE, 10)]),
    (100, [(gear.DIAMOND, 60), (gear.STARSTONE, 2)]),
]


def chests():
    for n, (points, award) in enumerate(CHESTS, 1):
        yield {"id": 1500 + n, "type": DAILY, "icon": "Icon_Item_1", "name": f"{points} Activity Points",
               "task_desc": f"Gather {points} activity points today.", "condition_type": TASK_POINT_COUNT,
               "condition_num": points, "ui_layer": MISSIONS_PANEL, "ui_layer_arg": 0, "order": 1500 + n,
               "award": gear.pairs(*award), "award_desc": "", "item_id": 0, "item_num": 0, "pre_task_id": 0,
               "pre_condition_task_id": 0, "point": 0, "level": 1}


def first_week():
    for day, reward in enumerate(FIRST_WEEK, 1):
        yield {"id": 4000 + day, "type": SIGN_IN_ONCE, "icon": "Icon_Item_1", "name": f"Day {day} Gift",
               "task_desc": f"Play on {day} days.", "condition_type": CREATE_DAYS, "condition_num": day,
               "ui_layer": 0, "ui_layer_arg": 0, "order": 4000 + day, "award": gear.pairs(reward), "award_desc": "",
               "item_id": 0, "item_num": 0, "pre_task_id": 0, "pre_condition_task_id": 0, "point": 0, "level": 1}


# The seven-day festival of a realm's opening: its times count days from the opening (2000-01-01 is the opening day),
# so a day opens each morning from the realm's first, each with its tasks and a bargain to buy; its points fill a bar
# with four great prizes. It stays listed for a month, so that a late-comer still finds it.
FESTIVAL, FESTIVAL_CATALOG, FIRST_DAY_CATALOG = 2000, 2, 11
FROM_OPENING = 1
FESTIVAL_START, FESTIVAL_END = "2000-01-01 05:00:00", "2000-01-31 05:00:00"
POINTS, LEVEL, STAGES, POWER = 480, 113, 107, 106
NORMAL_CONDITION, PURCHASE_TAB = 105, 12
PRIZES = [(20, [(gear.GOLD, 20000)]), (40, [(gear.WHETSTONE, 30)]), (60, [(gear.DIAMOND, 200)]),
          (80, [(PHOENIX_SHARD, 30), (gear.DIAMOND, 300)])]
# Each day's tasks, as (text, condition, target), and its bargain: (what it gives, its price in diamonds).
DAYS = [
    ([("Reach level 2", LEVEL, 2), ("Reach level 4", LEVEL, 4)], [(gear.WHETSTONE, 20)], 30),
    ([("Reach stage 3", STAGES, 3), ("Reach level 6", LEVEL, 6)], [(BISCUIT, 20)], 40),
    ([("Reach 1500 power", POWER, 1500), ("Reach stage 6", STAGES, 6)], [(gear.STARSTONE, 5)], 50),
    ([("Reach level 10", LEVEL, 10), ("Reach stage 10", STAGES, 10)], [(BEAR_SHARD, 10)], 60),
    ([("Reach 3000 power", POWER, 3000), ("Reach level 14", LEVEL, 14)], [(SWEEP_TICKET, 10)], 60),
    ([("Reach stage 20", STAGES, 20), ("Reach level 18", LEVEL, 18)], [(gear.WHETSTONE, 60)], 80),
    ([("Reach 10000 power", POWER, 10000), ("Reach level 22", LEVEL, 22)], [(PHOENIX_SHARD, 10)], 100),
]


def festival():
    yield {"id": FESTIVAL, "catalog": FESTIVAL_CATALOG, "parent": FESTIVAL, "name": "Seven-Day Carnival",
           "description": "A week of tasks and bargains, with great prizes for its points.", "picurl": "Icon_Festival,Festival_Banner",
           "use_count_down": 0, "count_down": 0, "use_server_global_time": FROM_OPENING, "task_filter": 0,
           "type_enum": 0, "starttime": FESTIVAL_START, "expiretime": FESTIVAL_END, "visible_start_time": FESTIVAL_START,
           "visible_end_time": FESTIVAL_END, "hide_with_quest": 0, "show_with_quest": 0}
    for day in range(1, 8):
        start = f"2000-01-{day:02} 05:00:00"
        for tab, (name, kind) in enumerate([("Tasks", 0), ("Bargain", PURCHASE_TAB)]):
            yield {"id": FESTIVAL + 10 * day + tab, "catalog": FIRST_DAY_CATALOG - 1 + day, "parent": FESTIVAL,
                   "name": name, "description": f"Day {day}: {name.lower()}.", "picurl": "", "use_count_down": 0,
                   "count_down": 0, "use_server_global_time": FROM_OPENING, "task_filter": 0, "type_enum": kind,
                   "starttime": start, "expiretime": FESTIVAL_END, "visible_start_time": start,
                   "visible_end_time": FESTIVAL_END, "hide_with_quest": 0, "show_with_quest": 0}


def counted(text):
    """A goal's text, which its cell follows with the count so far, "(3/5)": a space keeps the two apart."""
    return text + " "


def quest(id, activity, text, award, condition="", progress=0, cost=""):
    return {"id": id, "activity_id": activity, "quest_type": NORMAL_CONDITION, "cost": cost, "iap_product": 0,
            "condition": condition, "activity_progress": progress, "weight": 0, "award": gear.pairs(*award),
            "description": text, "button_text": "", "limit": 1, "is_daily": 0, "ui_layer": 0, "ui_layer_arg": 0}


def festival_quests():
    for n, (points, award) in enumerate(PRIZES, 1):
        yield quest(FESTIVAL * 10 + n, FESTIVAL, f"{points} festival points", award, progress=points)
    for day, (tasks, bargain, price) in enumerate(DAYS, 1):
        tab = FESTIVAL + 10 * day
        for n, (text, condition, target) in enumerate(tasks, 1):
            yield quest(tab * 10 + n, tab, counted(text), [(POINTS, 10), (gear.GOLD, 1000 * day)],
                        f"({condition}>={target})")
        yield quest((tab + 1) * 10 + 1, tab + 1, "Half price today", bargain + [(POINTS, 10)],
                    cost=gear.pairs((gear.DIAMOND, price)))


RISING_STARS = 1103
# The shortcuts beside the battle: the first purchase's bonus, claimed once a pack is bought, and two gifts that come
# after a while of play, the second timed from the first's collection.
SHORTCUT, VIP_POINTS, NEWBIE_INTERVAL = 9, 119, 2012
FIRST_PURCHASE_JUMP, NEWBIE_JUMP, ACTIVITY_JUMP = 32, 26, 25
SHORTCUTS = [
    (9001, "First Purchase", "FirstPurchase", VIP_POINTS, 1, FIRST_PURCHASE_JUMP, 0,
     [(PHOENIX_SHARD, 20), (gear.WHETSTONE, 50), (gear.GOLD, 50000)]),
    (9011, "Supplies", "Supplies", NEWBIE_INTERVAL, 120, NEWBIE_JUMP, 0, [(gear.GOLD, 5000), (BISCUIT, 5)]),
    (9012, "More Supplies", "MoreSupplies", NEWBIE_INTERVAL, 600, NEWBIE_JUMP, 9011,
     [(gear.DIAMOND, 30), (gear.STARSTONE, 3)]),
    # Shown while its activity runs; its goal is out of reach, so that a tap always leads there.
    (9021, "Rising Stars", "RisingStars", VIP_POINTS, 1000000, ACTIVITY_JUMP, 0, [(gear.GOLD, 1)]),
]


def shortcuts():
    for order, (id, name, icon, condition, target, jump, after, award) in enumerate(SHORTCUTS, 1):
        yield {"id": id, "type": SHORTCUT, "icon": f"LeftTask_{icon}", "name": name, "task_desc": name,
               "condition_type": condition, "condition_num": target, "ui_layer": jump,
               "ui_layer_arg": RISING_STARS if jump == ACTIVITY_JUMP else 0,
               "order": order, "award": gear.pairs(*award), "award_desc": "", "item_id": 0, "item_num": 0,
               "pre_task_id": 0, "pre_condition_task_id": after, "point": 0, "level": 1}


# The activities and the offers of the town's menu; a catalog's tabs come newest first.
EVENTS_CATALOG, OFFERS_CATALOG = 1, 3
PICTURE, PAGE, PICTURE_BUTTON, CLAIMS, QUEST_LIST, EXCHANGES, LUCKY_CAT, LOTTERY = 0, 1, 2, 9, 10, 11, 7, 15
LUCKY_CAT_TASK, SPIN = 14, 113
EVENING, EVENING_TASK, IS_EVENING = 8, 16, 2208
EXCHANGE, TIME_LIMITED = 106, 109
# An event's claims of this kind light its tab's red dot, the event's filter naming the same kind; the kind has no
# name of its own, so they are judged by their condition and progress alone.
DOTTED_CLAIM = 114
# The offers' tabs light only for the kinds counted in money, in diamonds or in days. The day's gift is of the kind
# counted in days, with no goal of days: it asks nothing, so its cell offers the claim and its tab is lit while it
# waits, as the guide's page tells.
DOTTED_OFFER = 103
EVENTS_START, EVENTS_END = "2024-01-01 05:00:00", "2030-01-01 05:00:00"
WINDOW = "From %start_time% to %end_time%"
WEEK_MINUTES = 7 * 24 * 60
# (id, tagline, catalog, name, mode, start, picture, description, extra fields)
EVENTS = [
    (1101, "A new land, a new season", EVENTS_CATALOG, "Welcome", PICTURE, "2024-01-04 05:00:00",
     "Activity_Welcome", "Welcome to the kingdom! New events open here all year round.",
     {"duration_desc": WINDOW, "url": "Activity_Poster_Welcome"}),
    (1102, "Daily missions, spring prizes", EVENTS_CATALOG, "Spring Trials", PICTURE_BUTTON, "2024-01-03 05:00:00",
     "Activity_Spring", "Finish your daily missions for activity points: each chest they open holds a spring prize.",
     {"func_button_name": "Missions", "ui_panel": 23, "ui_panel_arg": 0, "url": "Activity_Poster_Spring"}),
    (1103, "For your first seven days", EVENTS_CATALOG, "Rising Stars", QUEST_LIST, "2024-01-02 05:00:00",
     "Activity_Tournament", "Grow in your first week and collect a prize at every step.",
     {"use_count_down": 1, "count_down": WEEK_MINUTES, "func_button_name": "Missions", "ui_panel": 23,
      "ui_panel_arg": 0, "task_filter": DOTTED_CLAIM}),
    (1104, "While the merchant stays", EVENTS_CATALOG, "Whetstone Trade", EXCHANGES, "2024-01-01 05:00:00",
     "Activity_Trade", "Trade whetstones and gold for rarer goods.",
     {"source_item": f"({gear.WHETSTONE},{gear.GOLD})"}),
    # The lucky cat's red dot knows it by its id.
    (1024, "Feed the cat, win diamonds", EVENTS_CATALOG, "Lucky Cat", LUCKY_CAT, "2023-12-31 05:00:00",
     "Activity_LuckyCat", "Pay the lucky cat a few diamonds and it pays you back more. Each draw costs more than the last.",
     {"task_filter": LUCKY_CAT_TASK}),
    (1106, "Spend diamonds, spin the wheel", EVENTS_CATALOG, "Lucky Wheel", LOTTERY, "2023-12-30 05:00:00",
     "Activity_Wheel", "Every diamond spent in the events is a lucky point.",
     {"duration_desc": WINDOW, "func_button_name": "Lucky Cat", "ui_panel": 25, "ui_panel_arg": 1025,
      "task_filter": SPIN}),
    # The battle screen offers the evening's reward by this id.
    (1026, "Every evening from 19:00 to 22:00", EVENTS_CATALOG, "Evening Feast", EVENING, "2023-12-29 05:00:00",
     "Activity_Evening", "The tavern lays a table for every adventurer each evening.", {"task_filter": EVENING_TASK}),
    (3101, "Come back every day", OFFERS_CATALOG, "Daily Gift", CLAIMS, "2024-01-02 05:00:00", "Activity_Welcome",
     "A gift for every day you play.", {"duration_desc": WINDOW, "task_filter": DOTTED_OFFER}),
    (3102, "Read me first", OFFERS_CATALOG, "Event Guide", PAGE, "2024-01-01 05:00:00", "Activity_Guide",
     "How the events work.", {"url": "ui/activity/events_guide.html"}),
    # What is bought has a tab of its own, apart from what is given.
    (3103, "A new bargain every morning", OFFERS_CATALOG, "Daily Bargain", CLAIMS, "2023-12-31 05:00:00",
     "Activity_Bargain", "Something useful at a fair price, once a day.", {"duration_desc": WINDOW}),
]


def events():
    for id, tagline, catalog, name, mode, start, picture, description, extra in EVENTS:
        row = {"id": id, "catalog": catalog, "parent": 0, "name": name, "description": description,
               "sub_title": tagline, "picurl": picture, "url": picture, "use_count_down": 0, "count_down": 0,
               "use_server_global_time": 0, "task_filter": 0, "type_enum": mode, "ui_panel": 0,
               "ui_panel_arg": -1, "func_button_name": "", "func_button_condition": "", "duration_desc": "",
               "source_item": "", "starttime": start, "expiretime": EVENTS_END, "visible_start_time": start,
               "visible_end_time": EVENTS_END, "hide_with_quest": 0, "show_with_quest": 0}
        row.update(extra)
        yield row


def event_quests():
    for n, level in enumerate([5, 10, 20], 1):
        yield dict(quest(11030 + n, 1103, counted(f"Reach level {level}"), [(gear.DIAMOND, 20 * n), (gear.GOLD, 10000 * n)],
                         f"({LEVEL}>={level})"), quest_type=DOTTED_CLAIM)
    for n, (cost, award, limit) in enumerate([([(gear.WHETSTONE, 10)], [(BISCUIT, 5)], 5),
                                              ([(gear.WHETSTONE, 20), (gear.GOLD, 5000)], [(gear.STARSTONE, 2)], 3)],
                                             1):
        # The button says what it does: a trade takes the goods on the left, it claims no prize.
        yield dict(quest(11040 + n, 1104, "Trade", award, cost=gear.pairs(*cost)), quest_type=EXCHANGE, limit=limit,
                   button_text="Trade")
    yield dict(quest(11061, 1106, "Spin the wheel", [(WHEEL_CHEST, 1)], progress=WHEEL_SPIN), quest_type=SPIN,
               limit=99)
    yield dict(quest(31011, 3101, "Today's gift", [(gear.GOLD, 3000), (gear.DIAMOND, 5)]), quest_type=DOTTED_OFFER,
               is_daily=1)
    # A bargain bought with diamonds, once a day.
    yield dict(quest(31031, 3103, "Today's bargain: whetstones and a chisel", [(gear.WHETSTONE, 30), (gear.SOCKET_CHISEL, 1)],
                     cost=gear.pairs((gear.DIAMOND, 30))), quest_type=TIME_LIMITED, is_daily=1, button_text="Buy")
    yield dict(quest(FLASH_SALE * 10 + 1, FLASH_SALE, "A full bar: 50 diamonds and a chisel.",
                     [(gear.DIAMOND, 50), (gear.SOCKET_CHISEL, 1)], f"({FLASH_SALE_PROGRESS}>=100)"), is_daily=1)


# The flash sale: six goods at a fixed discount each morning while it runs; every one sold out fills a quarter of the
# day's bar, and a full bar pays its reward once a day.
FLASH_SALE, FLASH_SALE_CATALOG, FLASH_SALE_MARKET, FLASH_SALE_PROGRESS = 5001, 5, 4, 1076
# (what it gives, its price in diamonds, its discount)
FLASH_SALE_GOODS = [
    ((gear.WHETSTONE, 20), 30, "0.5"), ((gear.STARSTONE, 3), 40, "0.5"), ((BISCUIT, 20), 15, "0.5"),
    ((SWEEP_TICKET, 10), 25, "0.5"), ((gear.SOCKET_CHISEL, 2), 45, "0.3"), ((BEAR_SHARD, 10), 60, "0.3"),
]


def flash_sale():
    yield {"id": FLASH_SALE, "catalog": FLASH_SALE_CATALOG, "parent": 0, "name": "Flash Sale",
           "description": "Bargains for today only: sell out enough of them for an extra reward.", "sub_title": "",
           "picurl": "Activity_Banner", "url": "", "use_count_down": 0, "count_down": 0, "use_server_global_time": 0,
           "task_filter": 0, "type_enum": 0, "ui_panel": 0, "ui_panel_arg": -1, "func_button_name": "",
           "func_button_condition": "", "duration_desc": "", "source_item": "", "starttime": EVENTS_START,
           "expiretime": EVENTS_END, "visible_start_time": EVENTS_START, "visible_end_time": EVENTS_END,
           "hide_with_quest": 0, "show_with_quest": 0}


def flash_sale_goods():
    for n, ((item, num), price, discount) in enumerate(FLASH_SALE_GOODS, 1):
        yield {"id": 4000 + n, "market_type": FLASH_SALE_MARKET, "item_id": item, "num": num, "type": 1,
               "battle_power_min": 0, "battle_power_max": 0, "weight": 1, "discount_roll": discount,
               "price_type_roll": "", "gold": 0, "diamond": price, "friend_money": 0}


# The lucky cat's draws, each unlocked by the one before: (price, diamonds back).
LUCKY_CAT_DRAWS = [(20, 30), (40, 70), (80, 140), (160, 300)]


def lucky_cat():
    previous = 0
    for n, (price, back) in enumerate(LUCKY_CAT_DRAWS, 1):
        yield {"id": 14000 + n, "type": LUCKY_CAT_TASK, "icon": "Activity_LuckyCat", "name": f"Lucky Cat Draw {n}",
               "task_desc": f"Pay {price} diamonds for {back}.", "condition_type": gear.DIAMOND,
               "condition_num": price, "ui_layer": 0, "ui_layer_arg": 0, "order": 14000 + n,
               "award": gear.pairs((gear.DIAMOND, back)), "award_desc": "", "item_id": 0, "item_num": 0,
               "pre_task_id": 0, "pre_condition_task_id": previous, "point": 0, "level": 1}
        previous = 14000 + n


def evening():
    # The page shows no award of its own, so its words name the whole of it.
    gold, diamonds = 8000, 10
    yield {"id": 16001, "type": EVENING_TASK, "icon": "Activity_Evening", "name": "Evening Feast",
           "task_desc": f"Drop by the tavern between 19:00 and 22:00 for a hearty meal: {gold} gold and {diamonds} "
                        "diamonds.",
           "condition_type": IS_EVENING, "condition_num": 1, "ui_layer": 0, "ui_layer_arg": 0, "order": 16001,
           "award": gear.pairs((gear.GOLD, gold), (gear.DIAMOND, diamonds)), "award_desc": "", "item_id": 0,
           "item_num": 0,
           "pre_task_id": 0, "pre_condition_task_id": 0, "point": 0, "level": 1}


# The lucky wheel: lucky points buy a spin, which lands on one of the chest's prizes.
WHEEL_CHEST, WHEEL_SPIN, CHEST = 700010, 50, 9
WHEEL_PRIZES = [(gear.DIAMOND, 50), (gear.GOLD, 20000), (gear.WHETSTONE, 20), (gear.STARSTONE, 3), (BISCUIT, 10),
                (SWEEP_TICKET, 5), (gear.SOCKET_CHISEL, 1), (PHOENIX_SHARD, 10)]


def generate():
    yield "tables/task_config/activity.json", list(chests()) + list(first_week()) + list(shortcuts()) + list(lucky_cat()) + list(evening())
    yield "tables/item_config/activity.json", [
        gear.item(WHEEL_CHEST, "Lucky Wheel Prize", "Activity_Wheel", CHEST, 4, "One of the lucky wheel's prizes.")]
    yield "tables/chest_config/activity.json", [
        {"id": WHEEL_CHEST, "loot": ",".join(f"({id}*{num}@1)" for id, num in WHEEL_PRIZES), "special": 0}]
    yield "tables/activity_config/activity.json", list(festival()) + list(events()) + list(flash_sale())
    yield "tables/market_config/activity.json", list(flash_sale_goods())
    yield "tables/activity_quest_config/activity.json", list(festival_quests()) + list(event_quests())
