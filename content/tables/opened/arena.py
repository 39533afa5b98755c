# The arena's systems that a player can open, one a line.
OPENED = {
    9,  # Arena
    35,  # Arena Shop
    36,  # Rankings: the leaderboards
    93,  # Prestige Arena: the ranking arena
    98,  # Worship
    94,  # Arena Speed-up: the speed button of arena fights
    95,  # Prestige Arena Speed-up
}
