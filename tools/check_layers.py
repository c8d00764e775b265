#!/usr/bin/env python3
"""Checks that every library under src/ uses only the libraries below it, and
exactly the ones it links, and that the README's map of them is the table's.

    python3 tools/check_layers.py --src SRC --table SRC/layers.txt --links LINKS --readme README.md

The layer table (src/layers.txt) lists the libraries from the bottom up, one
"folder target" row each. A row that starts with "=" shares the level of the
row above it: such siblings may not use each other. The links file is written
by the build at configure time, one line per target the folders under src/
make: the target, then the libraries it links, separated by tabs.

A library is named after its folder: "korvala_" and the folder's path with
"/" as "_" (platform/keyboard/x11 makes korvala_platform_keyboard_x11); a
program's folder under apps/ carries the program's own name.

The README's layout section draws the same table as a chain and as a folder
table; readme_layout.py reads them.

A source file belongs to the library whose folder holds it (folders are not
nested into their parents: src/platform/net is its own library). The check
fails when
  - a source includes a project header of a library on its own or a higher
    level, or of a lower library that its target does not link directly;
  - a library links a project library that none of its sources include;
  - a folder under src/ holds sources but is missing from the table, or a
    table row names a folder or target the build does not have, or the build
    makes a target the table does not list;
  - a target is not named after its folder;
  - the README's chain or folder table names a library or folder the table
    does not, misses one it does, or differs in order, level or pairing.
Every problem is printed as "file:line: text"; the exit code is 1 when there
was any, 2 when the input could not be read.
"""
import argparse
import os
import re
import sys

# The checker runs from the source tree: no __pycache__ folder beside it.
sys.dont_write_bytecode = True
import readme_layout  # noqa: E402

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')


class Row:
    def __init__(self, folder, target, level, line):
        self.folder = folder
        self.target = target
        self.level = level
        self.line = line


def read_table(path):
    """The rows of the layer table, bottom first, with their level numbers."""
    rows = []
    problems = []
    level = -1
    with open(path, encoding="utf-8") as f:
        for number, text in enumerate(f, 1):
            text = text.split("#", 1)[0].strip()
            if not text:
                continue
            same = text.startswith("=")
            if same:
                text = text[1:].strip()
            fields = text.split()
            if len(fields) != 2:
                problems.append(f"{path}:{number}: expected \"folder target\", found \"{text}\"")
                continue
            if not same or level < 0:
                level += 1
            rows.append(Row(fields[0].strip("/"), fields[1], level, number))
    seen = {}
    for row in rows:
        for key in (row.folder, row.target):
            if key in seen:
                problems.append(f"{path}:{row.line}: \"{key}\" is listed twice (first on line {seen[key]})")
            seen[key] = row.line
    return rows, problems


def read_links(path):
    """target -> (the items of its link list, as the build wrote them; the line)."""
    links = {}
    with open(path, encoding="utf-8") as f:
        for number, text in enumerate(f, 1):
            fields = [x for x in text.rstrip("\n").split("\t") if x]
            if not fields:
                continue
            # Links added from another folder carry CMake's "::@(id)" marker.
            links[fields[0]] = ([x.split("::@", 1)[0] for x in fields[1:]], number)
    return links


def name_for(folder):
    """The target a folder must make."""
    parts = folder.split("/")
    if len(parts) == 2 and parts[0] == "apps":
        return parts[1]
    return "korvala_" + "_".join(parts)


def source_files(src):
    for folder, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.join(folder, name)


def folder_of(src, path):
    return os.path.relpath(os.path.dirname(path), src).replace(os.sep, "/")


def resolve(src, including_file, name, quoted):
    """The file under src that an include names, or None for other headers."""
    candidates = [os.path.join(src, name)]
    if quoted:
        candidates.insert(0, os.path.join(os.path.dirname(including_file), name))
    root = os.path.realpath(src)
    for candidate in candidates:
        candidate = os.path.realpath(candidate)
        if os.path.isfile(candidate) and candidate.startswith(root + os.sep):
            return candidate
    return None


def check(src, table_path, links_path, readme_path):
    rows, problems = read_table(table_path)
    built = read_links(links_path)
    links = {target: linked for target, (linked, _) in built.items()}
    by_folder = {row.folder: row for row in rows}
    by_target = {row.target: row for row in rows}
    src = os.path.realpath(src)
    shown = os.path.dirname(src)   # problems name files as "src/…"

    def name(path):
        return os.path.relpath(path, shown).replace(os.sep, "/")

    for row in rows:
        if not os.path.isdir(os.path.join(src, row.folder)):
            problems.append(f"{table_path}:{row.line}: the folder {row.folder} does not exist")
        if row.target not in links:
            problems.append(f"{table_path}:{row.line}: the build has no target {row.target}")
        if row.target != name_for(row.folder):
            problems.append(f"{table_path}:{row.line}: {row.target} is not named after its folder "
                            f"{row.folder} (that would be {name_for(row.folder)})")
    for target, (_, line) in built.items():
        if target not in by_target:
            problems.append(f"{links_path}:{line}: the build makes {target}, which is not in the layer table")

    used = {row.target: set() for row in rows}
    unlisted = set()
    for path in source_files(src):
        folder = folder_of(src, path)
        own = by_folder.get(folder)
        if own is None:
            if folder not in unlisted:
                unlisted.add(folder)
                problems.append(f"{name(path)}: the folder {folder} is not in the layer table {table_path}")
            continue
        own_links = set(links.get(own.target, []))
        with open(path, encoding="utf-8", errors="replace") as f:
            for number, text in enumerate(f, 1):
                match = INCLUDE.match(text)
                if not match:
                    continue
                included = match.group(1) or match.group(2)
                header = resolve(src, path, included, match.group(1) is not None)
                if header is None:
                    continue
                other = by_folder.get(folder_of(src, header))
                where = f"{name(path)}:{number}: #include \"{included}\""
                if other is None:
                    problems.append(f"{where}: {name(header)} is in no library of the layer table")
                elif other is own:
                    continue
                elif other.level >= own.level:
                    relation = "the same level as" if other.level == own.level else "a higher layer than"
                    problems.append(f"{where}: {other.target} is on {relation} {own.target}")
                elif other.target not in own_links:
                    problems.append(f"{where}: {own.target} does not link {other.target}")
                else:
                    used[own.target].add(other.target)

    for row in rows:
        for linked in links.get(row.target, []):
            if linked in by_target and linked not in used[row.target]:
                problems.append(
                    f"{table_path}:{row.line}: {row.target} links {linked}, but none of its sources include it")
    return problems + readme_layout.compare(readme_path, rows, table_path)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--src", required=True, help="the source folder (src/)")
    parser.add_argument("--table", required=True, help="the layer table (src/layers.txt)")
    parser.add_argument("--links", required=True, help="the link lists the build wrote")
    parser.add_argument("--readme", required=True, help="the README whose layout section maps the libraries")
    args = parser.parse_args(argv)
    try:
        problems = check(args.src, args.table, args.links, args.readme)
    except OSError as e:
        print(f"check_layers: {e}", file=sys.stderr)
        return 2
    for problem in problems:
        print(problem)
    if problems:
        print(f"check_layers: {len(problems)} problem(s)")
        return 1
    print("check_layers: every library uses only lower libraries, and exactly the ones it links; "
          "the names and the README agree with the table")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
