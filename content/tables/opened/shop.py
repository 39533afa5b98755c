# The shop's systems that a player can open, one a line.
OPENED = {
    5,  # Shop
    54,  # Treasure chests
    10,  # Market
    37,  # Exchange
}
