# The bag's systems that a player can open, one a line.
OPENED = {
    1,  # Bag
    32,  # Wings: the equipment slot that shows them
    48,  # Constellations
    51,  # Elves: the wings panel
}
