# The common parts' systems that a player can open, one a line.
OPENED = {
    107,  # Gift Codes
}
