# The guild's systems that a player can open, one a line.
OPENED = {
    8,  # Guilds
}
