# The bag's systems that a player can open, one a line.
OPENED = {
    1,  # Bag
    32,  # Wings: the lock of a wings equipment slot, which opens with the wings panel
    48,  # Constellations
    51,  # Wings: the wings panel, behind the hero page's elf button
}
