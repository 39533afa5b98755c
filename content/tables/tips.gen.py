"""The red-dot tree (docs/tips.md). An id below 1000 is a tip type; the others are the groups that panels show."""

GROUPS = {
    0: ("Top", [1004, 1011, 1016, 1028, 1053,
                # Shown on their own buttons, or only as arrows.
                5, 25, 29, 41, 42, 69, 93, 104, 105, 107, 129, 1055, 1059]),
    1004: ("Town", [1003, 1005, 1006, 1007, 1014, 1019, 1022, 1025, 1029, 1037, 1038, 1040, 1041, 1046, 1047, 1050,
                    1054]),
    1003: ("Mailbox", [1001, 1002]),
    1001: ("Mail", [1]),
    1002: ("Notices", [2]),
    1005: ("Events", [3, 46, 47, 48, 50, 58, 70, 71, 108]),
    1054: ("Welfare", [111, 113]),
    1055: ("Seven-day event", [112, 114]),
    1006: ("Sign-in", [4]),
    1007: ("Missions", [6, 7]),
    1014: ("Sky tower", [12, 115]),
    1019: ("Shop", [1018, 1020]),
    1018: ("Chests", [17]),
    1020: ("Gold", [18]),
    1022: ("Friends", [1021, 1023]),
    1021: ("Friend requests", [19]),
    1023: ("Gifts", [20]),
    1025: ("Rankings", [1024, 1056]),
    1024: ("My rank", [21]),
    1056: ("Admiration", [118, 119, 120]),
    1029: ("Guild", [1030, 23, 26, 27, 45, 49, 51, 52, 53, 54, 55, 56, 57, 59, 65, 66, 67, 87, 88, 130, 131, 133]),
    1030: ("Guild applications", [24]),
    1037: ("Maze", [35, 80, 81, 82, 103]),
    1038: ("Market", [38, 60]),
    1040: ("Arena", [1039, 68, 121]),
    1039: ("Arena rewards", [39]),
    1041: ("Story", [43, 44]),
    1046: ("Forge", [62, 63, 100]),
    1047: ("Science", [1048, 83, 95]),
    1048: ("Research", [84]),
    1050: ("Elite stages", [89, 96]),
    1011: ("Character", [1010, 1035, 1049, 1051, 1052, 1058, 1060, 33, 34, 91, 99, 117]),
    1010: ("Skills", [1008, 1009, 1013]),
    1008: ("Adventure skills", [8, 9]),
    1009: ("Arena skills", [10]),
    1013: ("Runes", [11, 61, 92]),
    1035: ("Equipment", [1034, 1036, 30, 37, 110]),
    1034: ("Better equipment", [28]),
    1036: ("Jewels", [31, 32]),
    1049: ("Elves", [85, 86, 97]),
    1051: ("Star formations", [40]),
    1052: ("Constellations", [90, 94, 106]),
    1058: ("Emblem", [122, 123]),
    1060: ("Stamps", [125, 126, 127, 128]),
    1059: ("Stamp temple", [124]),
    1016: ("Pets", [1015, 1017, 36]),
    1015: ("Pet storage", [13, 14, 16, 101, 102, 109]),
    1017: ("Treasure hunts", [15, 64, 116]),
    1028: ("Chat", [1027]),
    1027: ("Chat window", [1026]),
    1026: ("Private chat", [22]),
    1053: ("Bag", [98]),
}
# The sign-in types: their panels are not in this version, so their dots would lead to nothing. Their groups stay.
NOT_BUILT = {4, 5}


def generate():
    yield "tables/tips_config/tree.json", [
        {"id": id, "parent": parent, "description": GROUPS[id][0]} if id in GROUPS
        else {"id": id, "parent": parent, "tips_type": id}
        for parent, (_, children) in GROUPS.items() for id in children if id not in NOT_BUILT]
