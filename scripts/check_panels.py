"""Checks that every enumerator of a panel's slot or event enum carries its number.

Templates and handlers meet on these numbers, so one left to counting shifts every one after it when a line moves.
"""
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
PANELS = ("src/ui/features",)
ENUM = re.compile(r"\benum\s+(?:class\s+)?(\w*(?:Slot|Event)\w*)\s*(?::\s*[\w:]+\s*)?\{([^}]*)\}", re.S)
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)


def faults_in(paths):
    for path in paths:
        text = path.read_text(encoding="utf-8")
        for match in ENUM.finditer(text):
            body = COMMENT.sub(lambda comment: " " * len(comment.group()), match.group(2))
            offset = match.start(2)
            for entry in re.finditer(r"[^,]+", body):
                enumerator = entry.group().strip()
                if enumerator and "=" not in enumerator:
                    line = text.count("\n", 0, offset + entry.start() + len(entry.group()) - len(entry.group().lstrip())) + 1
                    name = path.relative_to(ROOT)
                    yield f"{name}:{line}: {enumerator} in {match.group(1)} has no number"


def main():
    paths = sorted(p for folder in PANELS for p in (ROOT / folder).rglob("*") if p.suffix in (".cpp", ".h"))
    faults = list(faults_in(paths))
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
