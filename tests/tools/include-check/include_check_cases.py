"""Cases of the include checks, each on a small tree of its own."""

import contextlib
import io
import os
import shutil
import subprocess
import sys
import tempfile
import textwrap
import time
import unittest
import unittest.mock

import check_includes
import compile_alone

LABEL_HEADER = """\
#pragma once
class UILabel {
public:
    int width() const { return 3; }
};
"""

CARD_HEADER = '#pragma once\n#include "uikit/UILabel.h"\nint cardWidth(const UILabel& label);\n'
# The header change that broke a file outside its batch: an include became a
# forward declaration, and a file that uses the whole class through it
# compiles only where a neighbour in the batch includes the class.
CARD_HEADER_FORWARD = "#pragma once\nclass UILabel;\nint cardWidth(const UILabel& label);\n"
# The class's own header, with one member or declaration: its members are
# the source's to use, whatever the header includes.
CASE_HEADER = "#pragma once\n#include <memory>\nclass UILabel;\nclass Case {{\npublic:\n    int f();\n    {}\n}};\n"
SECOND_SOURCE = '#include "screens/Deck.h"\nint second(const UILabel& l) { return l.width(); }\n'


class TreeCase(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.root)

    def write(self, name, text):
        path = os.path.join(self.root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(textwrap.dedent(text))
        return path

    def write_case(self, code, prefix):
        """screens/Case.cpp of CODE after PREFIX; CODE as (header, source)
        also writes the class's own header screens/Case.h, which the source
        includes."""
        header_path = os.path.join(self.root, "screens/Case.h")
        if os.path.exists(header_path):
            os.remove(header_path)
        if isinstance(code, tuple):
            header, code = code
            self.write("screens/Case.h", header)
            prefix += '#include "screens/Case.h"\n'
        self.write("screens/Case.cpp", prefix + code)

    def problems(self):
        """The check's exit status and lines, run in this process: the cases
        read trees of a few files, where a new interpreter would cost more."""
        problems, _ = check_includes.include_problems(self.root)
        return (1 if problems else 0), problems


class CheckIncludesTest(TreeCase):
    def test_a_class_named_without_any_declaration_in_reach_is_reported(self):
        self.write("uikit/UILabel.h", LABEL_HEADER)
        self.write("screens/Banner.cpp", """\
            #include <memory>
            int bannerWidth(const UILabel& label) { return label.width(); }
            """)
        # As ctest runs it: the lines on the output, the count beside, status 1.
        result = subprocess.run([sys.executable, check_includes.__file__, self.root],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout.splitlines(), ["screens/Banner.cpp: uses UILabel, which nothing it includes "
                                                      "declares (its header: uikit/UILabel.h)"])
        self.assertEqual(result.stderr, "1 include problem(s) in 2 files\n")

    def test_what_the_file_can_see_is_not_reported(self):
        cases = {
            "the header itself": '#include "uikit/UILabel.h"\nint f(UILabel*);\n',
            "the header through another": '#include "screens/Banner.h"\nint f(UILabel*);\n',
            "a forward declaration": "class UILabel;\nint f(UILabel*);\n",
            "a name of its own": "template <typename UILabel> int f(UILabel*);\n",
            "a member or another namespace's name": "int f(Row r) { return r.UILabel + other::UILabel; }\n",
            "a comment or a text": '// UILabel\nconst char* k = "UILabel";\n',
        }
        self.write("uikit/UILabel.h", LABEL_HEADER)
        self.write("screens/Banner.h", '#pragma once\n#include "uikit/UILabel.h"\n')
        for name, code in cases.items():
            with self.subTest(name):
                path = self.write("screens/Case.cpp", code)
                status, lines = self.problems()
                self.assertEqual((status, lines), (0, []))
                os.remove(path)

    def test_a_whole_class_used_where_only_a_forward_declaration_is_in_reach_is_reported(self):
        cases = {
            "a member through a reference": "int f(const UILabel& label) { return label.width(); }\n",
            "a member through a pointer": "int f(UILabel* label) {\n  if (!label) return 0;\n  return label->width();\n}\n",
            "a member through an owning pointer": "int f() {\n  Ref<UILabel> label = make();\n  return label->width();\n}\n",
            "a value of its own": "int f() {\n  UILabel label;\n  return 1;\n}\n",
            "a static member": "int f() { return UILabel::kLines; }\n",
            "an object made": "auto f() { return New<UILabel>(); }\n",
            "a cast": "bool f(Ref<UIView> v) { return std::dynamic_pointer_cast<UILabel>(v) != nullptr; }\n",
            "its size": "int f() { return sizeof(UILabel); }\n",
            "a base": "class Fancy : public UIView, public UILabel {\n};\n",
            # Members the class's own header declares with a class it only
            # forward-declares: the source never names the class.
            "a pointer member": (CASE_HEADER.format("UILabel* label_ = nullptr;"),
                                 "int Case::f() { return label_ ? label_->width() : 0; }\n"),
            "an owning pointer member reached through another object": (
                CASE_HEADER.format("std::unique_ptr<UILabel> label_;"),
                "int Case::f() {\n  auto self = this;\n  return self->label_->width();\n}\n"),
            "a reference member": (CASE_HEADER.format("UILabel& label_;"), "int Case::f() { return label_.width(); }\n"),
        }
        self.write("uikit/UILabel.h", LABEL_HEADER)
        self.write("uikit/UIView.h", "#pragma once\nclass UIView {};\n")
        for name, code in cases.items():
            with self.subTest(name):
                self.write_case(code, '#include "uikit/UIView.h"\nclass UILabel;\n')
                status, lines = self.problems()
                self.assertEqual((status, lines), (1, ["screens/Case.cpp: uses the whole UILabel, of which it sees "
                                                       "only a forward declaration (its header: uikit/UILabel.h)"]))

    def test_what_a_forward_declaration_serves_is_not_reported(self):
        cases = {
            "a pointer passed on": "int g(UILabel*);\nint f(UILabel* label) { return g(label); }\n",
            "the owning pointer's own members": "bool f(const Ref<UILabel>& label) { return label.get() != nullptr; }\n",
            "a weak pointer's lock": "bool f(Weak<UILabel> label) { return label.lock() != nullptr; }\n",
            "a declaration without a body": "int f(const UILabel& label);\nint g(Row label) { return label.width; }\n",
            "a name of another class in another function":
                "int f(UILabel* view) { return view != nullptr; }\nint g(Row* view) { return view->width; }\n",
            "another namespace's class": "int f() { return other::UILabel::kLines + sizeof(other::UILabel); }\n",
            "a reference member": "struct Holder {\n    UILabel& label;\n};\n",
            "the size of a pointer": "unsigned long f() { return sizeof(UILabel*) + sizeof(const UILabel*); }\n",
            "a pointer member passed on": (CASE_HEADER.format("UILabel* label_ = nullptr;"),
                                           "int g(UILabel*);\nint Case::f() { return g(label_); }\n"),
            "an owning pointer member's own members": (CASE_HEADER.format("std::unique_ptr<UILabel> label_;"),
                                                       "int Case::f() { return label_.get() != nullptr; }\n"),
            "a parameter of the header's, not a member": (
                CASE_HEADER.format("int g(UILabel* label);"),
                "int Case::f() { return 0; }\nint h(Row* label) { return label->width; }\n"),
        }
        self.write("uikit/UILabel.h", LABEL_HEADER)
        for name, code in cases.items():
            with self.subTest(name):
                self.write_case(code, "class UILabel;\n")
                status, lines = self.problems()
                self.assertEqual((status, lines), (0, []))

    def test_a_header_that_turns_an_include_into_a_forward_declaration_breaks_a_far_includer(self):
        # Second.cpp reaches the label through the deck and the card; once the
        # card only declares it, the file compiles only beside one that
        # includes it (the unity batch) and fails on its own.
        self.write("uikit/UILabel.h", LABEL_HEADER)
        self.write("screens/Card.h", CARD_HEADER)
        self.write("screens/Deck.h", '#pragma once\n#include "screens/Card.h"\n')
        self.write("screens/First.cpp", '#include "uikit/UILabel.h"\nint first() { return UILabel().width(); }\n')
        self.write("screens/Second.cpp", SECOND_SOURCE)
        self.assertEqual(self.problems(), (0, []))
        self.write("screens/Card.h", CARD_HEADER_FORWARD)
        self.assertEqual(self.problems(), (1, ["screens/Second.cpp: uses the whole UILabel, of which it sees only "
                                               "a forward declaration (its header: uikit/UILabel.h)"]))

    def test_a_header_included_twice_is_reported(self):
        self.write("uikit/UILabel.h", LABEL_HEADER)
        self.write("screens/Banner.cpp", '#include "uikit/UILabel.h"\n#include <vector>\n#include "uikit/UILabel.h"\n')
        status, lines = self.problems()
        self.assertEqual((status, lines), (1, ['screens/Banner.cpp: includes "uikit/UILabel.h" twice']))


class BuildCase(TreeCase):
    """A tree with a build folder of one unity batch, compiled as CMake's
    builds are: through the compiler cache where there is one, its paths
    relative to the tree, so that a case's compiles hit in the next run,
    and recording which headers the batch included."""

    def setUp(self):
        super().setUp()
        if not shutil.which("ninja") or not shutil.which("c++") or not shutil.which("git"):
            self.skipTest("needs ninja, git and a C++ compiler")
        self.build = os.path.join(self.root, "build")
        self.write(".gitignore", "build/\n")

    def write_batch(self, names, cached=True):
        batch = self.write("build/Unity/unity_0_cxx.cxx", "".join(
            f'#include "{os.path.join(self.root, "screens", name)}"\n' for name in names))
        launcher = (f"env CCACHE_BASEDIR={self.root} CCACHE_NOHASHDIR=1 CCACHE_SLOPPINESS=include_file_mtime,"
                    f"include_file_ctime ccache " if cached and shutil.which("ccache") else "")
        self.write("build/build.ninja", f"""\
            rule cxx
              command = {launcher}c++ -I{self.root} -O2 -MD -MF $out.d -o $out -c $in
              depfile = $out.d
              deps = gcc
            build batch.o: cxx {batch}
            """)

    def build_batch(self):
        batch = subprocess.run(["ninja", "-C", self.build], capture_output=True, text=True)
        self.assertEqual(batch.returncode, 0, batch.stdout)

    def compile_alone(self, *arguments):
        """The check's exit status and output, run in this process: a new
        interpreter for each of the cases' twenty-odd runs cost more than
        their compiles did (one case runs the script as scripts/test does)."""
        out, err = io.StringIO(), io.StringIO()
        with unittest.mock.patch.dict(os.environ, self.git_environment()), \
                contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):
            status = compile_alone.main([self.root, self.build, *arguments])
        return subprocess.CompletedProcess(arguments, status, out.getvalue(), err.getvalue())

    def git_environment(self):
        # The case's folder is its own repository or none, wherever the
        # temporary folder lies.
        return {"GIT_CEILING_DIRECTORIES": os.path.dirname(self.root)}

    def git(self, *arguments, env=None):
        subprocess.run(["git", "-C", self.root, "-c", "user.name=t", "-c", "user.email=t@example.invalid",
                        *arguments], check=True, capture_output=True, env=env)

    def commit(self, message, days_ago=0):
        self.git("add", "-A")
        env = dict(os.environ)
        if days_ago:
            stamp = f"@{int(time.time()) - days_ago * 86400} +0000"
            env.update(GIT_COMMITTER_DATE=stamp, GIT_AUTHOR_DATE=stamp)
        self.git("commit", "-q", "-m", message, env=env)


