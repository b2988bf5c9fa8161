#!/usr/bin/env python3
"""Finds includes that only a unity batch supplies, and repeated include lines.

A file compiled in a batch sees every header its neighbours included, so a
missing include goes unnoticed until the batches change. This check reads the
sources as text, without compiling them:

- a source file (.cpp) that names a class of the project can see a
  declaration of it: the class's header or a forward declaration, in the file
  itself or in the project headers it includes (directly or not). A name that
  nothing visible declares would fail the file's own compile;
- no file includes the same header twice.

A project class is a header `Name.h` whose text declares `Name` (a class,
struct, enum or alias); classes live one to a file pair. A name counts where
it is used, not after `.`, `->` or another namespace's `::`, and not in
comments or string literals. Whether a forward-declared class is complete
where it is used is left to the compiler (`-DOV_UNITY_BUILD=OFF`).

Usage: check_includes.py SOURCE_ROOT   (exit status 1 when something is found)
"""

import os
import re
import sys

SOURCE_SUFFIXES = (".cpp", ".c")
HEADER_SUFFIXES = (".h", ".hpp")
SKIPPED_DIRS = {".git", "node_modules", "out", "shots", "Testing", "data", "corpus"}

DECLARATION = re.compile(
    r"\b(?:class|struct|union|enum(?:\s+class)?|typename)\s+(?:\[\[[^\]]*\]\]\s*)?([A-Za-z_]\w*)\s*(?:final\b\s*)?[:;{<,>=]"
    r"|\busing\s+([A-Za-z_]\w*)\s*="
    r"|\btypedef\b[^;{}]*?\b([A-Za-z_]\w*)\s*;"
    r"|\bnamespace\s+([A-Za-z_]\w*)\s*\{")
INCLUDE_LINE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]', re.M)
IDENTIFIER = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")


def project_files(root):
    for folder, dirs, files in os.walk(root):
        dirs[:] = [d for d in dirs if d not in SKIPPED_DIRS and not d.startswith("build")]
        for name in files:
            if name.endswith(SOURCE_SUFFIXES + HEADER_SUFFIXES):
                yield os.path.join(folder, name)


# Numbers first, so that a digit separator (1'000) is not read as a quote.
CODE_NOISE = re.compile(
    r"""\b\d[\w']*"""
    r"|//[^\n]*"
    r"|/\*.*?\*/"
    r'|\bR"([^(\s"]{0,16})\(.*?\)\1"'
    r'|"(?:\\.|[^"\\\n])*"'
    r"|'(?:\\.|[^'\\\n])*'",
    re.S)


def strip_comments_and_strings(text):
    """Blanks comments and string/char literals, keeping line breaks."""
    def blank(match):
        token = match.group(0)
        if token[0].isdigit():
            return token
        return ' "" ' + "\n" * token.count("\n")
    return CODE_NOISE.sub(blank, text)


class Tree:
    def __init__(self, root):
        self.root = root
        self.files = sorted(project_files(root))
        self.texts = {}
        self.codes = {}
        self.by_suffix = {}
        for path in self.files:
            rel = os.path.relpath(path, root)
            parts = rel.split(os.sep)
            for k in range(1, len(parts) + 1):
                self.by_suffix.setdefault("/".join(parts[-k:]), []).append(path)
        self.closures = {}
        self.declared = {}
        self.included = {}

    def text(self, path):
        if path not in self.texts:
            with open(path, encoding="utf-8", errors="replace") as f:
                self.texts[path] = f.read()
        return self.texts[path]

    def code(self, path):
        if path not in self.codes:
            self.codes[path] = strip_comments_and_strings(self.text(path))
        return self.codes[path]

    def includes(self, path):
        """The project files an include line of PATH names (every candidate
        when a name is ambiguous, so that nothing is reported wrongly)."""
        if path in self.included:
            return self.included[path]
        found = []
        for kind, name in INCLUDE_LINE.findall(self.text(path)):
            local = os.path.normpath(os.path.join(os.path.dirname(path), name))
            if kind == '"' and os.path.isfile(local):
                found.append(local)
                continue
            found.extend(self.by_suffix.get(os.path.normpath(name).replace(os.sep, "/"), []))
        self.included[path] = found
        return found

    def closure(self, path):
        if path in self.closures:
            return self.closures[path]
        seen = set()
        stack = [path]
        while stack:
            current = stack.pop()
            if current in seen:
                continue
            seen.add(current)
            stack.extend(self.includes(current))
        self.closures[path] = seen
        return seen


    def declarations(self, path):
        """Names PATH declares or forward-declares (a class, struct, enum,
        alias or namespace)."""
        if path not in self.declared:
            self.declared[path] = {name for groups in DECLARATION.findall(self.code(path)) for name in groups if name}
        return self.declared[path]


def class_headers(tree):
    """Maps a class name to the headers that declare it (Name.h declaring Name)."""
    classes = {}
    for path in tree.files:
        base, ext = os.path.splitext(os.path.basename(path))
        if ext in HEADER_SUFFIXES and base in tree.declarations(path):
            classes.setdefault(base, []).append(path)
    return classes


def used_names(code, names):
    used = set()
    for match in IDENTIFIER.finditer(code):
        name = match.group(0)
        if name not in names:
            continue
        before = code[max(0, match.start() - 120):match.start()].rstrip()
        if before.endswith((".", "->", "::")):
            continue
        used.add(name)
    return used


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else ".")
    tree = Tree(root)
    classes = class_headers(tree)
    problems = []
    for path in tree.files:
        rel = os.path.relpath(path, root)
        text = tree.text(path)
        lines = [name for _, name in INCLUDE_LINE.findall(text)]
        for name in sorted({n for n in lines if lines.count(n) > 1}):
            problems.append(f"{rel}: includes \"{name}\" twice")
        if not path.endswith(SOURCE_SUFFIXES):
            continue
        reachable = tree.closure(path)
        visible = set().union(*(tree.declarations(file) for file in reachable))
        for name in sorted(used_names(tree.code(path), classes) - visible):
            header = os.path.relpath(classes[name][0], root)
            problems.append(f"{rel}: uses {name}, which nothing it includes declares (its header: {header})")
    for line in problems:
        print(line)
    if problems:
        print(f"{len(problems)} include problem(s) in {len(tree.files)} files", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
