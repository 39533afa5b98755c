"""The guild's shop: goods priced in the contribution that members earn, more of them as the guild grows, and one free
restocking a day."""
import gear

VOUCHER, CANDLE, SWEEP_TICKET, WISH_SLIP = 350098, 350097, 390001, 350099
MOVABLE_SLIDER = 3
SHOP_REFRESHES = 1010
# Item, count, guild level and price.
GOODS = [
    (VOUCHER, 1, 1, 30),
    (CANDLE, 1, 1, 40),
    (gear.WHETSTONE, 5, 1, 25),
    (SWEEP_TICKET, 2, 2, 50),
    (WISH_SLIP, 1, 2, 60),
    (gear.SUIT_ESSENCE, 1, 2, 80),
    (gear.STARSTONE, 1, 3, 120),
]


def generate():
    yield "tables/guild_shop_config/guild.json", [
        {"id": number, "item_id": item, "item_num": count, "guild_level": level, "condition": "", "cost": str(price),
         "batch": MOVABLE_SLIDER} for number, (item, count, level, price) in enumerate(GOODS, 1)]
    yield "tables/dailyrefresh_config/guild_shop.json", [
        {"id": SHOP_REFRESHES * 100, "module": SHOP_REFRESHES, "is_vip": 0, "num": 1}]
