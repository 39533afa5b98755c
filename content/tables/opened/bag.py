# The bag's systems that a player can open, one a line.
OPENED = {
    1,  # Bag
}
