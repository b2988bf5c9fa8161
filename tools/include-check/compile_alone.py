#!/usr/bin/env python3
"""Compiles source files on their own, outside their unity batch, so that an
include that only a neighbour in the batch supplies fails here instead of in a
later change that moves the batches.

What is checked:
- With a base to compare with (the merge base with the upstream branch, or
  without one with the local main branch while HEAD has commits main lacks):
  every file changed since the base or in the working tree. A changed .cpp is
  compiled; a changed header is compiled as a translation unit of its own when
  no .cpp sits beside it (with the flags of a target that includes it), and so
  is every source that includes it, directly or not. Which objects include it
  is the build's own record (ninja's deps log); within a unity batch, the
  members whose own includes reach it. The nearest includers come first, and
  at most --limit of them (64, or 256 for main's last day; the rest are
  counted; the whole-tree check sees them).
- On main itself, or in a fresh clone of it as CI makes, no marker says which
  commit was last checked: the base is then the last commit of main's first
  parents older than a day before HEAD (OV_COMPILE_ALONE_WINDOW_HOURS, 24), so
  that what landed together, with commits that waited for that landing, is
  checked as one change. A history younger than that, or --all: every source
  of the build and every header without a .cpp beside it.

Each file is compiled with -fsyntax-only and its target's flags (read from the
build's compile database) through the build's compiler launcher: the compiler
cache then answers for a file whose text, flags and every included header are
the same as when it last compiled on its own, so a repeated check costs only
the files that changed or include what changed. Nothing is written to the
build's objects.

Usage: compile_alone.py SOURCE_ROOT BUILD_DIR [--jobs N] [--all] [--limit N] [FILE...]
Exit status 1 when a file does not compile on its own.
"""

import argparse
import collections
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys

