# The pets' systems that a player can open, one a line.
OPENED = {
    3,  # Pets
    24,  # Treasure hunts
    25,  # Pet awakening
    53,  # Pet wishes
    89,  # Pet rebirth
}
