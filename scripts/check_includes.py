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


def main():
    faults = []
    for path in sorted([*ROOT.glob("src/**/*"), *ROOT.glob("server/**/*")]):
        if path.suffix not in (".h", ".cpp", ".inc", ".def"):
            continue
        file = path.relative_to(ROOT)
        for number, line in enumerate(path.read_text().splitlines(), 1):
            if (include := INCLUDE.match(line)) and not is_allowed(file, *include.groups()):
                faults.append(f"{file}:{number}: may not include {include[2]}")
    if faults:
        sys.exit("\n".join(faults))


if __name__ == "__main__":
    main()
