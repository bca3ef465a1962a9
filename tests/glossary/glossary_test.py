#!/usr/bin/env python3
"""Every abbreviation in the name of a source file is in docs/Glossary.md: a name's runs of capitals
(the last capital before a small letter starts a word, not the run) are each made of abbreviations the
glossary's tables list in their first column; a name the first column lists whole in backticks is
no abbreviation."""

import os
import re
import subprocess
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def listed(glossary):
    """(the abbreviations, the names listed whole) of the tables' first column."""
    abbreviations, whole = set(), set()
    for line in glossary.splitlines():
        if not line.startswith("|") or line.startswith("|---"):
            continue
        first = line.split("|")[1]
        whole.update(re.findall(r"`([A-Za-z]\w*)`", first))
        abbreviations.update(re.findall(r"\b[A-Z][A-Z0-9]*\b", first))
    return abbreviations, whole


def runs(stem):
    for m in re.finditer(r"[A-Z]+", stem):
        run = m.group(0)
        if m.end() < len(stem) and stem[m.end()].islower():
            run = run[:-1]
        if len(run) >= 2:
            yield run


def made_of(run, abbreviations):
    reach = [True] + [False] * len(run)
    for end in range(1, len(run) + 1):
        reach[end] = any(reach[start] and run[start:end] in abbreviations for start in range(end))
    return reach[-1]


def unknown(glossary, paths):
    """"path: RUN" for every run of a file name the glossary lacks."""
    abbreviations, whole = listed(glossary)
    found = []
    for path in paths:
        stem = os.path.splitext(os.path.basename(path))[0]
        if stem in whole:
            continue
        found += [f"{path}: {run}" for run in runs(stem) if not made_of(run, abbreviations)]
    return found


GLOSSARY = """| Abbreviation | 中文 | English |
|---|---|---|
| FLSD | 分类所得 | classified income |
| KJCG | 科技成果 | scientific achievements |
| ZH | 转化 | transfer |
| `VeVIRiz` | a name of the client's own |
"""


class GlossaryTest(unittest.TestCase):
    def test_names_against_a_glossary(self):
        cases = [
            ("classified/FLSDKindInfo.h", []),
            ("filings/KJCGZHEditor.cpp", []),  # a run of two abbreviations
            ("outside/portal/VeVIRiz.cpp", []),
            ("withholding/items/TaxItemGZXJ.h", ["withholding/items/TaxItemGZXJ.h: GZXJ"]),
            ("filings/KJCGZHXJJLEditor.cpp", ["filings/KJCGZHXJJLEditor.cpp: KJCGZHXJJL"]),
            ("ui/VSTGrid.h", []),  # a prefix in backticks
            ("shell/QRCodeLogin.h", ["shell/QRCodeLogin.h: QR"]),
        ]
        for path, found in cases:
            with self.subTest(path=path):
                self.assertEqual(unknown(GLOSSARY + "| `VST` | the grid |\n", [path]), found)

    def test_every_file_name_of_the_tree(self):
        with open(os.path.join(ROOT, "docs", "Glossary.md"), encoding="utf-8") as fh:
            glossary = fh.read()
        files = subprocess.run(["git", "ls-files", "*.h", "*.hpp", "*.cpp"], cwd=ROOT, capture_output=True,
                               text=True, check=True).stdout.split()
        self.assertEqual(unknown(glossary, files), [], "add them to docs/Glossary.md")


if __name__ == "__main__":
    unittest.main()
