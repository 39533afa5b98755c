"""Checks the panels' view-models: every enumerator of a slot or event enum carries its number, and none derives from
`UIBinder` only to close on the back key, which is what `ClosableBinder` is for. Checks their templates too: a list or
child item whose panel type has several templates names the one it shows, and one that the catalogue lists for it.

Templates and handlers meet on these numbers, so one left to counting shifts every one after it when a line moves. A
list that names no template shows the type's first, which silently hid the counts of item cells.
"""
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
PANELS = ("src/ui", "src/tools")
ENUM = re.compile(r"\benum\s+(?:class\s+)?(\w*(?:Slot|Event)\w*)\s*(?::\s*[\w:]+\s*)?\{([^}]*)\}", re.S)
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
# What may hold a brace that isn't one: comments, raw strings, strings and characters (after digit separators go).
NOT_CODE = re.compile(r"//[^\n]*|/\*.*?\*/|R\"([^(\s]*)\(.*?\)\1\"|\"(?:\\.|[^\"\\\n])*\"|'(?:\\.|[^'\\\n])+'", re.S)
DIGIT_SEPARATOR = re.compile(r"(?<=[0-9a-fA-F])'(?=[0-9a-fA-F])")
BINDER = re.compile(r"\b(?:class|struct)\s+(\w+)(?:\s+final)?\s*:[^{;]*\bpublic\s+UIBinder\b[^{;]*\{")
CATALOGUE = "src/ui/framework/panels.def"
PANEL_ROW = re.compile(r"^PANEL\((\w+),\s*\d+,\s*\w+,\s*\w+,\s*\d+\s*((?:,\s*\"[^\"]*\"\s*)*)\)", re.M)
ITEM_HOLDERS = ("List", "Items", "CentredItems", "ListContent", "SonItem", "SonPanel")
ELEMENT = re.compile(r"<(\w+)\b([^>]*)>")
ATTRIBUTE = re.compile(r"([\w-]+)=\"([^\"]*)\"")
ONLY_CLOSE = re.compile(r"\bvoid\s+OnBtnClose\(\)(?:\s*(?:override|final))+\s*\{\s*(?:UIBinder::)?Close\(\);\s*\}")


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


def blank(match):
    return re.sub(r"[^\n]", " ", match.group())


def body_end(code, start):
    """The index of the brace that closes the one at `start`."""
    depth = 0
    for index in range(start, len(code)):
        depth += {"{": 1, "}": -1}.get(code[index], 0)
        if depth == 0:
            return index
    return len(code)


def closable_faults_in(paths):
    for path in paths:
        code = NOT_CODE.sub(blank, DIGIT_SEPARATOR.sub(" ", path.read_text(encoding="utf-8")))
        for match in BINDER.finditer(code):
            if match.group(1) == "ClosableBinder":
                continue
            body = code[match.end() : body_end(code, match.end() - 1)]
            if ONLY_CLOSE.search(body):
                line = code.count("\n", 0, match.start()) + 1
                name = path.relative_to(ROOT)
                yield f"{name}:{line}: {match.group(1)} only closes: derive it from ClosableBinder"


def templates_by_type():
    """Each panel type's templates, in the catalogue's order; a type that lists none has one of its own name."""
    text = (ROOT / CATALOGUE).read_text(encoding="utf-8")
    return {m.group(1): re.findall(r'"([^"]*)"', m.group(2)) or [f"UI_{m.group(1)}"] for m in PANEL_ROW.finditer(text)}


def unnamed_template_faults_in(paths):
    if not paths:
        return
    templates = templates_by_type()
    texts = {path: path.read_text(encoding="utf-8") for path in paths}
    # Pieces that take an item type and hand it on: a use names the item, and the template if any.
    pieces = {}
    for text in texts.values():
        for match in ELEMENT.finditer(text):
            attributes = dict(ATTRIBUTE.findall(match.group(2)))
            if match.group(1) == "Piece" and "item" in attributes and attributes.get("name") not in ITEM_HOLDERS:
                pieces[attributes["name"]] = attributes
    for path, text in texts.items():
        for match in ELEMENT.finditer(text):
            tag, attributes = match.group(1), dict(ATTRIBUTE.findall(match.group(2)))
            if tag not in ITEM_HOLDERS and tag not in pieces:
                continue
            defaults = pieces.get(tag, {})
            item = attributes.get("item") or defaults.get("item", "")
            template = attributes.get("template") or defaults.get("template", "")
            names = templates.get(item, [])
            line = text.count("\n", 0, match.start()) + 1
            if len(names) > 1 and not template:
                yield (f"{path.relative_to(ROOT)}:{line}: <{tag}> of {item} names no template and would take "
                       f"{names[0]}, the first of {len(names)}")
            elif names and template and "$" not in template and template.lower() not in map(str.lower, names):
                yield (f"{path.relative_to(ROOT)}:{line}: <{tag}> of {item} names {template}, which the catalogue "
                       f"doesn't list for it, and would take {names[0]}")


def main():
    paths = sorted(p for folder in PANELS for p in (ROOT / folder).rglob("*") if p.suffix in (".cpp", ".h"))
    faults = list(faults_in(paths)) + list(closable_faults_in(paths))
    faults += unnamed_template_faults_in(sorted((ROOT / "content/ui").rglob("*.xml")))
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
