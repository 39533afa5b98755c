# The maze's systems that a player can open, one a line.
OPENED = {
    52,  # Maze
    87,  # Maze Sweep
}