UNITY_INCLUDE = re.compile(r'^#include "([^"]+)"', re.M)
INCLUDE_LINE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*[<"]([^">]+)[">]', re.M)
SOURCE_EXTENSIONS = (".cpp", ".c", ".cxx", ".cc")
HEADER_EXTENSIONS = (".h", ".hpp")
COMPILER = re.compile(r"(^|/)(c\+\+|g\+\+|gcc|cc|clang\+\+|clang)(-\d+)?$")
# Output and dependency options of the batch's command, and the optimisation
# and debug levels a syntax check does not need.
DROPPED_WITH_VALUE = {"-o", "-MT", "-MF", "-MQ"}
DROPPED = {"-c", "-MD", "-MMD"}
# Dependents of the changed headers compiled in a run with a base; the
# whole-tree check (CI) compiles every one.
DEFAULT_LIMIT = 64
# How far back main's own check reaches (hours before HEAD's commit), and how
# many includers of its changed headers it compiles: a day's landing changes
# many headers at once.
WINDOW_HOURS = 24
WINDOW_LIMIT = 256


def git_lines(root, *args):
    result = subprocess.run(["git", "-C", root, *args], capture_output=True, text=True)
    return result.stdout.split() if result.returncode == 0 else []


def git_commit(root, revision):
    found = git_lines(root, "rev-parse", "--verify", "--quiet", revision + "^{commit}")
    return found[0] if found else None


def change_base(root):
    """The commit the change is measured from (None when there is none to
    trust: the whole tree is checked then), and whether it is main's last day
    rather than a branch's base."""
    head = git_commit(root, "HEAD")
    if not head:
        return None, False
    upstream = git_commit(root, "@{upstream}")
    if upstream:
        base = git_lines(root, "merge-base", "HEAD", upstream)
        if not base:
            return None, False
        # Nothing ahead of the upstream (a fresh clone, as CI makes): main's
        # own rule below.
        if base[0] != head:
            return base[0], False
    main = git_commit(root, "refs/heads/main")
    if main:
        base = git_lines(root, "merge-base", "HEAD", main)
        if base and base[0] != head:
            return base[0], False
    # HEAD inside main: main itself (or a fresh clone of it), whose last
    # checked commit nobody recorded; a landing and the commits that waited
    # for it are younger than the window.
    return window_base(root, head), True


def window_base(root, head):
    stamp = git_lines(root, "log", "-1", "--format=%ct", head)
    hours = float(os.environ.get("OV_COMPILE_ALONE_WINDOW_HOURS", WINDOW_HOURS))
    if not stamp:
        return None
    before = int(stamp[0]) - int(hours * 3600)
    base = git_lines(root, "rev-list", "-1", "--first-parent", f"--before=@{before}", head)
    return base[0] if base else None


def changed_files(root, base):
    files = set(git_lines(root, "diff", "--name-only", "HEAD"))
    files.update(git_lines(root, "ls-files", "--others", "--exclude-standard"))
    files.update(git_lines(root, "diff", "--name-only", base, "HEAD"))
    return {os.path.normpath(os.path.join(root, name)) for name in files}


class Build:
    """What the build knows: each source's compile command (a batch member's is
    its batch's), and which headers each object included."""

    def __init__(self, build_dir):
        self.dir = build_dir
        database = subprocess.run(["ninja", "-C", build_dir, "-t", "compdb"],
                                  capture_output=True, text=True, check=True).stdout
        self.commands = {}  # source -> (entry, unit)
        self.members = {}  # object -> sources compiled in it
        for entry in json.loads(database):
            unit = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
            if not unit.endswith(SOURCE_EXTENSIONS):
                continue
            output = os.path.normpath(os.path.join(entry["directory"], entry.get("output", "")))
            members = [unit]
            if "/Unity/unity_" in unit:
                try:
                    with open(unit, encoding="utf-8") as f:
                        members = [os.path.normpath(m) for m in UNITY_INCLUDE.findall(f.read())]
                except OSError:
                    continue
            self.members.setdefault(output, []).extend(members)
            for member in members:
                self.commands.setdefault(member, (entry, unit))
        self._includers = None

    def objects_including(self):
        """Header -> objects whose compile included it (ninja's deps log)."""
        if self._includers is None:
            self._includers = collections.defaultdict(set)
            log = subprocess.run(["ninja", "-C", self.dir, "-t", "deps"],
                                 capture_output=True, text=True).stdout
            current = None
            for line in log.splitlines():
                if not line.strip():
                    current = None
                elif not line.startswith(" "):
                    current = os.path.normpath(os.path.join(self.dir, line.split(": #deps")[0]))
                elif current:
                    self._includers[os.path.normpath(os.path.join(self.dir, line.strip()))].add(current)
        return self._includers


class IncludeGraph:
    """Each file's own #include lines, read as text and resolved beside the file
    and in the build's include folders inside the tree. Text reads more than a
    compile sees (both branches of an #if), so a reach it finds may be
    spurious, never missed."""

    INCLUDE_OPTIONS = ("-I", "-iquote", "-isystem")

    def __init__(self, root, build):
        folders = []
        entries = {id(entry): entry for entry, _ in build.commands.values()}
        for entry in entries.values():
            args = split_command(entry)
            for i, arg in enumerate(args):
                option = next((o for o in self.INCLUDE_OPTIONS if arg.startswith(o)), None)
                if not option:
                    continue
                folder = arg[len(option):] or (args[i + 1] if i + 1 < len(args) else "")
                folder = os.path.normpath(os.path.join(entry["directory"], folder))
                if (folder == root or folder.startswith(root + os.sep)) and folder not in folders:
                    folders.append(folder)
        self.folders = folders
        self.edges = {}

    def includes(self, path):
        if path not in self.edges:
            found = []
            try:
                with open(path, encoding="utf-8", errors="replace") as f:
                    names = INCLUDE_LINE.findall(f.read())
            except OSError:
                names = []
            for name in names:
                for folder in [os.path.dirname(path), *self.folders]:
                    candidate = os.path.normpath(os.path.join(folder, name))
                    if os.path.isfile(candidate):
                        found.append(candidate)
            self.edges[path] = found
        return self.edges[path]

    def distances(self, start, targets):
        """Include depth from `start` to each of `targets` it reaches."""
        reached, seen, frontier, depth = {}, {start}, [start], 0
        while frontier and len(reached) < len(targets):
            depth += 1
            following = []
            for path in frontier:
                for header in self.includes(path):
                    if header in seen:
                        continue
                    seen.add(header)
                    if header in targets:
                        reached[header] = depth
                    following.append(header)
            frontier = following
        return reached


def dependents(build, graph, headers):
    """Sources that include one of `headers`, directly or not, nearest first."""
    includers = build.objects_including()
    candidates = set()
    for header in headers:
        for obj in includers.get(header, ()):
            candidates.update(build.members.get(obj, ()))
    ranked = []
    for source in candidates:
        reached = graph.distances(source, headers)
        if reached:
            ranked.append((min(reached.values()), source))
    return [source for _, source in sorted(ranked)]


def split_command(entry):
    if "arguments" not in entry:
        entry["arguments"] = shlex.split(entry["command"])
    return entry["arguments"]


def compile_command(entry, unit, source):
    """The batch's command for one source (or a header's stub), with the
    launcher kept: the compiler cache answers for what compiled before."""
    args = split_command(entry)
    kept, skip = [], False
    for a in args:
        if skip:
            skip = False
        elif a in DROPPED_WITH_VALUE:
            skip = True
        elif a in DROPPED or a.startswith(("-O", "-g")):
            pass
        elif os.path.normpath(os.path.join(entry["directory"], a)) == unit:
            kept.append(source)
        else:
            kept.append(a)
    if not any(COMPILER.search(a) for a in kept):
        return None
    return kept + ["-fsyntax-only"]


def header_stub(root, build_dir, header):
    """A translation unit of the header alone. Its name and text hold only
    paths relative to the tree, so that the compiler cache's key is the same
    in a clone in another folder."""
    stub = os.path.join(build_dir, "compile-alone", os.path.relpath(header, root) + ".cpp")
    text = f'#include "{os.path.relpath(header, os.path.dirname(stub))}"\n'
    os.makedirs(os.path.dirname(stub), exist_ok=True)
    try:
        with open(stub, encoding="utf-8") as f:
            if f.read() == text:
                return stub
    except OSError:
        pass
    with open(stub, "w", encoding="utf-8") as f:
        f.write(text)
    return stub


def headers_alone(root, build, headers):
    """(header, command) for each header without a .cpp beside it that an object
    of the build includes, with the command of one such object."""
    includers = build.objects_including()
    checks = []
    for header in sorted(headers):
        if any(os.path.isfile(os.path.splitext(header)[0] + ext) for ext in SOURCE_EXTENSIONS):
            continue
        for obj in sorted(includers.get(header, ())):
            members = build.members.get(obj)
            if members and members[0] in build.commands:
                entry, unit = build.commands[members[0]]
                command = compile_command(entry, unit, header_stub(root, build.dir, header))
                if command:
                    checks.append((header, entry["directory"], command))
                break
    return checks


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("root")
    parser.add_argument("build_dir")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--all", action="store_true", help="every source and header of the build")
    parser.add_argument("--limit", type=int, default=None,
                        help="at most this many includers of changed headers (a run with a base)")
    parser.add_argument("files", nargs="*", help="files to check instead of the changed ones")
    options = parser.parse_intermixed_args()
    root = os.path.abspath(options.root)
    build = Build(os.path.abspath(options.build_dir))
    in_tree = lambda path: path.startswith(root + os.sep)

    base, main_day = None, False
    whole_tree = options.all
    if options.files:
        files = {os.path.normpath(os.path.join(root, name)) for name in options.files}
    elif not whole_tree:
        base, main_day = change_base(root)
        whole_tree = base is None
    if whole_tree:
        sources = sorted(s for s in build.commands if in_tree(s) and os.path.isfile(s))
        headers = {h for h in build.objects_including() if in_tree(h) and h.endswith(HEADER_EXTENSIONS)
                   and not h.startswith(build.dir + os.sep)}
        left = 0
        scope = "the whole tree"
    else:
        if base:
            files = changed_files(root, base)
        files = {f for f in files if os.path.isfile(f)}
        headers = {f for f in files if f.endswith(HEADER_EXTENSIONS)}
        changed = {f for f in files if f.endswith(SOURCE_EXTENSIONS)}
        # The .cpp beside a changed header, also where the deps log does not
        # know the header yet (a build older than the change).
        changed.update(p for p in (os.path.splitext(h)[0] + ".cpp" for h in headers) if os.path.isfile(p))
        including = [s for s in dependents(build, IncludeGraph(root, build), headers) if s not in changed]
        limit = options.limit
        if limit is None:
            default = WINDOW_LIMIT if main_day else DEFAULT_LIMIT
            limit = int(os.environ.get("OV_COMPILE_ALONE_LIMIT", default))
        limit = max(0, limit)
        left = max(0, len(including) - limit)
        sources = sorted(changed) + including[:limit]
        scope = f"changes since {base[:10]}" if base else "the files named"

    checks = []
    for source in sources:
        if source in build.commands:  # else not part of this build (a fuzz-only file, say)
            entry, unit = build.commands[source]
            command = compile_command(entry, unit, source)
            if command:
                checks.append((source, entry["directory"], command))
    checks += headers_alone(root, build, headers)
    if not checks:
        print(f"compile alone ({scope}): no file to check")
        return 0

    def check(item):
        path, directory, command = item
        result = subprocess.run(command, cwd=directory, capture_output=True, text=True)
        return path, result.returncode, result.stderr

    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, options.jobs)) as pool:
        for path, status, errors in pool.map(check, checks):
            if status != 0:
                failed += 1
                print(f"{os.path.relpath(path, root)} does not compile on its own:\n{errors}")
    note = f", {left} more including a changed header left to the whole-tree check (--all)" if left else ""
    print(f"compile alone ({scope}): {len(checks)} file(s), {failed} failed{note}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
