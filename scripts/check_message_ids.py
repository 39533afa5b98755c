"""Checks that each message id is declared in one file only.

An id that more than one file shows is named once, in src/data/conditions/message_ids.h (or in a group's own header
when only that group shows it), and every file uses that name. A second declaration, a second name for a shared one
(`kOk = Messages::kConfirm`) or a bare `MessageId{N}` of an id that another file names lets two copies drift apart.
"""
import re
import sys
from collections import defaultdict
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
TREES = ("src", "server")
# Comments and string literals, blanked so that offsets and line numbers stay.
HIDDEN = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"', re.S)
STATEMENT = re.compile(r"\bconstexpr\s+MessageId\s+([^;\[\]]*);")
DECLARATOR = re.compile(r"(k\w+)\s*(?:\{\s*(\d+)\s*\}|=\s*(?:MessageId\s*\{\s*(\d+)\s*\}|((?:\w+::)+k\w+)))\s*$", re.S)
LITERAL = re.compile(r"\bMessageId\s*\{\s*(\d+)\s*\}")


def split_declarators(text):
    """(offset, text) of each declarator of `kA{1}, kB{2}`, split at the commas outside braces."""
    parts, depth, start = [], 0, 0
    for i, char in enumerate(text):
        if char in "{(":
            depth += 1
        elif char in "})":
            depth -= 1
        elif char == "," and depth == 0:
            parts.append((start, text[start:i]))
            start = i + 1
    parts.append((start, text[start:]))
    return parts


def scan(path):
    """A file's declarations (line, name, id), aliases (line, name, other name) and bare ids (line, id)."""
    text = HIDDEN.sub(lambda hidden: " " * len(hidden.group()), path.read_text(encoding="utf-8"))

    def line_of(offset):
        return text.count("\n", 0, offset) + 1

    declared, aliases, spans = [], [], []
    for statement in STATEMENT.finditer(text):
        spans.append(statement.span())
        for offset, part in split_declarators(statement.group(1)):
            match = DECLARATOR.match(part.strip())
            if not match:
                continue
            line = line_of(statement.start(1) + offset + len(part) - len(part.lstrip()))
            name, value, wrapped, other = match.groups()
            if other:
                aliases.append((line, name, other))
            else:
                declared.append((line, name, int(value or wrapped)))
    bare = [(line_of(m.start()), int(m.group(1))) for m in LITERAL.finditer(text)
            if not any(start <= m.start() < end for start, end in spans)]
    return declared, aliases, bare


def faults_in(paths):
    where = defaultdict(list)
    bare_ids = []
    for path in paths:
        name = path.relative_to(ROOT)
        declared, aliases, bare = scan(path)
        bare_ids.append((name, bare))
        for line, constant, message in declared:
            where[message].append((name, line, constant))
        for line, constant, other in aliases:
            yield f"{name}:{line}: {constant} is a second name for {other}; use {other}"
    for message, places in sorted(where.items()):
        if len({name for name, _, _ in places}) > 1:
            listed = ", ".join(f"{name}:{line} ({constant})" for name, line, constant in sorted(places))
            yield f"message id {message} is declared in more than one file: {listed}"
    for name, bare in bare_ids:
        for line, message in bare:
            named = sorted(f"{other}:{at} ({constant})" for other, at, constant in where.get(message, []) if other != name)
            if named:
                yield f"{name}:{line}: MessageId{{{message}}} is named in {', '.join(named)}; use that name"


def main():
    paths = sorted(p for tree in TREES for p in (ROOT / tree).rglob("*") if p.suffix in (".cpp", ".h"))
    faults = list(faults_in(paths))
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
