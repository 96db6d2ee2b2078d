#!/usr/bin/env python3
"""Fails when a room of app/ includes a room above it, or when rooms of one level include each
other in a circle. Levels, bottom to top (docs/architecture.md, "The rooms of app/"):

    nrbf, content, sync < state < navigation < start, study, search, account, speaking, settings, review < layouts, driver, main

This is the quick first check; the calls between rooms are checked by the linker (each room's
library and its app_<room>_links check, app/CMakeLists.txt).

Usage: scripts/check_includes.py [repository root]
"""
import pathlib
import re
import sys

LEVELS = [
    ("nrbf", "content", "sync"),
    ("state",),
    ("navigation",),
    ("start", "study", "search", "account", "speaking", "settings", "review"),
    ("layouts", "driver", "main"),
]
RANK = {room: level for level, rooms in enumerate(LEVELS) for room in rooms}
INCLUDE = re.compile(r'^\s*#\s*include\s+"app/([^/"]+)/[^"]+"', re.M)


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    app = root / "app"
    problems = []
    edges = {}
    for path in sorted(app.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        room = path.relative_to(app).parts[0]
        if room not in RANK:
            problems.append(f"{path.relative_to(root)}: room app/{room} has no level in scripts/check_includes.py")
            continue
        for match in INCLUDE.finditer(path.read_text(encoding="utf-8")):
            target = match.group(1)
            if target == room:
                continue
            if target not in RANK:
                problems.append(f"{path.relative_to(root)}: includes app/{target}, which has no level")
            elif RANK[target] > RANK[room]:
                problems.append(f"{path.relative_to(root)}: app/{room} includes the higher room app/{target}")
            elif RANK[target] == RANK[room]:
                edges.setdefault(room, {}).setdefault(target, str(path.relative_to(root)))
    # Rooms of one level may use each other one way only.
    for room, targets in edges.items():
        for target, where in targets.items():
            back = edges.get(target, {}).get(room)
            if back and room < target:
                problems.append(f"app/{room} and app/{target} include each other ({where}, {back})")
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
