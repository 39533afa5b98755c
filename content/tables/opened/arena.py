# The arena's systems that a player can open, one a line.
OPENED = {
    9,  # Arena
}
