# The activity group's systems that a player can open, one a line.
OPENED = {
    7,  # Missions
    402,  # Adventurer Quests
    104,  # Adventurer Quest Speed-up
}
