#!/usr/bin/env python3
"""Reads an export of coursewright-cli's "stats export" the way a script or a
spreadsheet user would (Python's csv and json modules) and compares every
field with the expected table.

    read_back.py csv|json EXPORT EXPECTED.json

EXPECTED.json holds {"columns": [...], "rows": [[...], ...]} with typed values
(null for a value the store does not have). In CSV a null is an empty field,
true and false are written so, and numbers are compared as numbers. Prints
every difference; the exit code is 1 when there was any.
"""
import csv
import io
import json
import math
import sys

sys.dont_write_bytecode = True


def same_json(got, want):
    """JSON keeps types: a number must be a number, null must be null."""
    if want is None or isinstance(want, (bool, str)):
        return got is want if want is None or isinstance(want, bool) else got == want
    if isinstance(got, bool) or not isinstance(got, (int, float)):
        return False
    return math.isclose(got, want, rel_tol=1e-12, abs_tol=1e-12)


def same(got, want):
    if want is None:
        return got is None or got == ""
    if isinstance(want, bool):
        return got is want or got == ("true" if want else "false")
    if isinstance(want, (int, float)):
        try:
            value = float(got) if isinstance(got, str) else got
        except ValueError:
            return False
        if isinstance(value, bool) or not isinstance(value, (int, float)):
            return False
        return math.isclose(value, want, rel_tol=1e-12, abs_tol=1e-12)
    return got == want


def main():
    kind, export, expected_file = sys.argv[1:4]
    with open(expected_file, encoding="utf-8") as f:
        expected = json.load(f)
    columns, rows = expected["columns"], expected["rows"]
    problems = []
    if kind == "csv":
        with open(export, newline="", encoding="utf-8") as f:
            raw = f.read()
        if raw and not raw.endswith("\r\n"):
            problems.append("the last line does not end in CRLF")
        table = list(csv.reader(io.StringIO(raw, newline="")))
        header, body = (table[0], table[1:]) if table else ([], [])
        got_rows = body
    else:
        with open(export, encoding="utf-8") as f:
            objects = json.load(f)
        if not isinstance(objects, list):
            problems.append("not an array")
            objects = []
        header = list(objects[0].keys()) if objects else columns
        got_rows = []
        for n, o in enumerate(objects):
            if list(o.keys()) != columns:
                problems.append(f"object {n}: members {list(o.keys())}")
            got_rows.append([o.get(c) for c in columns])
    if header != columns:
        problems.append(f"header {header} instead of {columns}")
    if len(got_rows) != len(rows):
        problems.append(f"{len(got_rows)} rows instead of {len(rows)}")
    for n, (got, want) in enumerate(zip(got_rows, rows)):
        if len(got) != len(want):
            problems.append(f"row {n}: {len(got)} fields instead of {len(want)}")
            continue
        for c, (g, w) in enumerate(zip(got, want)):
            if not (same(g, w) if kind == "csv" else same_json(g, w)):
                problems.append(f"row {n} {columns[c]}: {g!r} instead of {w!r}")
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
