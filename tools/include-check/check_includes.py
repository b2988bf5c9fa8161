#!/usr/bin/env python3
"""Finds includes that only a unity batch supplies, and repeated include lines.

A file compiled in a batch sees every header its neighbours included, so a
missing include goes unnoticed until the batches change. This check reads the
sources as text, without compiling them:

- a source file (.cpp) that names a class of the project can see a
  declaration of it: the class's header or a forward declaration, in the file
  itself or in the project headers it includes (directly or not). A name that
  nothing visible declares would fail the file's own compile;
- a source file that needs the whole class can see its definition, not only a
  forward declaration: where it names a member (`Name::x`), makes one
  (`New<Name>`, `make_shared`, `make_unique`, a local `Name value;`), casts to
  it (`dynamic_cast`, `dynamic_pointer_cast`), measures it (`sizeof`), derives
  from it, or reaches a member through a variable it declared of that class
  (`Name& v` ... `v.x`; `Name* v`, `Ref<Name> v` ... `v->x`). A header change
  that turns an include into a forward declaration is caught in every file
  that relied on it, however far;
- no file includes the same header twice.

A project class is a header `Name.h` whose text declares `Name` (a class,
struct, enum or alias); classes live one to a file pair. A name counts where
it is used, not after `.`, `->` or another namespace's `::`, and not in
comments or string literals. Uses the text does not show (a member reached
through a call's result, an `auto` variable) are the compiler's to find: a
build with `-DOV_UNITY_BUILD=OFF` compiles every file alone.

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
# What makes a name whole: a class, struct, union or enum with its body, an
# alias, a namespace, or a template's own parameter.
DEFINITION = re.compile(
    r"\b(?:class|struct|union|enum(?:\s+class|\s+struct)?)\s+(?:\[\[[^\]]*\]\]\s*)?([A-Za-z_]\w*)\s*(?:final\b\s*)?"
    r"(?::[^;{}]*)?\{"
    r"|\b(?:typename|class)\s+([A-Za-z_]\w*)\s*[,>=]"
    r"|\busing\s+([A-Za-z_]\w*)\s*="
    r"|\btypedef\b[^;{}]*?\b([A-Za-z_]\w*)\s*;"
    r"|\bnamespace\s+([A-Za-z_]\w*)\s*\{")
INCLUDE_LINE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]', re.M)
IDENTIFIER = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
# Uses of NAMES (an alternation of class names) that need the whole class: a member
# (`Name::x`), a made or cast or measured object, a base list.
WHOLE_USE = (r"(?<![\w.>:])(NAMES)\s*::(?!\s*\*)"
             r"|\b(?:New|make_shared|make_unique|dynamic_pointer_cast|dynamic_cast)\s*[<(]\s*(?:const\s+)?"
             r"(NAMES)\b(?!\s*::)"
             # The size of a pointer or reference to it needs no definition.
             r"|\bsizeof\s*\(\s*(?:const\s+)?(NAMES)\b(?!\s*::)(?!\s*(?:const\s*)?[*&])")
BASE_LIST = re.compile(r"\b(?:class|struct)\s+[A-Za-z_]\w*\s*(?:final\b\s*)?:([^;{}]*)\{")
# Variables of those classes: reached with `.` (a value or a reference) or
# `->` (a pointer or an owning pointer; `Weak<T>` is reached through lock()).
VALUE_VARIABLE = (r"(?<![\w.>:])(NAMES)\s*(?:const\s*)?(?:&\s*(?:const\s*)?)?([A-Za-z_]\w*)\s*"
                  r"(?=[;,)={(\[]|:(?!:))")
POINTER_VARIABLE = (r"(?<![\w.>:])(NAMES)\s*(?:const\s*)?\*\s*(?:const\s*)?&?\s*([A-Za-z_]\w*)"
                    r"|\b(?:Ref|std::shared_ptr|std::unique_ptr)\s*<\s*(?:const\s+)?(NAMES)\s*>\s*(?:const\s*)?&?\s*"
                    r"([A-Za-z_]\w*)")
SCOPE_MARK = re.compile(r"[{};]")
SPACE = re.compile(r"\s*")
# Words that stand where a type does without being one.
NOT_TYPES = {"return", "case", "goto", "throw", "delete", "new", "else", "do", "co_return", "co_yield", "operator"}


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
        self.defined = {}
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

    def definitions(self, path):
        """Names PATH makes whole (a class with its body, an alias, a
        namespace, a template parameter)."""
        if path not in self.defined:
            self.defined[path] = {name for groups in DEFINITION.findall(self.code(path)) for name in groups if name}
        return self.defined[path]


def class_headers(tree):
    """Maps a class name to the headers that declare it (Name.h declaring Name)."""
    classes = {}
    for path in tree.files:
        base, ext = os.path.splitext(os.path.basename(path))
        if ext in HEADER_SUFFIXES and base in tree.declarations(path):
            classes.setdefault(base, []).append(path)
    return classes


# An identifier with what stands before it when that is `.`, `->` or `::`.
QUALIFIED_IDENTIFIER = re.compile(r"(\.|->|::)?\s*([A-Za-z_][A-Za-z0-9_]*)")


def used_names(code, names):
    return {name for access, name in QUALIFIED_IDENTIFIER.findall(code) if not access and name in names}


def scope_end(code, start, parameter):
    """Where the scope of a variable declared at START ends: its block's
    closing brace, or for a parameter the end of its function's body (or the
    `;` of a declaration without one)."""
    depth = 0
    for match in SCOPE_MARK.finditer(code, start):
        mark = match.group(0)
        if mark == ";":
            if parameter and depth == 0:
                return match.start()
            continue
        depth += 1 if mark == "{" else -1
        if depth < 0 or (parameter and depth == 0):
            return match.start()
    return len(code)


def whole_uses(code, names):
    """Names of `names` that CODE uses as whole classes."""
    if not names:
        return set()
    alternation = "|".join(sorted(names))
    used = {name for groups in re.findall(WHOLE_USE.replace("NAMES", alternation), code) for name in groups if name}
    for bases in BASE_LIST.findall(code):
        used.update(name for name in IDENTIFIER.findall(bases) if name in names)
    for access, pattern in ((r"\.", VALUE_VARIABLE), ("->", POINTER_VARIABLE)):
        for match in re.finditer(pattern.replace("NAMES", alternation), code):
            name, variable = match.group(1, 2) if match.group(1) else match.group(3, 4)
            if name in used or variable in NOT_TYPES:
                continue
            at = SPACE.match(code, match.end()).end()
            following = code[at:at + 1]
            if access == r"\." and following in (";", "{") and "&" not in match.group(0):
                used.add(name)  # a value of its own (a reference member is not)
                continue
            scope = code[match.end():scope_end(code, match.end(), following in (",", ")"))]
            if re.search(r"(?<![\w.>:])" + variable + r"\s*" + access + r"\s*[A-Za-z_~]", scope):
                used.add(name)
    return used


def own_header(tree, path):
    """The header of the class a source file defines: Name.h beside Name.cpp."""
    header = os.path.splitext(path)[0] + ".h"
    return header if header in tree.closure(path) else None


def member_types(header_code, names):
    """(class, member, access) of the members HEADER_CODE declares with a
    class of NAMES as their type: `Name& m_;` is reached with `.`, `Name* m_;`
    and an owning pointer with `->`. A parameter (inside parentheses) is no
    member."""
    if not names:
        return []
    alternation = "|".join(sorted(names))
    members = []
    for access, pattern in ((".", VALUE_VARIABLE), ("->", POINTER_VARIABLE)):
        for match in re.finditer(pattern.replace("NAMES", alternation), header_code):
            name, member = match.group(1, 2) if match.group(1) else match.group(3, 4)
            start = match.start()
            if member in NOT_TYPES or header_code.count("(", 0, start) > header_code.count(")", 0, start):
                continue
            at = SPACE.match(header_code, match.end()).end()
            if header_code[at:at + 1] not in (";", "=", "{"):
                continue
            members.append((name, member, access))
    return members


def member_uses(code, members):
    """Classes of MEMBERS (from the class's own header) whose members CODE
    reaches through them: `m_->x`, `self->m_->x`, `r_.x`."""
    used = set()
    for name, member, access in members:
        if re.search(r"(?<!\w)" + member + r"\s*" + re.escape(access) + r"\s*[A-Za-z_~]", code):
            used.add(name)
    return used


def include_problems(root):
    """The tree's include problems, one line each, and how many files it read."""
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
        whole = set().union(*(tree.definitions(file) for file in reachable))
        code = tree.code(path)
        named = used_names(code, classes)
        for name in sorted(named - visible):
            header = os.path.relpath(classes[name][0], root)
            problems.append(f"{rel}: uses {name}, which nothing it includes declares (its header: {header})")
        partial = whole_uses(code, (named & visible) - whole)
        header = own_header(tree, path)
        if header:
            # A member the class's own header declares with a class it only
            # forward-declares: the .cpp that reaches through it needs the
            # class whole, though it may never name it.
            header_code = tree.code(header)
            forward = {n for n in set(IDENTIFIER.findall(header_code)) if n in visible and n in classes} - whole
            if forward:
                partial |= member_uses(code, member_types(header_code, forward))
        for name in sorted(partial):
            header = os.path.relpath(classes[name][0], root)
            problems.append(f"{rel}: uses the whole {name}, of which it sees only a forward declaration "
                            f"(its header: {header})")
    return problems, len(tree.files)


def main():
    problems, files = include_problems(os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "."))
    for line in problems:
        print(line)
    if problems:
        print(f"{len(problems)} include problem(s) in {files} files", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
