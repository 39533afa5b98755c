# The lobby's systems that a player can open, one a line.
OPENED = {
    55,  # Town
}
