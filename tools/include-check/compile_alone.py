#!/usr/bin/env python3
"""Compiles source files on their own, outside their unity batch, so that an
include that only a neighbour in the batch supplies fails here instead of in a
later change that moves the batches.

What is checked:
- On a branch: its change against its base (the merge base with the upstream
  branch, or without one with the local main branch, or without that with
  origin/main, as in a clone made with -b BRANCH), with what the working
  tree changed on top. A changed .cpp is compiled; a changed header is
  compiled as a translation unit of its own when no .cpp sits beside it (with
  the flags of a target that includes it), and so is every source that
  includes it, directly or not, however many. Which objects include it is the
  build's own record (ninja's deps log); within a unity batch, the members
  whose own includes reach it.
- On main itself, or in a fresh clone of it: only what the working tree
  changed, usually nothing. What landed on main was checked on its branch;
  the ctest test source_includes guards the whole tree by reading it as text.
- --all: every source of the build and every header without a .cpp beside it.

Each file is compiled with -fsyntax-only and its target's flags (read from the
build's compile database) through the build's compiler launcher: the compiler
cache then answers for a file whose text, flags and every included header are
the same as when it last compiled on its own. Nothing is written to the
build's objects. The run ends with one line: what it checked, how many files
and the CPU time it took.

A shallow clone whose history stops before the branch meets main (`git clone
--depth 1 -b BRANCH`) checks what it can know and says so in its line: with
the last commit's parent, that commit's changes and the working tree's;
with one commit only, the working tree's changes and the whole tree read as
text (check_includes.py, the guard of the ctest test source_includes).

A git or ninja call that fails (no repository, no main to compare with in a
whole history, no build or a build whose dependency log is lost) ends the
check with exit status 2 and says why: it never reads as nothing to check.

Usage: compile_alone.py SOURCE_ROOT BUILD_DIR [--jobs N] [--all] [FILE...]
Exit status 1 when a file does not compile on its own, 2 when the check
could not tell what to compile.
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

import check_includes

UNITY_INCLUDE = re.compile(r'^#include "([^"]+)"', re.M)
INCLUDE_LINE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*[<"]([^">]+)[">]', re.M)
SOURCE_EXTENSIONS = (".cpp", ".c", ".cxx", ".cc")
HEADER_EXTENSIONS = (".h", ".hpp")
COMPILER = re.compile(r"(^|/)(c\+\+|g\+\+|gcc|cc|clang\+\+|clang)(-\d+)?$")
# Output and dependency options of the batch's command, and the optimisation
# and debug levels a syntax check does not need.
DROPPED_WITH_VALUE = {"-o", "-MT", "-MF", "-MQ"}
DROPPED = {"-c", "-MD", "-MMD"}


class CheckError(Exception):
    """A tool the check relies on failed: what to check is unknown."""


def run_tool(args, cwd=None, allowed=(0,)):
    """A git or ninja call's output; any other exit status, or the tool
    missing, is a CheckError: it never reads as an empty answer."""
    try:
        result = subprocess.run(args, cwd=cwd, capture_output=True, text=True)
    except OSError as error:
        raise CheckError(f"{args[0]} could not run: {error}") from error
    if result.returncode not in allowed:
        raise CheckError(f"`{' '.join(args)}` failed (exit status {result.returncode}): "
                         f"{result.stderr.strip() or result.stdout.strip() or 'it printed nothing'}")
    return result


def git_lines(root, *args):
    return run_tool(["git", "-C", root, *args]).stdout.splitlines()


def git_commit(root, revision):
    """The commit REVISION names, None when it names none (a branch that does
    not exist, no upstream)."""
    found = run_tool(["git", "-C", root, "rev-parse", "--verify", "--quiet", revision + "^{commit}"],
                     allowed=(0, 1)).stdout.splitlines()
    return found[0] if found else None


def upstream(root):
    """The upstream branch's ref of the checked-out branch, None without one
    (no upstream set, a detached HEAD)."""
    branch = run_tool(["git", "-C", root, "symbolic-ref", "-q", "HEAD"], allowed=(0, 1)).stdout.strip()
    if not branch:
        return None
    found = git_lines(root, "for-each-ref", "--format=%(upstream)", branch)
    return found[0] if found else None


def shallow(root):
    return run_tool(["git", "-C", root, "rev-parse", "--is-shallow-repository"]).stdout.strip() == "true"


def change_base(root):
    """The commit the change is measured from and what it is: a branch's base,
    or HEAD itself when nothing is ahead of main (main, a fresh clone of it),
    where only the working tree's changes are the change. Compared in this
    order: the upstream branch (the commits not pushed yet), the local main,
    and main as the origin has it (a clone made with -b BRANCH has no local
    main). The third element is True where the base is not known whole and
    the tree is to be read as text as well (see shallow_base)."""
    head = git_commit(root, "HEAD")
    if not head:
        raise CheckError("HEAD names no commit")
    mains = [name for name in ("refs/heads/main", "refs/remotes/origin/main") if git_commit(root, name)]
    cut = shallow(root)
    if not mains and not cut:
        raise CheckError("neither main nor origin/main is there to compare with: "
                         "name the files to check, or check --all")
    main_known = False
    for revision in [upstream(root), *mains]:
        other = git_commit(root, revision) if revision else None
        if not other:
            continue
        where = revision.removeprefix("refs/heads/").removeprefix("refs/remotes/")
        found = run_tool(["git", "-C", root, "merge-base", "HEAD", other], allowed=(0, 1)).stdout.split()
        if not found:
            if cut:
                continue  # the shared commit lies beyond the clone's depth
            raise CheckError(f"HEAD and {where} share no commit: name the files to check, or check --all")
        if found[0] != head:
            return found[0], f"changes since {found[0][:10]} on {where}", False
        main_known = main_known or revision in mains
    if main_known or not cut:
        return head, "nothing ahead of main: only the working tree's changes", False
    return shallow_base(root, head)


def shallow_base(root, head):
    """A shallow clone (`git clone --depth N -b BRANCH`) whose history stops
    before the branch meets main: what it can know. With the last commit's
    parent, that commit's changes; without it (depth 1), only the working
    tree's, and the whole tree read as text (check_includes.py), which
    stands for what the branch changed."""
    parent = git_commit(root, "HEAD^")
    if parent:
        return parent, "shallow history, no base with main: the last commit's changes and the working tree's", False
    return head, ("shallow history of one commit, no base with main: the working tree's changes, "
                  "and the whole tree read as text"), True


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
        database = run_tool(["ninja", "-C", build_dir, "-t", "compdb"]).stdout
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
            log = run_tool(["ninja", "-C", self.dir, "-t", "deps"]).stdout
            current = None
            for line in log.splitlines():
                if not line.strip():
                    current = None
                elif not line.startswith(" "):
                    current = os.path.normpath(os.path.join(self.dir, line.split(": #deps")[0]))
                elif current:
                    self._includers[os.path.normpath(os.path.join(self.dir, line.strip()))].add(current)
            # A lost or unreadable log leaves ninja nothing to list (it starts
            # it over): no includer of any header would be checked.
            if self.members and not self._includers:
                raise CheckError(f"the build's dependency log in {self.dir} names no included file: "
                                 "build first, so that it records which objects include what")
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

    def reaches(self, start, targets):
        """Whether `start` includes one of `targets`, directly or not."""
        seen, frontier = {start}, [start]
        while frontier:
            following = []
            for path in frontier:
                for header in self.includes(path):
                    if header in targets:
                        return True
                    if header not in seen:
                        seen.add(header)
                        following.append(header)
            frontier = following
        return False


def dependents(build, graph, headers):
    """Every source that includes one of `headers`, directly or not."""
    if not headers:
        return []
    includers = build.objects_including()
    candidates = set()
    for header in headers:
        for obj in includers.get(header, ()):
            candidates.update(build.members.get(obj, ()))
    return sorted(source for source in candidates if graph.reaches(source, headers))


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
    if not headers:
        return []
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


def cpu_seconds():
    """User and system time of this process and the compiles it waited for."""
    times = os.times()
    return times.user + times.system + times.children_user + times.children_system


def main(argv=None):
    try:
        return check(argv)
    except CheckError as error:
        print(f"compile alone: nothing was checked: {error}", file=sys.stderr)
        return 2


def check(argv):
    parser = argparse.ArgumentParser()
    parser.add_argument("root")
    parser.add_argument("build_dir")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--all", action="store_true", help="every source and header of the build")
    parser.add_argument("files", nargs="*", help="files to check instead of the changed ones")
    options = parser.parse_intermixed_args(argv)
    root = os.path.abspath(options.root)
    build = Build(os.path.abspath(options.build_dir))
    in_tree = lambda path: path.startswith(root + os.sep)
    read_as_text = False

    if options.all:
        changed = {s for s in build.commands if in_tree(s) and os.path.isfile(s)}
        headers = {h for h in build.objects_including() if in_tree(h) and h.endswith(HEADER_EXTENSIONS)
                   and not h.startswith(build.dir + os.sep)}
        including = []
        scope = "the whole tree"
    else:
        if options.files:
            files = {os.path.normpath(os.path.join(root, name)) for name in options.files}
            scope = "the files named"
        else:
            base, scope, read_as_text = change_base(root)
            files = changed_files(root, base)
        files = {f for f in files if os.path.isfile(f)}
        headers = {f for f in files if f.endswith(HEADER_EXTENSIONS)}
        changed = {f for f in files if f.endswith(SOURCE_EXTENSIONS)}
        # The .cpp beside a changed header, also where the deps log does not
        # know the header yet (a build older than the change).
        changed.update(p for p in (os.path.splitext(h)[0] + ".cpp" for h in headers) if os.path.isfile(p))
        including = [s for s in dependents(build, IncludeGraph(root, build), headers) if s not in changed]

    checks = []
    kinds = collections.Counter()
    source_kind = "source(s)" if options.all else "changed"
    for kind, group in ((source_kind, sorted(changed)), ("including a changed header", including)):
        for source in group:
            if source in build.commands:  # else not part of this build (a fuzz-only file, say)
                entry, unit = build.commands[source]
                command = compile_command(entry, unit, source)
                if command:
                    checks.append((source, entry["directory"], command))
                    kinds[kind] += 1
    alone = headers_alone(root, build, headers)
    checks += alone
    kinds["header(s) on their own"] += len(alone)

    def compile_one(item):
        path, directory, command = item
        result = subprocess.run(command, cwd=directory, capture_output=True, text=True)
        return path, result.returncode, result.stderr

    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, options.jobs)) as pool:
        for path, status, errors in pool.map(compile_one, checks):
            if status != 0:
                failed += 1
                print(f"{os.path.relpath(path, root)} does not compile on its own:\n{errors}")
    text, problems = "", []
    if read_as_text:
        problems, read = check_includes.include_problems(root)
        for line in problems:
            print(line)
        text = f", {len(problems)} include problem(s) in {read} files read"
    parts = ", ".join(f"{count} {kind}" for kind, count in kinds.items() if count)
    print(f"compile alone ({scope}): {len(checks)} file(s), {failed} failed{f' ({parts})' if parts else ''}{text}, "
          f"{cpu_seconds():.1f} CPU-s")
    return 1 if failed or problems else 0


if __name__ == "__main__":
    sys.exit(main())
