#!/usr/bin/env python3
"""Draws the rooms of the code (docs/rooms.svg) from the CMake targets.

Each folder under src/ is a room; its libraries and programs are drawn
inside it, and an arrow goes from a target to each of our targets it links
directly. Run from anywhere; needs cmake and graphviz (dot)."""
import pathlib
import re
import subprocess
import sys
import tempfile

top = pathlib.Path(__file__).resolve().parent.parent
docs = top / "docs"

# Which folder declares each target.
room_of = {}
for lists in sorted((top / "src").glob("*/CMakeLists.txt")):
    text = lists.read_text()
    for name in re.findall(r"add_(?:library|executable)\(\s*([\w-]+)", text):
        room_of[name] = lists.parent.name

with tempfile.TemporaryDirectory() as work:
    dot_in = pathlib.Path(work) / "targets.dot"
    subprocess.run(["cmake", "-S", str(top), "-B", str(pathlib.Path(work) / "build"),
                    "-DHEARTS_BUILD_TESTS=OFF", "-DHEARTS_BUILD_BENCH=OFF",
                    f"--graphviz={dot_in}"], check=True, stdout=subprocess.DEVNULL)
    graph = dot_in.read_text()

labels = dict(re.findall(r'"(node\d+)" \[ label = "([^"]+)"', graph))
edges = set()
for a, b in re.findall(r'"(node\d+)" -> "(node\d+)"', graph):
    src, dst = labels.get(a), labels.get(b)
    if src in room_of and dst in room_of and src != dst:
        edges.add((src, dst))

lines = ["digraph rooms {", '  rankdir=LR; node [fontname="Helvetica", fontsize=11];',
         '  edge [color="#555555"];']
for room in sorted(set(room_of.values())):
    lines.append(f'  subgraph "cluster_{room}" {{ label="src/{room}"; style=rounded; color="#8899aa";')
    for name in sorted(n for n, r in room_of.items() if r == room):
        shape = "box" if name.startswith("hearts_") else "ellipse"
        lines.append(f'    "{name}" [shape={shape}];')
    lines.append("  }")
for src, dst in sorted(edges):
    lines.append(f'  "{src}" -> "{dst}";')
lines.append("}")
(docs / "rooms.dot").write_text("\n".join(lines) + "\n")
subprocess.run(["dot", "-Tsvg", str(docs / "rooms.dot"), "-o", str(docs / "rooms.svg")],
               check=True)
print(f"{len(room_of)} targets, {len(edges)} arrows: docs/rooms.svg", file=sys.stderr)
