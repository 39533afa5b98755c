# The pets' systems that a player can open, one a line.
OPENED = {
    3,  # Pets
    25,  # Pet awakening
    89,  # Pet rebirth
}
