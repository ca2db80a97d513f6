#!/usr/bin/env python3
"""Writes the tables of a SQLite database (such as the demo billing data) as
Paradox 7 tables into a folder, with the team's Paradox writer pxwrite.py, so
that the program can be tried and measured on a Paradox alias.

    python3 scripts/sqlite-to-paradox.py HYD.db OUT_FOLDER [--pxwrite PATH] [--code-page 1250]

Column types map to Paradox fields: CHAR(n) -> A n, DATE -> D, TIME -> T,
TIMESTAMP -> @, SMALLINT -> S, INTEGER -> I, AUTOINC -> +, MONEY -> $,
NUMERIC / FLOAT -> N, BOOLEAN -> L. A Paradox key is always the leading
fields, so the primary-key columns move to the front. pxwrite.py is looked
for in "shared/paradox" beside this repository or one of its parent folders.
"""
import argparse
import datetime
import os
import re
import sqlite3
import sys


def find_pxwrite():
    folder = os.path.dirname(os.path.abspath(__file__))
    while True:
        candidate = os.path.join(folder, "shared", "paradox", "pxwrite.py")
        if os.path.exists(candidate):
            return candidate
        parent = os.path.dirname(folder)
        if parent == folder:
            return None
        folder = parent


def paradox_spec(declared):
    t = declared.strip().upper()
    m = re.match(r"CHAR\s*\(\s*(\d+)\s*\)", t)
    if m:
        return "A" + m.group(1)
    base = t.split("(")[0].strip()
    type_codes = {"DATE": "D", "TIME": "T", "TIMESTAMP": "@", "SMALLINT": "S", "INTEGER": "I", "AUTOINC": "+",
             "MONEY": "$", "NUMERIC": "N", "FLOAT": "N", "REAL": "N", "BOOLEAN": "L"}
    if base not in type_codes:
        raise SystemExit("column type %r has no Paradox field here" % declared)
    return type_codes[base]


def convert(value, type_code):
    if value is None:
        return None
    if type_code == "D":
        return datetime.date.fromisoformat(value)
    if type_code == "T":
        return datetime.time.fromisoformat(value)
    if type_code == "@":
        return datetime.datetime.fromisoformat(value)
    if type_code == "L":
        return bool(value)
    if type_code in ("$", "N"):
        return float(value)
    if type_code in ("S", "I", "+"):
        return int(value)
    return value if value != "" else None


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("database")
    ap.add_argument("folder")
    ap.add_argument("--pxwrite", default=find_pxwrite())
    ap.add_argument("--code-page", type=int, default=1250)
    ap.add_argument("--block-code", type=int, default=4, help="block size in KiB (1..32)")
    a = ap.parse_args()
    if not a.pxwrite or not os.path.exists(a.pxwrite):
        raise SystemExit("pxwrite.py not found; give --pxwrite PATH")
    sys.path.insert(0, os.path.dirname(os.path.abspath(a.pxwrite)))
    import pxwrite

    os.makedirs(a.folder, exist_ok=True)
    db = sqlite3.connect(a.database)
    tables = [r[0] for r in db.execute(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name")]
    for table in tables:
        info = db.execute('PRAGMA table_info("%s")' % table).fetchall()  # cid, name, type, notnull, default, pk
        key = sorted((c for c in info if c[5] > 0), key=lambda c: c[5])
        columns = key + [c for c in info if c[5] == 0]
        fields = [(c[1], paradox_spec(c[2])) for c in columns]
        names = ", ".join('"%s"' % c[1] for c in columns)
        rows = [[convert(v, type_code) for v, (_, type_code) in zip(row, fields)]
                for row in db.execute('SELECT %s FROM "%s"' % (names, table))]
        path = os.path.join(a.folder, table + ".DB")
        n = pxwrite.write_table(path, fields, rows, code_page=a.code_page, block_code=a.block_code,
                                table_name=table + ".DB", key_fields=len(key))
        print("%s: %d records" % (path, n))
    return 0


if __name__ == "__main__":
    sys.exit(main())
