#!/usr/bin/env python3
"""scripts/citations over small trees of its own, and over this tree: a line that cites the
requirement documents by their numbering is found, ordinary words that look alike pass."""

import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SCRIPT = os.path.join(ROOT, "scripts", "citations")


def run(files=None):
    """Writes the tree (none: checks this one), runs the script; (exit code, the lines it printed)."""
    with tempfile.TemporaryDirectory() as own:
        for path, text in (files or {}).items():
            full = os.path.join(own, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "wb" if isinstance(text, bytes) else "w") as fh:
                fh.write(text)
        root = own if files is not None else ROOT
        done = subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)
        return done.returncode, done.stdout.splitlines()


class CitationsTest(unittest.TestCase):
    def test_citations_are_found(self):
        # Escapes keep the forms this check refuses out of its own source lines.
        cases = [
            "// which the P\u0061rts of each operation fix",
            "| rate tables | the P\u0061rts' month |",
            "// as P\u0061rt 6.104 says",
            "# The code dictionaries (subsyst\u0065m 2): carried by corehub",
            "# Subsyst\u0065m 7, the withholding tax calculation",
            "// see piec\u0065-07 for the layout",
            "// as the sp\u0065cification asks",
            "// the sp\u0065c says so",
            "// as the sp\u0065c.",
            "// mends issu\u0065 109",
        ]
        for line in cases:
            with self.subTest(line=line):
                code, lines = run({"a/A.h": "#pragma once\n" + line + "\n"})
                self.assertEqual(code, 1)
                self.assertEqual(lines[0], "a/A.h:2: " + line)

    def test_ordinary_words_pass(self):
        text = "\n".join([
            "// The rows are handed on a piece at a time.",
            "// Parts of a workbook have no document type.",
            "MadeCert MakeCert(const CertSpec& spec) { return Make(spec.issuer); }",
            "std::string ns = \"http://taxml.invalid/spec/\";",
            "| the tax authority's service-specification namespace |",
            "// Version parts that are not all digits compare as text.",
            "// The vouchers issued and not cancelled, in issue order.",
            "// The declaration subsystem as prepaycore registers it.",
        ]) + "\n"
        files = {"a/A.cpp": text, "b/Data.bin": b"the P\x61rts\0", "third_party/x/X.h": "// P\u0061rt 3.1\n"}
        self.assertEqual(run(files), (0, []))

    def test_this_tree_cites_nothing(self):
        code, lines = run()
        self.assertEqual((code, lines), (0, []))


if __name__ == "__main__":
    unittest.main()
