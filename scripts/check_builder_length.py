#!/usr/bin/env python3
"""Lists the functions of app/layouts longer than a screenful and fails when there is one.

A builder of more than LIMIT lines no longer reads like the screen it builds: split it into
regions named as what they show. `--list` prints every function with its length, longest first.
"""
import pathlib
import re
import sys

LIMIT = 80
ROOT = pathlib.Path(__file__).resolve().parent.parent
FOLDER = ROOT / "app" / "layouts"

TOKEN = re.compile(r'//[^\n]*|/\*.*?\*/|R"([^(]*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)


def blank(match):
    # Keep the line breaks so that line numbers stay right.
    return re.sub(r"[^\n]", " ", match.group(0))


def functions(path):
    text = TOKEN.sub(blank, path.read_text(encoding="utf-8"))
    text = re.sub(r"^[ \t]*#[^\n]*", lambda match: " " * len(match.group(0)), text, flags=re.M)
    stack = []  # for each open brace: (kind, name, first line)
    header_start = 0
    for index, char in enumerate(text):
        if char in ";":
            header_start = index + 1
        elif char == "{":
            header = text[header_start:index]
            in_function = any(kind == "function" for kind, _, _ in stack)
            words = header.split()
            name = None
            if in_function:
                kind = "block"
            elif re.search(r"\bnamespace\b", header) or re.search(r'\bextern\b', header):
                kind = "namespace"
            elif re.search(r"\b(class|struct|union|enum)\b", header) and "(" not in header:
                kind = "class"
            elif ")" in header:
                kind = "function"
                signature = re.sub(r"\btemplate\s*<.*?>", " ", header, flags=re.S)
                call = re.search(r"([~\w:]+)\s*\(", signature)
                name = call.group(1) if call else "?"
            else:
                kind = "block"
            first = text.count("\n", 0, index - len(header) + (len(header) - len(header.lstrip()))) + 1
            stack.append((kind, name, first))
            header_start = index + 1
        elif char == "}":
            if stack:
                kind, name, first = stack.pop()
                if kind == "function":
                    last = text.count("\n", 0, index) + 1
                    yield name, first, last - first + 1
            header_start = index + 1


def main():
    listing = "--list" in sys.argv[1:]
    found = []
    for path in sorted(FOLDER.glob("*.cpp")):
        for name, line, length in functions(path):
            found.append((length, f"{path.relative_to(ROOT)}:{line}", name))
    found.sort(reverse=True)
    if listing:
        for length, where, name in found:
            print(f"{length:5}  {name}  {where}")
    long = [entry for entry in found if entry[0] > LIMIT]
    for length, where, name in long:
        print(f"{where}: {name} has {length} lines (at most {LIMIT}: split it into regions)", file=sys.stderr)
    return 1 if long else 0


if __name__ == "__main__":
    sys.exit(main())
