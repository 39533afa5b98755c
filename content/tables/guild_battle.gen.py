"""The guild battle: its twelve temples and what each one's places earn, the mails that bring those rewards when a
round ends, the members' battle merit, the day's paid refreshes of opponents and the daily tasks of wins."""
import gear

MERIT = 225
SWEEP_TICKET = 390001
# Name and glyph, in the order of the temples' ids.
TEMPLES = [
    ("Temple of the Ram", "♈"), ("Temple of the Bull", "♉"), ("Temple of the Twins", "♊"),
    ("Temple of the Crab", "♋"), ("Temple of the Lion", "♌"), ("Temple of the Maiden", "♍"),
    ("Temple of the Scales", "♎"), ("Temple of the Scorpion", "♏"), ("Temple of the Archer", "♐"),
    ("Temple of the Goat", "♑"), ("Temple of the Water-Bearer", "♒"), ("Temple of the Fish", "♓"),
]
# Each temple's headline reward heads its first place's list, one of these in turn, with its count by place.
HEADLINES = [(gear.STARSTONE, (3, 2, 1)), (gear.SUIT_ESSENCE, (3, 2, 1)), (SWEEP_TICKET, (10, 6, 4)),
             (gear.WHETSTONE, (30, 20, 10))]
# By place: diamonds, prestige and gold; the lucky guild's (the fourth place) take no headline.
PLACES = [(200, 300, 9000), (120, 200, 6000), (80, 120, 4000)]
LUCKY = [(9, 80), (gear.GOLD, 2000)]
# Today's purchases of refreshes once the free ones are used: up to each count, that price in diamonds.
PAID_REFRESHES, PAID_REFRESH_PRICES = 1278, {2: 10, 5: 20, 10: 40}
# The daily tasks: today's wins (1079) and their awards.
DAILY_TASK, WINS_TODAY, BATTLE_LEVEL = 24, 1079, 30
# Their way to the temples: the guild battle's jump, with no temple.
TO_THE_TEMPLES = 30
TASKS = [(1, (gear.GOLD, 20000)), (3, (gear.DIAMOND, 30)), (5, (9, 100))]
# The round's mails, whose attachments the server gives: "%stagename%" is the temple, "%num%" the place.
MAILS = [
    (7101, "A temple's treasure", "Your guild took place %num% at the %stagename% in the guild battle. "
     "Here is your share of the temple's treasure."),
    (7102, "Fortune at the temple", "Fortune smiled on your guild at the %stagename%: of the guilds after the first "
     "three, yours was drawn for the lucky award."),
    (7103, "For your part in the battle", "You fought well for your guild in the guild battle. "
     "Here is the reward for taking part."),
]


def temple(id, name, glyph):
    headline, counts = HEADLINES[(id - 1) % len(HEADLINES)]
    places = [gear.pairs((headline, count), (gear.DIAMOND, diamonds), (9, prestige), (gear.GOLD, gold))
              for count, (diamonds, prestige, gold) in zip(counts, PLACES)]
    return {"id": id, "icon": f"Icon_Temple_{id}", "rare": 1 + (id - 1) % 4, "name": name,
            "rank_award_1": places[0], "rank_award_2": places[1], "rank_award_3": places[2],
            "rank_award_lucky": gear.pairs(*LUCKY), "place_award_rate": 1}


def task(number, wins, award):
    item, count = award
    return {"id": DAILY_TASK * 1000 + number, "type": DAILY_TASK, "name": f"Guild Battle Wins {wins}",
            "icon": f"Icon_Item_{MERIT}", "level": BATTLE_LEVEL,
            "task_desc": f"Win {wins} guild-battle fight{'s' if wins > 1 else ''} today.", "condition_type": WINS_TODAY,
            "condition_num": wins, "ui_layer": TO_THE_TEMPLES, "ui_layer_arg": 0, "award_desc": "", "item_id": item, "item_num": count, "pre_condition_task_id": 0}


def generate():
    yield "tables/guild_battle_reward_config/temples.json", [
        temple(id, name, glyph) for id, (name, glyph) in enumerate(TEMPLES, 1)]
    yield "tables/item_config/guild_battle.json", [
        gear.item(MERIT, "Battle Merit", f"Icon_Item_{MERIT}", gear.COUNTER, 4,
                  "Won in the guild battle. Ranks you among its fighters.")]
    glyphs = {f"Icon_Temple_{id}": glyph for id, (_, glyph) in enumerate(TEMPLES, 1)}
    # A rosette for merit won, not a nation's flags.
    glyphs[f"Icon_Item_{MERIT}"] = "🏵️"
    yield "ui/icons/guild_battle.xml", gear.icon_library(glyphs)
    yield "tables/dailycost_config/guild_battle.json", [
        {"id": PAID_REFRESHES * 100 + n, "module": PAID_REFRESHES, "times": times, "cost": f"{gear.DIAMOND}*{price}",
         "award": "0"} for n, (times, price) in enumerate(PAID_REFRESH_PRICES.items())]
    yield "tables/task_config/guild_battle.json", [task(n, wins, award) for n, (wins, award) in enumerate(TASKS, 1)]
    yield "tables/mail_config/guild_battle.json", [
        {"id": id, "title": title, "content": content, "attachment": "", "condition": "", "description": title,
         "type": 0} for id, title, content in MAILS]
