# The guild's systems that a player can open, one a line.
OPENED = {
    8,  # Guilds
    27,  # Guild prayer
    28,  # Guild raids
    29,  # Guild research
    30,  # Guild pet donations
    31,  # Guild training
    43,  # Guild battle
    108,  # Guild Battle Speed-up
}
