#!/usr/bin/env python3
"""Tests of tools/check_layers.py: the fixture tree beside this file has one
include from a higher layer and one unused link; small trees made on the fly
cover one rule each, the README's map of the libraries among them.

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


def run_checker(root, table="src/layers.txt", links="links.txt", readme="README.md"):
    """Exit code and the problem lines (without the closing summary)."""
    result = subprocess.run(
        [sys.executable, CHECKER, "--src", "src", "--table", table, "--links", links, "--readme", readme],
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


def readme(chain, rows):
    """A README with the chain given as written and a folder table of
    (folder, library column) rows."""
    table = "".join(f"| `src/{folder}/` | {library} | what it holds |\n" for folder, library in rows)
    return ("# Layout\n\nThe chain, bottom up (`=` marks siblings):\n" + chain + "\n\n"
            "| folder | library | what it holds |\n|---|---|---|\n" + table +
            "| `tests/` | | tests |\n\nThe end.\n")


# Three libraries in rank order unless a case brings its own table.
TABLE = "low korvala_low\nmid korvala_mid\nhigh korvala_high\n"
LINKS = "korvala_low\tQt6::Core\nkorvala_mid\tkorvala_low\nkorvala_high\tkorvala_mid\n"
ROWS = [("low", "`korvala_low`"), ("mid", "`korvala_mid`"), ("high", "`korvala_high`")]
README = readme("`korvala_low` → `korvala_mid` → `korvala_high`.", ROWS)
CLEAN = {
    "src/low/low.h": "#pragma once\n#include <QString>\n",
    "src/mid/mid.h": '#pragma once\n#include "low/low.h"\n',
    "src/high/high.cpp": '#include "mid/mid.h"\n#include "high.h"\n',
    "src/high/high.h": "#pragma once\n",
    "README.md": README,
}

# name, files added to (or replacing) the clean tree, table, links, expected problems.
# In the README the chain starts on line 4 and the folder table's rows on line 8.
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
      "src/mid/uses_net.cpp": '#include "low/net/net.h"\n',
      "README.md": readme("`korvala_low` → `korvala_low_net` → `korvala_mid` → `korvala_high`",
                          ROWS[:1] + [("low/net", "`korvala_low_net`")] + ROWS[1:])},
     "low korvala_low\nlow/net korvala_low_net\nmid korvala_mid\nhigh korvala_high\n",
     "korvala_low\nkorvala_low_net\tkorvala_low\nkorvala_mid\tkorvala_low\tkorvala_low_net\n"
     "korvala_high\tkorvala_mid\n", []),
    ("siblings on one level may not use each other",
     {"src/side/side.cpp": '#include "mid/mid.h"\n',
      "README.md": readme("`korvala_low` → `korvala_mid` = `korvala_side` → `korvala_high`",
                          ROWS + [("side", "`korvala_side`")])},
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
     {"README.md": readme("`korvala_low` → `korvala_mid` → `korvala_high` → `korvala_apps`",
                          ROWS + [("apps", "`korvala_apps`")])},
     TABLE + "apps korvala_apps\n", LINKS,
     ["src/layers.txt:4: the folder apps does not exist", "src/layers.txt:4: the build has no target korvala_apps"]),
    ("a malformed table row", {}, TABLE + "loose\n", LINKS,
     ['src/layers.txt:4: expected "folder target", found "loose"']),
    ("a table row whose library the build does not make",
     {}, TABLE, "korvala_low\tQt6::Core\nkorvala_mid\tkorvala_low\n",
     ['src/layers.txt:3: the build has no target korvala_high',
      'src/high/high.cpp:1: #include "mid/mid.h": korvala_high does not link korvala_mid']),
    ("a target the build makes that the table does not list",
     {}, TABLE, LINKS + "korvala_low_extra\tkorvala_low\n",
     ["links.txt:4: the build makes korvala_low_extra, which is not in the layer table"]),
    ("a library not named after its folder",
     {"README.md": readme("`korvala_low` → `korvala_middle` → `korvala_high`",
                          [ROWS[0], ("mid", "`korvala_middle`"), ROWS[2]])},
     "low korvala_low\nmid korvala_middle\nhigh korvala_high\n",
     "korvala_low\nkorvala_middle\tkorvala_low\nkorvala_high\tkorvala_middle\n",
     ["src/layers.txt:2: korvala_middle is not named after its folder mid (that would be korvala_mid)"]),
    ("a program under apps/ carries its own name",
     {"src/apps/tool/main.cpp": '#include "high/high.h"\n',
      "README.md": readme("`korvala_low` → `korvala_mid` → `korvala_high` → `tool`",
                          ROWS + [("apps/tool", "`tool`")])},
     TABLE + "apps/tool tool\n", LINKS + "tool\tkorvala_high\n", []),
    ("a program named like a library",
     {"src/apps/tool/main.cpp": '#include "high/high.h"\n',
      "README.md": readme("`korvala_low` → `korvala_mid` → `korvala_high` → `korvala_apps_tool`",
                          ROWS + [("apps/tool", "`korvala_apps_tool`")])},
     TABLE + "apps/tool korvala_apps_tool\n", LINKS + "korvala_apps_tool\tkorvala_high\n",
     ["src/layers.txt:4: korvala_apps_tool is not named after its folder apps/tool (that would be tool)"]),
    ("the README's chain misses a library",
     {"README.md": readme("`korvala_low` → `korvala_high`", ROWS)}, TABLE, LINKS,
     ["src/layers.txt:2: korvala_mid is missing from the chain in README.md"]),
    ("the README's chain names a library the table does not",
     {"README.md": readme("`korvala_low` → `korvala_mid` → `korvala_high` → `korvala_top`", ROWS)},
     TABLE, LINKS,
     ["README.md:4: the chain names korvala_top, which is not in the layer table"]),
    ("the README's chain makes a sibling of a level up",
     {"README.md": readme("`korvala_low` → `korvala_mid` = `korvala_high`", ROWS)}, TABLE, LINKS,
     ['README.md:4: the chain has "= korvala_high" where the layer table has "→ korvala_high" '
      '(src/layers.txt:3)']),
    ("the README's chain over two lines in another order",
     {"README.md": readme("`korvala_low` →\n`korvala_high` → `korvala_mid`", ROWS)}, TABLE, LINKS,
     ['README.md:5: the chain has "→ korvala_high" where the layer table has "→ korvala_mid" '
      '(src/layers.txt:2)']),
    ("the README names a library twice",
     {"README.md": readme("`korvala_low` → `korvala_mid` → `korvala_high` → `korvala_mid`",
                          ROWS + [("mid", "`korvala_mid`")])}, TABLE, LINKS,
     ["README.md:4: the chain names korvala_mid twice",
      "README.md:11: the folder table lists src/mid/ twice"]),
    ("the README's chain joins two names with something else",
     {"README.md": readme("`korvala_low` → `korvala_mid`, `korvala_high`", ROWS)}, TABLE, LINKS,
     ['README.md:4: the chain joins korvala_mid and korvala_high with "," instead of → or =']),
    ("a README without the chain",
     {"README.md": README.replace("The chain, bottom up", "From the bottom up")}, TABLE, LINKS,
     ['README.md:1: no line starts with "The chain, bottom up"',
      "src/layers.txt:1: korvala_low is missing from the chain in README.md",
      "src/layers.txt:2: korvala_mid is missing from the chain in README.md",
      "src/layers.txt:3: korvala_high is missing from the chain in README.md"]),
    ("the README's folder table misses a folder",
     {"README.md": readme("`korvala_low` → `korvala_mid` → `korvala_high`", [ROWS[0], ROWS[2]])},
     TABLE, LINKS,
     ["src/layers.txt:2: the folder table in README.md has no row for src/mid/"]),
    ("the README's folder table lists a folder the table does not",
     {"README.md": readme("`korvala_low` → `korvala_mid` → `korvala_high`",
                          ROWS + [("extra", "`korvala_extra`")])}, TABLE, LINKS,
     ["README.md:11: the folder table lists src/extra/, which is not in the layer table"]),
    ("the README's folder table gives a folder another library, or two",
     {"README.md": readme("`korvala_low` → `korvala_mid` → `korvala_high`",
                          [ROWS[0], ("mid", "`korvala_middle`"), ("high", "`korvala_high`, `korvala_top`")])},
     TABLE, LINKS,
     ['README.md:9: the folder table gives src/mid/ "korvala_middle" where the layer table has korvala_mid',
      'README.md:10: the folder table gives src/high/ "korvala_high, korvala_top" where the layer table '
      'has korvala_high']),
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
