#!/usr/bin/env python3
"""docs/encodings.md's two made lists: the pages, made from the catalogue's
rows as code-page-rows prints them, and the own codecs' intended differences
from iconv and Python, made from the table the agreement tests read.

usage: encodings_doc.py --check|--write TABLE.TSV ENCODINGS.MD CODE-PAGE-ROWS
--check fails when either list in the document is not the one its source
makes; --write puts both lists in the document. CODE-PAGE-ROWS is the program
the build makes (build/native/tests/code_pages/code-page-rows).
"""
import subprocess
import sys

DIFFERENCES = ("<!-- made from tests/code_pages/intended_differences.tsv by encodings_doc.py -->",
               "<!-- end of the table's list -->")
PAGES = ("<!-- made from the catalogue's rows by encodings_doc.py -->",
         "<!-- end of the catalogue's list -->")
NAMES = {"iconv": "glibc iconv", "python": "Python"}


def rows(table_path):
    with open(table_path, encoding="utf-8") as table:
        for line in table:
            if line.strip() and not line.startswith("#"):
                yield line.rstrip("\n").split("\t")


def cell(text):
    return text.replace("|", "\\|")


# A long list shows its start; the table has it whole.
MOST_SHOWN = 8


def shown(items):
    words = items.split()
    if len(words) <= MOST_SHOWN:
        return items
    return " ".join(words[:MOST_SHOWN]) + f" … ({len(words) - MOST_SHOWN} more in the table)"


def differences(table_path):
    lines = ["| Page | Against | Way | Characters or codes | Why |",
             "| --- | --- | --- | --- | --- |"]
    for page, reference, direction, items, reason in rows(table_path):
        way = {"encode": "writing", "decode": "reading"}.get(direction, "—")
        lines.append(f"| {page} | {NAMES[reference]} | {way} | {cell(shown(items))} | {cell(reason)} |")
    return lines


# In the order of their numbers, which is how people look one up.
def pages(rows_program):
    printed = subprocess.run([rows_program], check=True, capture_output=True, text=True).stdout
    catalogue = sorted((line.split("\t") for line in printed.splitlines()),
                       key=lambda row: int(row[0]))
    lines = ["| Page | Name | Other names | Kind | Recoded by |", "| --- | --- | --- | --- | --- |"]
    for number, kind, recoded_by, name, aliases in catalogue:
        names = ", ".join(f"`{alias}`" for alias in aliases.split())
        lines.append(f"| {number} | {cell(name)} | {names} | {kind} | {recoded_by} |")
    return lines


def put(text, markers, lines):
    """`text` with `lines` between the markers, or None where they are not there."""
    begin, end = markers
    start, stop = text.find(begin), text.find(end)
    if start < 0 or stop < start:
        return None
    return text[:start] + "\n".join([begin, ""] + lines + ["", end]) + text[stop + len(end):]


def main():
    mode, table_path, doc_path, rows_program = sys.argv[1:5]
    with open(doc_path, encoding="utf-8") as doc:
        text = doc.read()
    lists = (("pages", "the catalogue's rows", PAGES, pages(rows_program)),
             ("intended differences", table_path, DIFFERENCES, differences(table_path)))
    made, stale = text, []
    for what, source, markers, lines in lists:
        updated = put(made, markers, lines)
        if updated is None:
            print(f"{doc_path}: no list of {what} between the markers {markers[0]}")
            print("0 passed, 1 failed")
            return 1
        if updated != made:
            stale.append(f"{doc_path} lists other {what} than {source}")
        made = updated
    if mode == "--write":
        with open(doc_path, "w", encoding="utf-8") as doc:
            doc.write(made)
        return 0
    for line in stale:
        print(f"{line}: run encodings_doc.py --write")
    print("0 passed, 1 failed" if stale else "1 passed, 0 failed")
    return 1 if stale else 0


sys.exit(main())
