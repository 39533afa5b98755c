# The social systems that a player can open, one a line.
OPENED = {
    4,  # Friends
    14,  # Mail
    39,  # Friend's Help
    41,  # Friends' Pets
    44,  # Chat
    45,  # Guild Chat
    47,  # Private Chat
    90,  # World Chat
}
