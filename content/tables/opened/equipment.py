# The equipment's systems that a player can open, one a line.
OPENED = {
    21,  # Slot Upgrades
    22,  # Jewels
    88,  # Slot Stars
    18,  # Formations
    23,  # Suits
    6,  # Forge
    19,  # Melt
    20,  # Smelter
}
