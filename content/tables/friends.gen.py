"""Friendship's levels, reached by friendliness: the daily bonuses that a friend grants, and the level from which a friend
lends a pet."""
from buffs import SPECIAL, attack, buff, buff_files, stat

HOUR = 3600
SERVER = {"source": "SystemBuff", "display": SPECIAL}

BONUSES = [
    buff(1911, "Bond of Friendship", "🤝", HOUR, "Attack +5% for an hour.", attack(0.05), **SERVER),
    buff(1912, "Sworn Friends", "💛", HOUR, "Attack and health +10% for an hour.", attack(0.1), stat("Health", 0.1),
         **SERVER),
    buff(1914, "Kindred Spirits", "💖", HOUR, "Attack and health +15% for an hour.", attack(0.15), stat("Health", 0.15),
         **SERVER),
]

# The friendliness of each level, as the friend setting's relationship_point_lv1 to lv4; a level lends pets of rarity
# up to its pet_rare, or grants its buff. The pet level's locked text leaves its friendliness to the pet area's own line,
# which names it; numbers are written as the messages write them, without separators.
LEVELS = [
    (1, 1500, 1911, 0, "1500 friendliness: a daily bonus of attack +5%.", "Daily bonus: attack +5% for an hour."),
    (2, 3000, 1912, 0, "3000 friendliness: a daily bonus of attack and health +10%.",
     "Daily bonus: attack and health +10% for an hour."),
    (3, 6000, 0, 3, "A borrowed pet takes one of your pet slots and fights at your side.", "The friend lends you a pet."),
    (4, 10000, 1914, 0, "10000 friendliness: a daily bonus of attack and health +15%.",
     "Daily bonus: attack and health +15% for an hour."),
]


def generate():
    yield from buff_files("friends", BONUSES)
    yield "tables/friend_help_config/social.json", [
        {"id": level, "friend_relation": points, "buff_id": buff_id, "pet_rare": pet_rare, "desc_locked": locked,
         "desc_unlocked": unlocked} for level, points, buff_id, pet_rare, locked, unlocked in LEVELS]
