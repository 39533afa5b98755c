"""Checks that includes only go down the layers, that a feature group includes no other group's panels or operations,
and that third-party headers stay where they belong. Run with file names to check only those."""
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
LAYERS = ["engine", "shell", "data", "net", "protocol", "game", "ui", "tools", "app"]
INCLUDE = re.compile(r'\s*#\s*include\s*([<"])([^>"]+)')
OPEN_LIBRARIES = ("fmt/", "glm/", "tsl/")
# docs/architecture.md says what each holds. Every group may include common/ and lobby/.
GROUPS = ("lobby", "common", "login", "battle", "campaign", "character", "equipment", "bag", "pet", "shop", "science",
          "maze", "guild", "arena", "social", "activity")
SHARED_GROUPS = ("common", "lobby")
# A group's panels and its practice-server operations are its own. The rules in game/rules/ are read by every group.
GROUPED = ("ui/features", "server/features")
# The interface's parts below the features.
BELOW_FEATURES = ("ui/framework/", "ui/widgets/", "ui/modules/")


def is_allowed(file, quote, header):
    layer = file.parts[1] if file.parts[0] == "src" else "server"
    if quote == "<":
        is_standard = "." not in header and "/" not in header
        if is_standard or header.startswith(OPEN_LIBRARIES):
            return True
        # The engine, the server and the programs' entry points wrap libraries; the game only uses the wrappers.
        return layer in ("engine", "server", "app")
    target = header.split("/")[0]
    if layer == "server":
        return target in ("engine", "data", "server") or header.startswith("protocol/operation")
    if target == "server":
        return layer == "app"
    return target in LAYERS[: LAYERS.index(layer) + 1]


def group_of(name):
    """(tree, group) of a source or header path such as ui/features/maze/x.h; None outside a group's folder."""
    for tree in GROUPED:
        rest = name.removeprefix(tree + "/")
        if rest != name and "/" in rest:
            return tree, rest.split("/")[0]
    return None


def group_fault(file, header):
    """Why `file` may not include `header`, or None."""
    name = file.as_posix().removeprefix("src/")
    if name.startswith(BELOW_FEATURES) and header.startswith("ui/features/"):
        return "lies below the features"
    own, other = group_of(name), group_of(header)
    if not own or not other or own[0] != other[0] or own[1] == other[1] or other[1] in SHARED_GROUPS:
        return None
    return f"is of the {own[1]} group, which includes of the other groups only common/ and lobby/"


def folder_fault(file):
    """A folder of game/rules/, ui/features/ or server/features/ that is no group's, or None."""
    name = file.as_posix().removeprefix("src/")
    for tree in ("game/rules", *GROUPED):
        rest = name.removeprefix(tree + "/")
        if rest != name and "/" in rest and rest.split("/")[0] not in GROUPS:
            return f"{tree}/{rest.split('/')[0]}/ is not one of the groups"
    return None


def includes(path):
    """Yields (line number, quote, header)."""
    for number, line in enumerate(path.read_text().splitlines(), 1):
        if include := INCLUDE.match(line):
            yield number, *include.groups()


def library_carriers():
    """Maps each engine header that brings in a library's header, itself or through others, to that header."""
    carried = {}

    def carrier(header, seen):
        if header not in carried:
            carried[header] = None
            path = ROOT / "src" / header
            for _, quote, name in includes(path) if path.exists() else ():
                if quote == "<" and not is_allowed(Path("src/game/x.h"), quote, name):
                    carried[header] = name
                elif quote == '"' and name.startswith("engine/") and name not in seen:
                    carried[header] = carried[header] or carrier(name, seen | {header})
                if carried[header]:
                    break
        return carried[header]

    for path in ROOT.glob("src/engine/**/*.h"):
        carrier(str(path.relative_to(ROOT / "src")), frozenset())
    return {header: library for header, library in carried.items() if library}


def faults_in(paths):
    carriers = library_carriers()
    for path in paths:
        if path.suffix not in (".h", ".cpp", ".inc", ".def"):
            continue
        file = path.relative_to(ROOT)
        wraps_libraries = file.parts[0] == "server" or file.parts[1] in ("engine", "app")
        if why := folder_fault(file):
            yield f"{file}: {why}"
        for number, quote, header in includes(path):
            if not is_allowed(file, quote, header):
                yield f"{file}:{number}: may not include {header}"
            elif quote == '"' and header in carriers and not wraps_libraries:
                yield f"{file}:{number}: may not include {header}, which brings in {carriers[header]}"
            elif quote == '"' and (why := group_fault(file, header)):
                yield f"{file}:{number}: may not include {header}: it {why}"


def main():
    paths = [Path(name).resolve() for name in sys.argv[1:]]
    if faults := list(faults_in(paths or sorted([*ROOT.glob("src/**/*"), *ROOT.glob("server/**/*")]))):
        sys.exit("\n".join(faults))


if __name__ == "__main__":
    main()
