"""Cases of the include checks, each on a small tree of its own."""

import os
import shutil
import subprocess
import sys
import tempfile
import textwrap
import unittest

import check_includes
import compile_alone

LABEL_HEADER = """\
#pragma once
class UILabel {
public:
    int width() const { return 3; }
};
"""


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

    def problems(self):
        result = subprocess.run([sys.executable, check_includes.__file__, self.root],
                                capture_output=True, text=True)
        return result.returncode, result.stdout.splitlines()


class CheckIncludesTest(TreeCase):
    def test_a_class_named_without_any_declaration_in_reach_is_reported(self):
        self.write("uikit/UILabel.h", LABEL_HEADER)
        self.write("screens/Banner.cpp", """\
            #include <memory>
            int bannerWidth(const UILabel& label) { return label.width(); }
            """)
        status, lines = self.problems()
        self.assertEqual(status, 1)
        self.assertEqual(lines, ["screens/Banner.cpp: uses UILabel, which nothing it includes "
                                 "declares (its header: uikit/UILabel.h)"])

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

    def test_a_header_included_twice_is_reported(self):
        self.write("uikit/UILabel.h", LABEL_HEADER)
        self.write("screens/Banner.cpp", '#include "uikit/UILabel.h"\n#include <vector>\n#include "uikit/UILabel.h"\n')
        status, lines = self.problems()
        self.assertEqual((status, lines), (1, ['screens/Banner.cpp: includes "uikit/UILabel.h" twice']))


class CompileAloneTest(TreeCase):
    """A file that compiles only in its batch: its neighbour brings the header."""

    def setUp(self):
        super().setUp()
        if not shutil.which("ninja") or not shutil.which("c++"):
            self.skipTest("needs ninja and a C++ compiler")
        self.write("uikit/UILabel.h", LABEL_HEADER)
        self.write("screens/First.cpp", '#include "uikit/UILabel.h"\nint first() { return 1; }\n')
        self.write("screens/Second.cpp", "class UILabel;\nint second(const UILabel& l) { return l.width(); }\n")
        build = os.path.join(self.root, "build")
        batch = self.write("build/Unity/unity_0_cxx.cxx", "".join(
            f'#include "{os.path.join(self.root, "screens", name)}"\n' for name in ("First.cpp", "Second.cpp")))
        self.write("build/build.ninja", f"""\
            rule cxx
              command = c++ -I{self.root} -O2 -MD -MF $out.d -o $out -c $in
            build batch.o: cxx {batch}
            """)
        self.build = build

    def compile_alone(self, *files):
        return subprocess.run([sys.executable, compile_alone.__file__, self.root, self.build, *files],
                              capture_output=True, text=True)

    def test_the_batch_builds_but_the_file_alone_does_not(self):
        batch = subprocess.run(["ninja", "-C", self.build], capture_output=True, text=True)
        self.assertEqual(batch.returncode, 0, batch.stdout)
        result = self.compile_alone("screens/Second.cpp")
        self.assertEqual(result.returncode, 1)
        self.assertIn("screens/Second.cpp does not compile on its own", result.stdout)
        self.assertIn("incomplete type", result.stdout)

    def test_a_changed_header_checks_the_file_beside_it(self):
        self.write("uikit/UILabel.cpp", '#include "uikit/UILabel.h"\nint labelWidth() { return UILabel().width(); }\n')
        result = self.compile_alone("uikit/UILabel.h", "screens/First.cpp")
        # UILabel.cpp is in no batch of this build, so only First.cpp is compiled.
        self.assertEqual(result.returncode, 0, result.stdout)
        self.assertIn("2 changed file(s), 0 failed", result.stdout)


if __name__ == "__main__":
    unittest.main()
