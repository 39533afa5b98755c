# The character's systems that a player can open, one a line.
OPENED = {
    2,  # Character
    15,  # Skills
    16,  # Runes
    17,  # Rune Book
    33,  # Rebirth
    40,  # Professions
    91,  # Potions
    105,  # Get Stronger
    401,  # Emblems
}
