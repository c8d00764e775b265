"""The README's map of the libraries, compared with the layer table.

The README draws the table twice: as the chain (the line that starts with
"The chain, bottom up" and the names after it up to a blank line, "`a` → `b`"
for a level up and "`a` = `b`" for a sibling) and as the folder table (rows
"| `src/folder/` | `target` | ... |"; rows of folders outside src/ are not
libraries). check_layers.py runs compare() with the rows of src/layers.txt.
"""
import re

CHAIN_START = "The chain, bottom up"
NAME = re.compile(r"`([^`]+)`")
FOLDER_ROW = re.compile(r"^\|\s*`src/([^`]*)`\s*\|([^|]*)\|")
UP, SIBLING = "→", "="


def read_chain(lines):
    """[(name, joined to the name before by UP or SIBLING, line)], problems;
    None when the README has no chain."""
    start = next((i for i, text in enumerate(lines) if text.startswith(CHAIN_START)), None)
    if start is None:
        return None, []
    chain = []
    problems = []
    between = ""
    for number in range(start + 2, len(lines) + 1):
        text = lines[number - 1]
        if not text.strip():
            break
        position = 0
        for match in NAME.finditer(text):
            between += text[position:match.start()]
            join = between.strip()
            if chain and join not in (UP, SIBLING):
                problems.append((number, f"the chain joins {chain[-1][0]} and {match.group(1)} "
                                         f"with \"{join}\" instead of {UP} or {SIBLING}"))
            chain.append((match.group(1), join if chain else UP, number))
            between = ""
            position = match.end()
        between += text[position:] + " "
    return chain, problems


def read_folder_table(lines):
    """[(folder, [names in the library column], line)] for the rows under src/."""
    rows = []
    for number, text in enumerate(lines, 1):
        match = FOLDER_ROW.match(text)
        if match:
            rows.append((match.group(1).strip("/"), NAME.findall(match.group(2)), number))
    return rows


def compare(readme_path, table_rows, table_path):
    """The problems, as "file:line: text", where the README and the table differ."""
    with open(readme_path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    problems = []
    by_target = {row.target: row for row in table_rows}
    by_folder = {row.folder: row for row in table_rows}

    chain, chain_problems = read_chain(lines)
    if chain is None:
        problems.append(f"{readme_path}:1: no line starts with \"{CHAIN_START}\"")
        chain = []
    problems += [f"{readme_path}:{number}: {text}" for number, text in chain_problems]
    named = set()
    for name, _, number in chain:
        if name not in by_target:
            problems.append(f"{readme_path}:{number}: the chain names {name}, which is not in the layer table")
        elif name in named:
            problems.append(f"{readme_path}:{number}: the chain names {name} twice")
        named.add(name)
    for row in table_rows:
        if row.target not in named:
            problems.append(f"{table_path}:{row.line}: {row.target} is missing from the chain in {readme_path}")
    if named == set(by_target) and len(chain) == len(table_rows) and not chain_problems:
        # The same names: the order and the levels must be the table's too.
        previous = None
        for (name, join, number), row in zip(chain, table_rows):
            expected = UP if previous is None or row.level != previous.level else SIBLING
            if (name, join) != (row.target, expected):
                problems.append(f"{readme_path}:{number}: the chain has \"{join} {name}\" where the layer "
                                f"table has \"{expected} {row.target}\" ({table_path}:{row.line})")
                break
            previous = row

    listed = set()
    for folder, names, number in read_folder_table(lines):
        row = by_folder.get(folder)
        if folder in listed:
            problems.append(f"{readme_path}:{number}: the folder table lists src/{folder}/ twice")
        elif row is None:
            problems.append(f"{readme_path}:{number}: the folder table lists src/{folder}/, "
                            f"which is not in the layer table")
        elif names != [row.target]:
            problems.append(f"{readme_path}:{number}: the folder table gives src/{folder}/ "
                            f"\"{', '.join(names)}\" where the layer table has {row.target}")
        listed.add(folder)
    for row in table_rows:
        if row.folder not in listed:
            problems.append(f"{table_path}:{row.line}: the folder table in {readme_path} "
                            f"has no row for src/{row.folder}/")
    return problems
