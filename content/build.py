"""Assembles the content folder that the programs read: python3 content/build.py OUTPUT. See docs/content.md."""
import fcntl
import hashlib
import io
import json
import os
import re
import runpy
import sys
import zipfile
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

CONTENT = Path(__file__).resolve().parent
FIXTURES = CONTENT.parent / "tests" / "content"
MODULES = CONTENT / "lib"
MERGED = ("tables", "databases")
GENERATOR = ".gen.py"


class ContentError(Exception):
    pass


def sources():
    """Yields (file, its path in the output)."""
    for root in (CONTENT, FIXTURES):
        for file in sorted(root.rglob("*")):
            is_script = file.suffix in (".py", ".pyc") and not file.name.endswith(GENERATOR)
            if file.is_file() and not is_script:
                yield file, file.relative_to(root)


def with_imports(script, seen=None):
    """The script, the modules of content/lib that it imports, directly or not, and the files beside it that it names
    in `READS = "GLOB"`."""
    seen = {script} if seen is None else seen
    text = script.read_text()
    for name in re.findall(r"^\s*(?:from|import) (\w+)", text, re.M):
        module = MODULES / f"{name}.py"
        if module.exists() and module not in seen:
            seen.add(module)
            with_imports(module, seen)
    for pattern in re.findall(r'^READS = "([^"]+)"$', text, re.M):
        seen.update(script.parent.glob(pattern))
    return sorted(seen)


def write_if_changed(file, data):
    if not file.exists() or file.read_bytes() != data:
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_bytes(data)


def run_generator(script, folder):
    """Keeps what the script's generate() yields in `folder`, with a list of it that marks the run as complete."""
    sys.path.insert(0, str(MODULES))
    names = []
    for name, value in runpy.run_path(str(script))["generate"]():
        if not isinstance(value, (bytes, str)):
            value = json.dumps(value, ensure_ascii=False)
        write_if_changed(folder / name, value.encode() if isinstance(value, str) else value)
        names.append(name)
    write_if_changed(folder / "outputs.txt", "\n".join(names).encode())


def generated(scripts, cache):
    """Runs the stale generators side by side; yields (script, file, its path in the output)."""
    folders = {}
    for script in scripts:
        digest = hashlib.sha1(b"".join(file.read_bytes() for file in with_imports(script)))
        folders[script] = cache / digest.hexdigest()
    stale = [script for script, folder in folders.items() if not (folder / "outputs.txt").exists()]
    if stale:
        # A parallel build's own limit holds here too.
        level = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL", "")
        workers = int(level) if level.isdigit() and int(level) > 0 else None
        with ProcessPoolExecutor(max_workers=workers) as pool:
            list(pool.map(run_generator, stale, [folders[script] for script in stale]))
    for script, folder in folders.items():
        for name in (folder / "outputs.txt").read_text().splitlines():
            yield script, folder / name, Path(name)


def read_json(origin, file):
    try:
        return json.loads(file.read_text())
    except json.JSONDecodeError as error:
        raise ContentError(f"{origin}:{error.lineno}: {error.msg}") from None


def merge(name, parts):
    """Joins the lists of rows, or the objects of settings, of several files."""
    merged, owners = None, {}
    for origin, file in parts:
        part = read_json(origin, file)
        merged = type(part)() if merged is None else merged
        if type(part) is not type(merged):
            raise ContentError(f"{origin}: the files of {name} must all hold lists, or all objects")
        if isinstance(part, dict):
            merged.update(part)
            continue
        for row in part:
            if "id" in row:
                if row["id"] in owners:
                    raise ContentError(f"{origin}: id {row['id']} of {name} is also in {owners[row['id']]}")
                owners[row["id"]] = origin
        merged.extend(part)
    if isinstance(merged, list) and len(owners) == len(merged):
        merged.sort(key=lambda row: row["id"])
    return json.dumps(merged, ensure_ascii=False, separators=(",", ":")).encode()


def seed_pack(messages):
    """The built-in configuration pack, in its zip form. It gives the client its texts before any server answers."""
    pack = io.BytesIO()
    with zipfile.ZipFile(pack, "w") as archive:
        archive.writestr(zipfile.ZipInfo("dict_message_config"), messages, zipfile.ZIP_DEFLATED, 1)
    return pack.getvalue()


def assemble(output):
    files = list(sources())
    inputs = [(file, file, path) for file, path in files if not file.name.endswith(GENERATOR)]
    inputs += generated([file for file, _ in files if file.name.endswith(GENERATOR)], output.parent / "generated")

    outputs, groups = {}, {}
    for origin, file, path in inputs:
        if path.parts[0] in MERGED and path.suffix == ".json":
            groups.setdefault(Path(path.parts[0], Path(path.parts[1]).stem + ".json"), []).append((origin, file))
        elif path in outputs:
            raise ContentError(f"{origin}: {path} already exists")
        else:
            outputs[path] = file.read_bytes()
    outputs.update({path: merge(path.stem, parts) for path, parts in groups.items()})
    outputs[Path("Prototype/local_config_pack.bytes")] = seed_pack(outputs[Path("tables/message_config.json")])

    for path, data in outputs.items():
        write_if_changed(output / path, data)
    remove_stale(output, {str(path) for path in outputs})


def remove_stale(output, current):
    """Removes only what an earlier run wrote: other build steps add files here too."""
    record = output.parent / "content-files.txt"
    for name in set(record.read_text().splitlines() if record.exists() else []) - current:
        (output / name).unlink(missing_ok=True)
    write_if_changed(record, "\n".join(sorted(current)).encode())


def main():
    output = Path(sys.argv[1]).resolve()
    output.mkdir(parents=True, exist_ok=True)
    with open(output.parent / "content.lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        try:
            assemble(output)
        except ContentError as error:
            sys.exit(str(error))


if __name__ == "__main__":
    main()
