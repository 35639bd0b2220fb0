#!/usr/bin/env python3
"""The layers the build and the includes promise, checked on the built tree.

usage: check_layers.py SOURCE_DIR BINARY_DIR UNIT_TEST_PROGRAM
"""
import json
import pathlib
import re
import subprocess
import sys

source, binary, unit_tests = map(pathlib.Path, sys.argv[1:4])
src = source / "src"
faults = []

# The game's own tests run on the headless platform and load no desktop library.
linked = subprocess.run(["ldd", str(unit_tests)], capture_output=True, text=True, check=True).stdout
for library in ("libSDL2", "libSDL2_ttf", "libX11", "libxmp", "libfontconfig"):
    if library + "-" in linked or library + "." in linked:
        faults.append(f"{unit_tests.name} links {library}")

# Includes point down: the shared vocabulary and the race's parts never reach up into app/,
# and only a backend itself (and the program's entry) names a backend.
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
BACKENDS = ("sdl", "headless", "posix", "xmp", "recording")
# What a backend may name besides itself: SDL assembles posix and xmp; the recording library
# replays on the headless platform.
USES = {"sdl": {"posix", "xmp"}, "recording": {"headless"}}
for path in sorted(src.rglob("*")):
    if path.suffix not in (".h", ".cpp"):
        continue
    rel = path.relative_to(src)
    top = rel.parts[0]
    backend = rel.parts[1] if top == "platform" and len(rel.parts) > 2 else None
    for target in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
        if top in ("core", "sprites", "player", "road") and target.startswith("app/"):
            faults.append(f"src/{rel} includes {target}")
        if top == "core" and not target.startswith(("core/", "platform/")) or (
                top == "core" and re.match(r"platform/\w+/", target)):
            faults.append(f"src/{rel} (the shared vocabulary) includes {target}")
        m = re.match(r"platform/(\w+)/", target)
        if m and m.group(1) in BACKENDS and str(rel) != "main.cpp":
            allowed = {backend} | USES.get(backend, set())
            if m.group(1) not in allowed:
                faults.append(f"src/{rel} includes the {m.group(1)} backend ({target})")

# The score service compiles no file of the game: what it shares comes as a library.
commands = json.loads((binary / "compile_commands.json").read_text())
for c in commands:
    output = c.get("output", "") or c["command"]
    if "server/CMakeFiles/" in output and pathlib.Path(c["file"]).resolve().is_relative_to(src.resolve()):
        faults.append(f"the score service compiles {c['file']}")

for f in faults:
    print(f)
print(f"{len(faults)} layer faults")
sys.exit(1 if faults else 0)
