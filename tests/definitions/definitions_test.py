#!/usr/bin/env python3
"""scripts/definitions over small trees of its own, and over this tree: one full class name defined in
two files of the shipped code is found, what may share a name is let pass."""

import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SCRIPT = os.path.join(ROOT, "scripts", "definitions")


def run(files, root=None):
    """Writes the tree (none: checks this one), runs the script; (exit code, the lines it printed)."""
    with tempfile.TemporaryDirectory() as own:
        for path, text in files.items():
            full = os.path.join(own, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as fh:
                fh.write(text)
        done = subprocess.run([sys.executable, SCRIPT, "--root", root or own], capture_output=True, text=True)
        return done.returncode, done.stdout.splitlines()


WAIT = "namespace kwo::ui {\nclass Tfrm_Wait : public Base {\n  int n_;\n};\n}\n"


class DefinitionsTest(unittest.TestCase):
    def test_trees(self):
        cases = [
            # (files, what is reported; None: the tree passes)
            ({"filings/Wait.h": WAIT, "payment/Dialogs.h": WAIT.replace("int n_;", "long total_;")},
             "kwo::ui::Tfrm_Wait is defined in 2 places: filings/Wait.h, payment/Dialogs.h"),
            # split over lines, behind a macro call without a semicolon, and in a source file
            ({"a/A.h": WAIT,
              "b/B.cpp": "namespace kwo {\nKWO_ROWS(X, Y)\nnamespace ui {\nclass\nTfrm_Wait\n"
                         "    : public Extends<Tfrm_Wait, Base> {};\n}\n}\n"},
             "kwo::ui::Tfrm_Wait is defined in 2 places: a/A.h, b/B.cpp"),
            # one header included everywhere is one place; a forward declaration is none
            ({"a/A.h": WAIT, "b/B.h": "namespace kwo::ui {\nclass Tfrm_Wait;\n}\n"}, None),
            # other namespaces, anonymous namespaces, nested and local classes, specializations
            ({"a/A.h": WAIT, "b/B.h": WAIT.replace("kwo::ui", "kwo::payment"),
              "c/C.cpp": "namespace kwo::ui {\nnamespace {\nstruct Tfrm_Wait {};\n}\n}\n",
              "d/D.cpp": "namespace kwo::ui {\nstruct Outer {\n  struct Tfrm_Wait {};\n};\n"
                         "void f() { struct Tfrm_Wait { int x; }; }\n}\n",
              "e/E.h": "namespace kwo::ui {\ntemplate <> struct Tfrm_Wait<int> {};\n}\n",
              "f/F.h": "// class Tfrm_Wait {\nconst char* t = \"namespace kwo::ui { class Tfrm_Wait {\";\n"},
             None),
            # tests, fixtures and fuzzers are no shipped code
            ({"a/A.h": WAIT, "a/tests/T.cpp": WAIT, "a/testing/F.h": WAIT, "fuzz/Z.cpp": WAIT}, None),
        ]
        for files, found in cases:
            with self.subTest(files=sorted(files)):
                code, lines = run(files)
                if found is None:
                    self.assertEqual((code, lines), (0, []))
                else:
                    self.assertEqual(code, 1)
                    self.assertIn(found, lines)

    def test_this_tree_defines_each_class_once(self):
        code, lines = run({}, root=ROOT)
        self.assertEqual(code, 0, "\n".join(lines))


if __name__ == "__main__":
    unittest.main()
