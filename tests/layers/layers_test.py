#!/usr/bin/env python3
"""scripts/layers over small trees of its own: what it must find and what it must let pass."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "layers")

FLOORS = """# Floors

```floors
0: base
1: wire
2: kit  store
3: app
uses: kit -> store
circle: app/Old app/OldPeer
```
"""


def run(files, floors=FLOORS, modules=None):
    """Writes the tree, runs the script on it; (exit code, the lines it printed)."""
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "docs"))
        with open(os.path.join(root, "docs", "Architecture.md"), "w", encoding="utf-8") as fh:
            fh.write(floors)
        for path, includes in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as fh:
                fh.write("".join(f'#include "{i}"\n' for i in includes))
        args = [sys.executable, SCRIPT, "--root", root]
        if modules is not None:
            table = os.path.join(root, "targets.tsv")
            with open(table, "w", encoding="utf-8") as fh:
                fh.write("".join("\t".join(row) + "\n" for row in modules))
            args += ["--modules", table]
        done = subprocess.run(args, capture_output=True, text=True)
        return done.returncode, done.stdout.splitlines()


# The old circle of the table must stay for a tree to pass.
KNOWN = {"app/Old.h": ["app/OldPeer.h"], "app/OldPeer.h": ["app/Old.h"]}


class FloorsTest(unittest.TestCase):
    def expect_found(self, cases, floors):
        """Each tree of `cases` passes (None) or gives the one line it names."""
        for files, found in cases:
            with self.subTest(files=files):
                code, lines = run(files, floors)
                if found is None:
                    self.assertEqual((code, lines), (0, []))
                else:
                    self.assertEqual((code, lines), (1, [found]))

    def test_includes_against_the_floors(self):
        cases = [
            # (what includes what, found)
            ({"wire/Link.cpp": ["base/Core.h"], "base/Core.h": []}, None),
            ({"base/Core.cpp": ["wire/Link.h"], "wire/Link.h": []},
             "base/Core.cpp -> wire/Link.h: wire (floor 1) is above base (floor 0)"),
            ({"base/Core.cpp": ["../wire/Link.h"], "wire/Link.h": []},
             "base/Core.cpp -> wire/Link.h: wire (floor 1) is above base (floor 0)"),
            ({"store/Db.cpp": ["kit/Grid.h"], "kit/Grid.h": []},
             "store/Db.cpp -> kit/Grid.h: kit (floor 2) is beside store (floor 2)"),
            ({"kit/Grid.cpp": ["store/Db.h"], "store/Db.h": []}, None),
            ({"app/Main.cpp": ["app/View.h", "base/Core.h"], "app/View.h": [], "base/Core.h": []}, None),
            ({"base/tests/CoreTest.cpp": ["app/View.h"], "app/View.h": []}, None),
            ({"tests/road/Road.cpp": ["app/View.h"], "app/View.h": []}, None),
            ({"loose/Thing.cpp": []}, "loose/Thing.cpp: its folder is on no floor"),
        ]
        for files, found in cases:
            with self.subTest(files=files):
                code, lines = run({**files, **KNOWN})
                if found is None:
                    self.assertEqual((code, lines), (0, []))
                else:
                    self.assertEqual(code, 1)
                    self.assertIn(found, lines)

    def test_siblings_apart(self):
        # Siblings on different floors (and the folders inside them) include none of each other; a
        # floor below them stays open to both.
        floors = """```floors
0: base
1: left
2: right
3: right/screens
apart: left right
```
"""
        cases = [
            ({"right/Row.cpp": ["left/Row.h"], "left/Row.h": []},
             "right/Row.cpp -> left/Row.h: right and left stand apart (neither includes the other)"),
            ({"right/screens/View.cpp": ["left/Row.h"], "left/Row.h": []},
             "right/screens/View.cpp -> left/Row.h: right and left stand apart (neither includes the other)"),
            ({"right/screens/View.cpp": ["right/Row.h", "base/Core.h"], "right/Row.h": [], "base/Core.h": []},
             None),
            ({"right/tests/RowTest.cpp": ["left/Row.h"], "left/Row.h": []}, None),
        ]
        self.expect_found(cases, floors)

    def test_siblings_apart_with_their_tests(self):
        # Siblings listed with their tests: the test, benchmark and tool code of one includes nothing of
        # another, its own and what lies below stay open to it.
        floors = """```floors
0: base
1: left
2: right
apart with tests: left right
```
"""
        cases = [
            ({"right/tests/RowTest.cpp": ["left/Row.h"], "left/Row.h": []},
             "right/tests/RowTest.cpp -> left/Row.h: the tests of right include nothing of left"),
            ({"right/bench/RowBench.cpp": ["left/testing/Fixture.h"], "left/testing/Fixture.h": []},
             "right/bench/RowBench.cpp -> left/testing/Fixture.h: the tests of right include nothing of left"),
            ({"right/Row.cpp": ["left/Row.h"], "left/Row.h": []},
             "right/Row.cpp -> left/Row.h: right and left stand apart (neither includes the other)"),
            ({"right/tests/RowTest.cpp": ["right/Row.h", "base/testing/Fixture.h"], "right/Row.h": [],
              "base/testing/Fixture.h": []}, None),
            ({"tests/road/RoadTest.cpp": ["left/Row.h", "right/Row.h"], "left/Row.h": [], "right/Row.h": []},
             None),
        ]
        self.expect_found(cases, floors)

    def test_circles(self):
        code, lines = run({**KNOWN, "wire/A.h": [], "wire/A.cpp": ["wire/B.h"], "wire/B.h": [],
                           "wire/B.cpp": ["wire/A.h"]})
        self.assertEqual(code, 1)
        self.assertEqual(lines, ["circle: wire/A -> wire/B"])
        code, lines = run({"app/Old.h": []})
        self.assertEqual(code, 1)
        self.assertEqual(lines, ["circle gone, remove it from the table: app/Old -> app/OldPeer"])

    def test_libraries_link_what_they_include(self):
        files = {**KNOWN, "base/Core.h": [], "base/Core.cpp": [], "base/CoreIntf.h": [],
                 "app/Main.cpp": ["base/Core.h", "base/CoreIntf.h"]}
        cases = [
            # (what the app module links, found)
            ("", "appmod: app/Main.cpp -> base/Core.h: needs core, which it neither names nor reaches"),
            ("core", None),
            ("mid", None),  # through what mid hands on
        ]
        for links, found in cases:
            with self.subTest(links=links):
                code, lines = run(files, modules=[["core", "base", "Core.cpp", "", "", ""],
                                                  ["mid", "wire", "", "", "core", ""],
                                                  ["appmod", "app", "Main.cpp", links, "", ""]])
                self.assertEqual((code, lines), (0, []) if found is None else (1, [found]))


if __name__ == "__main__":
    unittest.main()
