"""Prints the build targets that hold the tests matching a pattern, then a CTest expression for those tests.

Reading the names from the sources means that only the programs that hold a match are built.
"""
import re
import sys
from pathlib import Path

TESTS = Path(__file__).resolve().parent.parent / "tests"
CASE = re.compile(r"^TEST(?:_F|_P)?\(\s*(\w+),\s*(\w+)\)", re.M)
LONGEST_EXPRESSION = 8000  # CTest refuses much longer ones.


def tests():
    """Yields (target, layer, name within the layer)."""
    for source in TESTS.glob("*/**/*_test.cpp"):
        layer = source.relative_to(TESTS).parts[0]
        for suite, case in CASE.findall(source.read_text()):
            yield f"{layer}_tests", layer, f"{suite}.{case}"
    for script in TESTS.glob("journeys/**/*.play"):
        yield "tavu-playtest", "journey", script.stem
    for script in TESTS.glob("scripts/*_test.py"):
        yield "script_tests", "scripts", script.stem.removesuffix("_test")


def main():
    pattern = re.compile(sys.argv[1], re.I)
    found = [(target, layer, name) for target, layer, name in tests() if pattern.search(f"{layer}.{name}")]
    if not found:
        sys.exit(f"No test matches {sys.argv[1]}")
    # A parameterised test gains a prefix and a suffix, each set off by a slash.
    expression = "|".join(sorted({f"^{layer}[.].*{name}" for _, layer, name in found}))
    if len(expression) > LONGEST_EXPRESSION:
        expression = "|".join(sorted({f"^{layer}[.].*{name.split('.')[0]}" for _, layer, name in found}))
    print(*sorted({target for target, _, _ in found}))
    print(expression)


if __name__ == "__main__":
    main()
