# The campaign's systems that a player can open, one a line.
OPENED = {
    56,  # Stage Select
    38,  # Quick Battle
    12,  # Sky Tower
    85,  # World Boss
    84,  # World Boss Sweeps
    92,  # Time-Rush Vaults
    50,  # Elite Stages
    42,  # Story
    96,  # Elite Speed-up: the speed button of elite fights
    97,  # Sky Tower Speed-up
    301,  # Chapter 1
    302,  # Chapter 2
}
