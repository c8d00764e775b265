#!/usr/bin/env python3
"""Tests of tools/check_layers.py: the fixture tree beside this file has one
include from a higher layer and one unused link; small trees made on the fly
cover one rule each.

    python3 tests/layers/check_layers_test.py
"""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECKER = os.path.join(HERE, "..", "..", "tools", "check_layers.py")
FIXTURE = os.path.join(HERE, "fixture")


def run_checker(root, table="src/layers.txt", links="links.txt"):
    """Exit code and the problem lines (without the closing summary)."""
    result = subprocess.run(
        [sys.executable, CHECKER, "--src", "src", "--table", table, "--links", links],
        cwd=root, capture_output=True, text=True, timeout=60)
    lines = [x for x in result.stdout.splitlines() if not x.startswith("check_layers:")]
    return result.returncode, lines


def write_tree(root, files):
    for name, text in files.items():
        path = os.path.join(root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


class Fixture(unittest.TestCase):
    def test_names_the_bad_include_and_the_unused_link(self):
        code, problems = run_checker(FIXTURE)
        self.assertEqual(code, 1)
        self.assertEqual(problems, [
            'src/base/base.cpp:2: #include "middle/middle.h": korvala_middle is on a higher layer than korvala_base',
            "src/layers.txt:4: korvala_top links korvala_base, but none of its sources include it",
        ])


# Three libraries in rank order unless a case brings its own table.
TABLE = "low korvala_low\nmid korvala_mid\nhigh korvala_high\n"
LINKS = "korvala_low\tQt6::Core\nkorvala_mid\tkorvala_low\nkorvala_high\tkorvala_mid\n"
CLEAN = {
    "src/low/low.h": "#pragma once\n#include <QString>\n",
    "src/mid/mid.h": '#pragma once\n#include "low/low.h"\n',
    "src/high/high.cpp": '#include "mid/mid.h"\n#include "high.h"\n',
    "src/high/high.h": "#pragma once\n",
}

# name, files added to (or replacing) the clean tree, table, links, expected problems
CASES = [
    ("clean tree", {}, TABLE, LINKS, []),
    ("headers outside src/ and generated ones are not project headers",
     {"src/high/extra.cpp": '#include "moc_extra.cpp"\n#include <memory>\n#include "nosuch/file.h"\n'},
     TABLE, LINKS, []),
    ("a lower library reached only through another one",
     {"src/high/direct.cpp": '#include "low/low.h"\n'}, TABLE, LINKS,
     ['src/high/direct.cpp:1: #include "low/low.h": korvala_high does not link korvala_low']),
    ("angle brackets name project headers too",
     {"src/low/up.cpp": "\n  #  include <high/high.h>\n"}, TABLE, LINKS,
     ['src/low/up.cpp:2: #include "high/high.h": korvala_high is on a higher layer than korvala_low']),
    ("a folder nested in another is its own library",
     {"src/low/net/net.h": '#pragma once\n#include "low/low.h"\n',
      "src/mid/uses_net.cpp": '#include "low/net/net.h"\n'},
     "low korvala_low\nlow/net korvala_low_net\nmid korvala_mid\nhigh korvala_high\n",
     "korvala_low\nkorvala_low_net\tkorvala_low\nkorvala_mid\tkorvala_low\tkorvala_low_net\n"
     "korvala_high\tkorvala_mid\n", []),
    ("siblings on one level may not use each other",
     {"src/side/side.cpp": '#include "mid/mid.h"\n'},
     "low korvala_low\nmid korvala_mid\n= side korvala_side\nhigh korvala_high\n",
     LINKS + "korvala_side\tkorvala_mid\n",
     ['src/side/side.cpp:1: #include "mid/mid.h": korvala_mid is on the same level as korvala_side',
      "src/layers.txt:3: korvala_side links korvala_mid, but none of its sources include it"]),
    ("links added from another folder carry CMake's marker",
     {}, TABLE, "korvala_low\nkorvala_mid\tkorvala_low::@(0x55d1)\nkorvala_high\tkorvala_mid\n", []),
    ("a folder missing from the table",
     {"src/stray/stray.cpp": '#include "low/low.h"\n'}, TABLE, LINKS,
     ["src/stray/stray.cpp: the folder stray is not in the layer table src/layers.txt"]),
    ("a table row the build does not know",
     {}, TABLE + "apps korvala_apps\n", LINKS,
     ["src/layers.txt:4: the folder apps does not exist", "src/layers.txt:4: the build has no target korvala_apps"]),
    ("a malformed table row", {}, TABLE + "loose\n", LINKS,
     ['src/layers.txt:4: expected "folder target", found "loose"']),
]


class Rules(unittest.TestCase):
    def test_cases(self):
        for name, files, table, links, expected in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                write_tree(root, {**CLEAN, **files, "src/layers.txt": table, "links.txt": links})
                code, problems = run_checker(root)
                self.assertEqual(problems, expected)
                self.assertEqual(code, 1 if expected else 0)

    def test_unreadable_input_is_reported(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, {**CLEAN, "src/layers.txt": TABLE})
            code, problems = run_checker(root, links="missing.txt")
            self.assertEqual(code, 2)


if __name__ == "__main__":
    unittest.main()