class CompileAloneTest(BuildCase):
    """A file that compiles only in its batch: its neighbour brings the header."""

    def setUp(self):
        super().setUp()
        self.write("uikit/UILabel.h", LABEL_HEADER)
        self.write("screens/First.cpp", '#include "uikit/UILabel.h"\nint first() { return 1; }\n')
        self.write("screens/Second.cpp", "class UILabel;\nint second(const UILabel& l) { return l.width(); }\n")
        self.write_batch(["First.cpp", "Second.cpp"])

    def test_the_batch_builds_but_the_file_alone_does_not(self):
        self.build_batch()
        # As scripts/test runs it: the script in an interpreter of its own.
        result = subprocess.run([sys.executable, compile_alone.__file__, self.root, self.build, "screens/Second.cpp"],
                                capture_output=True, text=True, env=dict(os.environ, **self.git_environment()))
        self.assertEqual(result.returncode, 1)
        self.assertIn("screens/Second.cpp does not compile on its own", result.stdout)
        self.assertIn("incomplete type", result.stdout)

    def test_a_changed_header_checks_the_file_beside_it(self):
        self.write("uikit/UILabel.cpp", '#include "uikit/UILabel.h"\nint labelWidth() { return UILabel().width(); }\n')
        self.build_batch()
        result = self.compile_alone("uikit/UILabel.h", "screens/First.cpp")
        # UILabel.cpp is in no batch of this build, so only First.cpp is compiled.
        self.assertEqual(result.returncode, 0, result.stdout)
        self.assertIn("1 file(s), 0 failed", result.stdout)


