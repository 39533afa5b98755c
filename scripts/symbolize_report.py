#!/usr/bin/env python3
"""symbolize_report.py PROGRAM LOG: names the frames that a sanitizer report left as PROGRAM+OFFSET.

Under load the sanitizer may fail to start its symbolizer at exit ("invalid path to external symbolizer"), and then
prints bare offsets; this reads them from the same program afterwards. Rewrites LOG in place.
"""
import re
import subprocess
import sys

program, log = sys.argv[1], sys.argv[2]
with open(log, errors="replace") as file:
    text = file.read()
frame = re.compile(r"0x[0-9a-f]+ +\((\S+)\+(0x[0-9a-f]+)\)( \(BuildId: [0-9a-f]+\))?")
offsets = sorted({m.group(2) for m in frame.finditer(text) if m.group(1).endswith(program.split("/")[-1])})
if offsets:
    # A return address points just past its call.
    found = subprocess.run(["llvm-symbolizer", "--obj=" + program, "--demangle", "--inlining=false"],
                           input="\n".join(hex(int(offset, 16) - 1) for offset in offsets),
                           capture_output=True, text=True, check=True).stdout
    names = {}
    for offset, answer in zip(offsets, found.strip().split("\n\n")):
        function, place = (answer.split("\n") + ["??"])[:2]
        names[offset] = f"in {function} {place}"
    text = frame.sub(lambda m: names.get(m.group(2), m.group(0)), text)
    with open(log, "w") as file:
        file.write(text)
