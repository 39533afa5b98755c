# The social systems that a player can open, one a line.
OPENED = {
    14,  # Mail
}
