"""Guild training: three kinds, each run for its time with a partner of level 30 or none, three a day; the partner's
award multiplies their own stage's gold and experience, and finishing at once opens with training itself."""
import gear

LEVEL, REBORN = 113, 105
TRAINING_LEVEL = 30
QUICK_FINISH = 83
DAILY_TRAININGS, TRAININGS_A_DAY = 1011, 3
AWARD_GOLD, AWARD_EXPERIENCE = 3103, 3106
# Kind, minutes, diamonds, stage experience times, guild activity, funds, contribution, the partner's gold and experience.
KINDS = [
    (1, 60, 20, 2, 10, 10, 20, 2, 1),
    (2, 120, 50, 5, 25, 25, 50, 4, 2),
    (3, 240, 120, 12, 60, 60, 120, 8, 4),
]


def generate():
    yield "tables/guild_train_config/guild.json", [
        {"id": kind, "difficult": kind, "duration": minutes, "cost": f"{gear.DIAMOND},{diamonds}", "stage_loot": times,
         "loot": "", "friend_loot": gear.pairs((AWARD_GOLD, gold), (AWARD_EXPERIENCE, experience)),
         "guild_activity": activity, "guild_money": funds, "contribution": contribution}
        for kind, minutes, diamonds, times, activity, funds, contribution, gold, experience in KINDS]
    yield "tables/dailyrefresh_config/guild_training.json", [
        {"id": DAILY_TRAININGS * 100, "module": DAILY_TRAININGS, "is_vip": 0, "num": TRAININGS_A_DAY}]
    yield "tables/system_unlock_config/guild_training.json", [
        {"id": QUICK_FINISH, "description": "Quick Training", "condition": f"({LEVEL}>={TRAINING_LEVEL})|({REBORN}>=1)",
         "show_unlock": 0, "locked_text": f"Finishing a training at once opens at level {TRAINING_LEVEL}.",
         "unlocked_text": "Unlocked: Quick Training!"}]
