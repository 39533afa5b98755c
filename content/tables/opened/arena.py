# The arena's systems that a player can open, one a line.
OPENED = {
    9,  # Arena
    35,  # Arena Shop
    36,  # Ladder Rankings: the leaderboards
    93,  # Prestige Arena: the ranking arena
    98,  # Worship
}
