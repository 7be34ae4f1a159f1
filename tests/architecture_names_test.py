#!/usr/bin/env python3
"""The names docs/architecture.md gives for files and functions are names the
tree has: a file in backticks exists, and a function, type or member named
there is defined or used in the sources, so that the road and the recipes do
not go stale as code is renamed."""
import os
import re
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
DOC = os.path.join(ROOT, "docs", "architecture.md")
FOLDERS = ("src", "tests", "bench", "cmake", "scripts", "packaging")
SOURCE = re.compile(r"\.(cpp|h|inc|py|sh|cmake|txt|json|1|tsv)$")


def tree_files():
    yield "CMakeLists.txt"
    yield "CMakePresets.json"
    for folder in FOLDERS:
        for dirpath, _, names in os.walk(os.path.join(ROOT, folder)):
            for name in names:
                yield os.path.relpath(os.path.join(dirpath, name), ROOT)


def main():
    files = list(tree_files())
    base_names = {os.path.basename(f) for f in files}
    text = {f: open(os.path.join(ROOT, f), encoding="utf-8", errors="replace").read()
            for f in files if SOURCE.search(f)}
    words = set()
    for body in text.values():
        words.update(re.findall(r"[A-Za-z_][A-Za-z0-9_]*", body))
    doc = open(DOC, encoding="utf-8").read()
    problems = []
    for token in sorted(set(re.findall(r"`([^`\n]+)`", doc))):
        if re.fullmatch(r"[\w./-]+\.(cpp|h|inc|py|sh|cmake|tsv|1)", token):
            if "/" in token and not any(f == token or f.endswith("/" + token) for f in files):
                problems.append(f"no file {token}")
            elif "/" not in token and token not in base_names:
                problems.append(f"no file named {token}")
        elif re.fullmatch(r"[A-Z]\w*(::\w+)*", token) or re.fullmatch(r"\w+::\w+", token):
            for part in token.split("::"):
                if part not in words:
                    problems.append(f"no name {part} (in `{token}`)")
    for problem in problems:
        print(f"docs/architecture.md: {problem}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