class HeaderChangeTree(BuildCase):
    """A unity batch of two files: First.cpp includes the label itself, Second.cpp
    reaches it through Deck.h, which includes Card.h, which includes it."""

    def setUp(self):
        super().setUp()
        self.write("uikit/UILabel.h", LABEL_HEADER)
        self.write("screens/Card.h", CARD_HEADER)
        self.write("screens/Deck.h", '#pragma once\n#include "screens/Card.h"\n')
        self.write("screens/First.cpp", '#include "uikit/UILabel.h"\nint first() { return UILabel().width(); }\n')
        self.write("screens/Second.cpp", SECOND_SOURCE)
        self.write_batch(["First.cpp", "Second.cpp"])


class ManyIncludersTest(HeaderChangeTree):
    """Most of the cases' compiles: the ctest test include_check_many_includers,
    which runs beside the other cases rather than after them."""

    def test_a_branch_checks_every_file_that_includes_a_changed_header_however_many(self):
        # Sixty-five files include the card header directly; the one it breaks
        # reaches it through the deck, farther than all of them.
        near = [f"Near{i}.cpp" for i in range(65)]
        for i, name in enumerate(near):
            self.write(f"screens/{name}", f'#include "screens/Card.h"\nint near{i}() {{ return {i}; }}\n')
        # Without the cache: a miss of one of these tiny files costs three
        # times its compile (the cache preprocesses it first), and an empty
        # cache, as CI has, misses all of them.
        self.write_batch(["First.cpp", *near, "Second.cpp"], cached=False)
        self.git("init", "-q", "-b", "main")
        self.commit("labels, cards and many screens")
        self.git("checkout", "-q", "-b", "work")
        self.write("screens/Card.h", CARD_HEADER_FORWARD)
        self.commit("cards declare the label")
        self.build_batch()
        result = self.compile_alone("--jobs", "4")
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertIn("screens/Second.cpp does not compile on its own", result.stdout)
        # Every includer and the header on its own; First.cpp includes only the label.
        self.assertRegex(result.stdout, r"compile alone \(changes since [0-9a-f]{10} on main\): 67 file\(s\), "
                                        r"1 failed \(66 including a changed header, 1 header\(s\) on their own\), "
                                        r"[0-9]+\.[0-9] CPU-s\n$")


