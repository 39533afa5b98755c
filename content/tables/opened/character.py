# The character's systems that a player can open, one a line.
OPENED = {
    2,  # Character
    15,  # Skills
    16,  # Runes
    17,  # Rune Book
    91,  # Potions
    401,  # Emblems
}
