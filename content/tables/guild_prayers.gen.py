"""The guild's prayer and pet donations: the kinds of prayer, the chests on the day's bar, the candle that buys a prayer
past the free ones, the pieces that members ask each other for, and the day's allowances of both."""
import gear

CANDLE = 350097
PRAY_PROGRESS = 216  # The guild's bar today, which the chests' tasks count.
PRAY_CHEST_TASK = 5
GUILD_PRAYER_JUMP, GUILD_SHOP_JUMP = 15, 34  # The guild shop sells candles too.
FREE_PRAYERS, CANDLE_PRAYERS, DONATIONS = 3, 2, 5
PRAYER_LIMIT, CANDLE_PRAYER_BUY, DONATION_LIMIT = 1009, 1209, 1056

# Cost, bar, activity, guild funds and contribution of each kind.
PRAYERS = [
    (1, (gear.GOLD, 5000), 5, 10, 20, 10),
    (2, (gear.DIAMOND, 20), 10, 25, 60, 30),
    (3, (gear.DIAMOND, 100), 25, 60, 200, 100),
]
# The bar's chests: threshold, name and reward.
CHESTS = [
    (20, "Wooden Chest", [(gear.GOLD, 10000)]),
    (50, "Bronze Chest", [(gear.GOLD, 20000), (CANDLE, 1)]),
    (80, "Silver Chest", [(gear.DIAMOND, 20), (gear.WHETSTONE, 10)]),
    (100, "Golden Chest", [(gear.DIAMOND, 50), (CANDLE, 2)]),
]
# The pets' shards, by their rarity: what each donation gives the donor, and the request's size.
SHARDS = {301: 2, 302: 3, 303: 2, 304: 4, 305: 3, 306: 5, 307: 4, 308: 3}
PER_MEMBER = 2


def chest(index, threshold, name, reward):
    return {"id": 5101 + index, "type": PRAY_CHEST_TASK, "name": name, "icon": "Pray_Chest_Ready", "level": 15,
            "task_desc": f"The guild's prayers reach {threshold} today.", "condition_type": PRAY_PROGRESS,
            "condition_num": threshold, "award": gear.pairs(*reward), "award_desc": "", "item_id": 0, "item_num": 0,
            "pre_task_id": 0, "pre_condition_task_id": 0, "point": 0}


def shard(pet, rare):
    return {"id": 500000 + pet, "rare": rare, "donate_limit": PER_MEMBER, "request_limit": 4 + 2 * rare,
            "award": gear.pairs((gear.GOLD, 1000 * rare)), "guild_activity": 5 * rare, "guild_money": 10 * rare,
            "contribution": 5 * rare}


def generate():
    yield "tables/guild_pray_config/guild.json", [
        {"id": id, "cost": gear.pairs(cost), "pray_prgress": bar, "activity": activity, "guild_money": funds,
         "contribution": contribution} for id, cost, bar, activity, funds, contribution in PRAYERS]
    yield "tables/task_config/guild_prayers.json", [chest(i, *row) for i, row in enumerate(CHESTS)]
    yield "tables/guild_donate_config/guild.json", [shard(pet, rare) for pet, rare in SHARDS.items()]
    yield "tables/item_config/guild_prayers.json", [
        gear.item(CANDLE, "Prayer Candle", "Icon_Item_350097", gear.OTHER, 3,
                  "Lets you pray once more for your guild when the day's free prayers are spent.",
                  ((GUILD_PRAYER_JUMP, 0), (GUILD_SHOP_JUMP, 0)))]
    yield "tables/dailyrefresh_config/guild_prayers.json", [
        {"id": module * 100, "module": module, "is_vip": 0, "num": num}
        for module, num in ((PRAYER_LIMIT, FREE_PRAYERS), (DONATION_LIMIT, DONATIONS))]
    yield "tables/dailycost_config/guild_prayers.json", [
        {"id": CANDLE_PRAYER_BUY * 100 + n, "module": CANDLE_PRAYER_BUY, "times": n, "is_vip": 0,
         "cost": gear.pairs((CANDLE, 1)), "award": "0"} for n in range(1, CANDLE_PRAYERS + 1)]
    yield "ui/icons/guild_prayers.xml", gear.icon_library({"Icon_Item_350097": "🕯️"})
