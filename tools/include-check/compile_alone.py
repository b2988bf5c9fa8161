#!/usr/bin/env python3
"""Compiles the source files a change touches on their own, outside their
unity batch, so that an include that only a neighbour in the batch supplies
fails here instead of in a later change that moves the batches.

The files are those changed in the working tree, and in the commits not yet
on the upstream branch (or, without one, in the last commit): each changed
.cpp, and the .cpp beside each changed header. Each is compiled with its
target's own flags (read from the build's compile database) with
-fsyntax-only, so nothing is written and the build's objects stay as they are.

Usage: compile_alone.py SOURCE_ROOT BUILD_DIR [--jobs N] [FILE...]
Exit status 1 when a file does not compile on its own.
"""

import argparse
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys

UNITY_INCLUDE = re.compile(r'^#include "([^"]+)"', re.M)
# Output and dependency options of the batch's command, and the optimisation
# and debug levels a syntax check does not need.
DROPPED_WITH_VALUE = {"-o", "-MT", "-MF", "-MQ"}
DROPPED = {"-c", "-MD", "-MMD"}


def git_lines(root, *args):
    result = subprocess.run(["git", "-C", root, *args], capture_output=True, text=True)
    return result.stdout.split() if result.returncode == 0 else []


def changed_files(root):
    files = set(git_lines(root, "diff", "--name-only", "HEAD"))
    files.update(git_lines(root, "ls-files", "--others", "--exclude-standard"))
    # The commits not yet upstream; where there are none (a fresh clone, as CI
    # makes), the last commit, so the run always compiles what it brought.
    upstream = git_lines(root, "rev-parse", "--verify", "--quiet", "@{upstream}")
    since = "@{upstream}" if upstream and upstream != git_lines(root, "rev-parse", "HEAD") else "HEAD~1"
    if git_lines(root, "rev-parse", "--verify", "--quiet", since):
        files.update(git_lines(root, "diff", "--name-only", since, "HEAD"))
    return files


def sources_to_check(root, files):
    sources = set()
    for name in files:
        path = os.path.join(root, name)
        stem, ext = os.path.splitext(path)
        if ext in (".cpp", ".c"):
            sources.add(os.path.normpath(path))
        elif ext in (".h", ".hpp"):
            for suffix in (".cpp", ".c"):
                sources.add(os.path.normpath(stem + suffix))
    return {path for path in sources if os.path.isfile(path)}


def commands_by_source(build_dir):
    """Maps every source to the command of the unity batch that includes it
    (or to its own command where it is not batched)."""
    database = subprocess.run(["ninja", "-C", build_dir, "-t", "compdb"],
                              capture_output=True, text=True, check=True).stdout
    commands = {}
    for entry in json.loads(database):
        unit = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
        if not unit.endswith((".cpp", ".c", ".cxx")):
            continue
        if "/Unity/unity_" in unit:
            try:
                with open(unit, encoding="utf-8") as f:
                    members = UNITY_INCLUDE.findall(f.read())
            except OSError:
                continue
            for member in members:
                commands.setdefault(os.path.normpath(member), (entry, unit))
        else:
            commands.setdefault(unit, (entry, unit))
    return commands


def alone_command(entry, unit, source):
    args = shlex.split(entry["command"])
    # Drop the launcher (cmake -E env … ccache) in front of the compiler.
    compilers = [i for i, a in enumerate(args) if re.search(r"(^|/)(c\+\+|g\+\+|gcc|cc|clang\+\+|clang)(-\d+)?$", a)]
    args = args[compilers[-1]:] if compilers else args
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
    return kept + ["-fsyntax-only"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("root")
    parser.add_argument("build_dir")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("files", nargs="*", help="files to check instead of the changed ones")
    options = parser.parse_intermixed_args()
    root = os.path.abspath(options.root)
    files = options.files or sorted(changed_files(root))
    sources = sorted(sources_to_check(root, files))
    if not sources:
        print("compile alone: no changed source file")
        return 0
    commands = commands_by_source(os.path.abspath(options.build_dir))

    def check(source):
        if source not in commands:
            return source, 0, ""  # not part of this build (a fuzz-only file, say)
        entry, unit = commands[source]
        result = subprocess.run(alone_command(entry, unit, source), cwd=entry["directory"],
                                capture_output=True, text=True)
        return source, result.returncode, result.stderr

    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, options.jobs)) as pool:
        for source, status, errors in pool.map(check, sources):
            if status != 0:
                failed += 1
                print(f"{os.path.relpath(source, root)} does not compile on its own:\n{errors}")
    print(f"compile alone: {len(sources)} changed file(s), {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
