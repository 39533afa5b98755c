# The social systems that a player can open, one a line.
OPENED = {
    4,  # Friends
    14,  # Mail
}
