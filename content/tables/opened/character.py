# The character's systems that a player can open, one a line.
OPENED = {
    2,  # Character
    15,  # Skills
    401,  # Emblems
}