class HeaderChangeTest(HeaderChangeTree):
    def test_a_header_change_checks_every_file_that_includes_it_directly_or_not(self):
        self.build_batch()
        before = self.compile_alone("screens/Card.h")
        self.assertEqual(before.returncode, 0, before.stdout)
        self.write("screens/Card.h", CARD_HEADER_FORWARD)
        self.build_batch()  # the batch still builds: First.cpp brings the class
        result = self.compile_alone("screens/Card.h")
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertIn("screens/Second.cpp does not compile on its own", result.stdout)
        self.assertNotIn("screens/First.cpp does not", result.stdout)
        # Second.cpp and the header alone; First.cpp, in the batch but not
        # including the header, is not compiled.
        self.assertIn("2 file(s), 1 failed", result.stdout)

    def test_a_header_without_a_source_beside_it_is_compiled_alone(self):
        # (<cstddef>: a standard header that costs little to compile twice)
        self.write("screens/Deck.h", '#pragma once\n#include "screens/Card.h"\nstd::size_t deckSize();\n')
        self.write("screens/Second.cpp", '#include <cstddef>\n#include "screens/Deck.h"\n'
                   'int second(const UILabel& l) { return l.width(); }\n')
        self.build_batch()
        result = self.compile_alone("screens/Deck.h")
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertIn("screens/Deck.h does not compile on its own", result.stdout)
        self.assertIn("does not name a type", result.stdout)
        self.assertIn("2 file(s), 1 failed", result.stdout)

    def test_a_branch_is_checked_against_main_not_only_its_last_commit(self):
        self.git("init", "-q", "-b", "main")
        self.commit("labels and cards")
        self.git("checkout", "-q", "-b", "work")
        self.write("screens/Card.h", CARD_HEADER_FORWARD)
        self.commit("cards declare the label")
        self.write("screens/First.cpp", '#include "uikit/UILabel.h"\nint first() { return UILabel().width() + 1; }\n')
        self.commit("first counts one more")
        self.build_batch()
        result = self.compile_alone()
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertIn("screens/Second.cpp does not compile on its own", result.stdout)
        self.assertRegex(result.stdout, r"compile alone \(changes since [0-9a-f]{10} on main\)")

    def test_a_clone_of_a_branch_is_checked_against_origin_main(self):
        # As `git clone -b work` leaves it: the branch and its upstream at the
        # same commit, main only as origin/main.
        self.git("init", "-q", "-b", "main")
        self.commit("labels and cards")
        self.git("checkout", "-q", "-b", "work")
        self.write("screens/Card.h", CARD_HEADER_FORWARD)
        self.commit("cards declare the label")
        self.git("remote", "add", "origin", self.root)
        self.git("fetch", "-q", "origin")
        self.git("branch", "-q", "--set-upstream-to=origin/work")
        self.git("branch", "-q", "-D", "main")
        self.build_batch()
        result = self.compile_alone()
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertIn("screens/Second.cpp does not compile on its own", result.stdout)
        self.assertRegex(result.stdout, r"compile alone \(changes since [0-9a-f]{10} on origin/main\): "
                                        r"2 file\(s\), 1 failed")

    def test_a_failed_git_or_ninja_call_stops_the_check_and_says_why(self):
        # Each would otherwise read as a change with nothing in it.
        def no_repository():
            pass

        def no_main():
            self.git("init", "-q", "-b", "work")
            self.commit("labels and cards")

        def lost_dependency_log():
            self.git("init", "-q", "-b", "main")
            self.commit("labels and cards")
            with open(os.path.join(self.build, ".ninja_deps"), "wb") as log:
                log.write(b"not a log")

        def no_build():
            self.git("init", "-q", "-b", "main")
            self.commit("labels and cards")
            os.remove(os.path.join(self.build, "build.ninja"))

        def no_shared_commit():
            self.git("init", "-q", "-b", "main")
            self.commit("labels and cards")
            self.git("checkout", "-q", "--orphan", "work")
            self.commit("a history of its own")

        cases = [(no_repository, [], "git"), (no_main, [], "neither main nor origin/main"),
                 (no_shared_commit, [], "HEAD and main share no commit"),
                 (lost_dependency_log, ["screens/Card.h"], "dependency log"), (no_build, [], "ninja")]
        for make, arguments, reason in cases:
            with self.subTest(make.__name__):
                shutil.rmtree(os.path.join(self.root, ".git"), ignore_errors=True)
                self.build_batch()
                make()
                result = self.compile_alone(*arguments)
                self.assertEqual(result.returncode, 2, result.stdout + result.stderr)
                self.assertEqual(result.stdout, "")
                self.assertRegex(result.stderr, r"^compile alone: nothing was checked: .*" + reason)

    def test_a_shallow_clone_of_a_branch_checks_what_it_can_know(self):
        # The branch's last commit turns the card's include into a forward
        # declaration; its merge base with main lies beyond the clone's depth.
        self.git("init", "-q", "-b", "main")
        self.commit("labels and cards")
        self.git("checkout", "-q", "-b", "work")
        self.write("screens/First.cpp", '#include "uikit/UILabel.h"\nint first() { return UILabel().width() + 1; }\n')
        self.commit("first counts one more")
        self.write("screens/Card.h", CARD_HEADER_FORWARD)
        self.commit("cards declare the label")
        self.build_batch()
        history = os.path.join(self.root, ".git")
        kept = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, kept)
        shutil.move(history, kept)
        one_commit = (r"compile alone \(shallow history of one commit, no base with main: the working tree's "
                      r"changes, and the whole tree read as text\): 0 file\(s\), 0 failed, 1 include problem\(s\) "
                      r"in 5 files read, [0-9]+\.[0-9] CPU-s\n$")
        cases = {
            "one commit of the branch alone": (["--depth", "1", "-b", "work"], one_commit),
            "one commit of every branch": (["--depth", "1", "--no-single-branch", "-b", "work"], one_commit),
            "two commits": (["--depth", "2", "-b", "work"],
                            r"compile alone \(shallow history, no base with main: the last commit's changes and the "
                            r"working tree's\): 2 file\(s\), 1 failed"),
        }
        for name, (options, line) in cases.items():
            with self.subTest(name):
                clone = os.path.join(kept, "clone")
                subprocess.run(["git", "clone", "-q", *options, "file://" + os.path.join(kept, ".git"), clone],
                               check=True, capture_output=True)
                # The clone's history under the case's tree and build.
                shutil.rmtree(history, ignore_errors=True)
                shutil.move(os.path.join(clone, ".git"), history)
                shutil.rmtree(clone)
                result = self.compile_alone()
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                self.assertIn("screens/Second.cpp", result.stdout)
                self.assertRegex(result.stdout, line)

    def test_main_checks_only_what_its_working_tree_changed(self):
        # What landed on main was checked on its branch: a fresh clone, or main
        # itself, compiles nothing and says so.
        self.git("init", "-q", "-b", "main")
        self.commit("labels and cards", days_ago=3)
        self.write("screens/Card.h", CARD_HEADER_FORWARD)
        self.commit("cards declare the label")
        self.build_batch()
        nothing_ahead = (r"^compile alone \(nothing ahead of main: only the working tree's changes\): "
                         r"0 file\(s\), 0 failed, [0-9]+\.[0-9] CPU-s\n$")
        clean = self.compile_alone()
        self.assertEqual(clean.returncode, 0, clean.stdout)
        self.assertRegex(clean.stdout, nothing_ahead)
        self.git("remote", "add", "origin", self.root)
        self.git("fetch", "-q", "origin")
        self.git("branch", "-q", "--set-upstream-to=origin/main")
        cloned = self.compile_alone()
        self.assertEqual(cloned.returncode, 0, cloned.stdout)
        self.assertRegex(cloned.stdout, nothing_ahead)
        # A change in the working tree is checked as on a branch.
        self.write("screens/Deck.h", '#pragma once\n#include "screens/Card.h"\nint deckSize();\n')
        edited = self.compile_alone()
        self.assertEqual(edited.returncode, 1, edited.stdout)
        self.assertIn("screens/Second.cpp does not compile on its own", edited.stdout)
        self.assertIn("2 file(s), 1 failed", edited.stdout)

    def test_all_checks_the_whole_tree(self):
        self.write("screens/Card.h", CARD_HEADER_FORWARD)
        self.build_batch()
        result = self.compile_alone("--all")
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertIn("screens/Second.cpp does not compile on its own", result.stdout)
        # Both sources and the three headers without a source beside them.
        self.assertIn("compile alone (the whole tree): 5 file(s), 1 failed (2 source(s), 3 header(s) on their own)",
                      result.stdout)


def load_tests(loader, tests, pattern):
    """Every case, or with OV_INCLUDE_CASES=many only the many includers'
    (the sixty-odd compiles run in a process of their own, beside the rest):
    a case class added later runs in one of the two without being named."""
    many = os.environ.get("OV_INCLUDE_CASES") == "many"
    chosen = unittest.TestSuite()

    def pick(suite):
        for test in suite:
            if isinstance(test, unittest.TestSuite):
                pick(test)
            elif isinstance(test, ManyIncludersTest) == many:
                chosen.addTest(test)

    pick(tests)
    return chosen


if __name__ == "__main__":
    unittest.main()
