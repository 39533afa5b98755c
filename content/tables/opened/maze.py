# The maze's systems that a player can open, one a line.
OPENED = {
    13,  # Plunder
    52,  # Maze
    86,  # Maze Defence
    87,  # Maze Sweep
}
