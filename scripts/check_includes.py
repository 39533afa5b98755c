"""Checks that includes only go down the layers, and that third-party headers stay where they belong."""
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
LAYERS = ["engine", "shell", "data", "net", "protocol", "game", "ui", "tools", "app"]
INCLUDE = re.compile(r'\s*#\s*include\s*([<"])([^>"]+)')
OPEN_LIBRARIES = ("fmt/", "glm/", "tsl/")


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


def main():
    faults = []
    carriers = library_carriers()
    for path in sorted([*ROOT.glob("src/**/*"), *ROOT.glob("server/**/*")]):
        if path.suffix not in (".h", ".cpp", ".inc", ".def"):
            continue
        file = path.relative_to(ROOT)
        wraps_libraries = file.parts[0] == "server" or file.parts[1] in ("engine", "app")
        for number, quote, header in includes(path):
            if not is_allowed(file, quote, header):
                faults.append(f"{file}:{number}: may not include {header}")
            elif quote == '"' and header in carriers and not wraps_libraries:
                faults.append(f"{file}:{number}: may not include {header}, which brings in {carriers[header]}")
    if faults:
        sys.exit("\n".join(faults))


if __name__ == "__main__":
    main()
