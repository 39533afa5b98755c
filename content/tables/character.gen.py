"""The emblem's ranks for every class: a path of grades and stars, each with its price, stats and daily commission."""
import gear

CAREERS = (1, 2, 3)
GOLD = 1
HEALTH, ATTACK, ARMOUR = 1, 7, 9
# By grade; each step adds to the stats, and a grade's last star brings a bonus of its own.
GRADES = ["Recruit", "Squire", "Knight", "Champion"]
STARS = 5


def steps():
    yield 0, 0
    for grade in range(1, len(GRADES)):
        for star in range(1, STARS + 1):
            yield grade, star


def rows(career):
    for number, (grade, star) in enumerate(steps()):
        name = GRADES[grade]
        bonus = gear.pairs((HEALTH, 100 * grade)) if star == STARS else ""
        yield {"id": career * 100 + number, "icon": f"Emblem_{name}", "name": name, "career": career, "grade": grade,
               "star": star, "cost": gear.pairs((GOLD, 400 * number)) if number else "",
               "daily_income": gear.pairs((GOLD, 150 * (grade + 1))),
               "attrib": gear.pairs((HEALTH, 60 * number), (ATTACK, 6 * number), (ARMOUR, 4 * number)) if number else "",
               "grade_attrib": bonus, "grade_attrib_display": bonus}


def generate():
    yield "tables/emblem_config/character.json", [row for career in CAREERS for row in rows(career)]
