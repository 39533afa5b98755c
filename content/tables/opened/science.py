# Personal science's systems that a player can open, one a line.
OPENED = {
    49,  # Science
    403,  # Stamps
    404,  # Stamp temple
}
