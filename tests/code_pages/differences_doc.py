#!/usr/bin/env python3
"""docs/encodings.md's list of the own codecs' intended differences from iconv
and Python, made from the table the agreement tests read.

usage: differences_doc.py --check|--write TABLE.TSV ENCODINGS.MD
--check fails when the document's list is not the one the table makes;
--write puts that list in the document.
"""
import sys

BEGIN = "<!-- made from tests/code_pages/intended_differences.tsv by differences_doc.py -->"
END = "<!-- end of the table's list -->"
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


def listing(table_path):
    lines = [BEGIN, "", "| Page | Against | Way | Characters or codes | Why |",
             "| --- | --- | --- | --- | --- |"]
    for page, reference, direction, items, reason in rows(table_path):
        way = {"encode": "writing", "decode": "reading"}.get(direction, "—")
        lines.append(f"| {page} | {NAMES[reference]} | {way} | {cell(shown(items))} | {cell(reason)} |")
    return "\n".join(lines + ["", END])


def main():
    mode, table_path, doc_path = sys.argv[1:4]
    with open(doc_path, encoding="utf-8") as doc:
        text = doc.read()
    start, end = text.find(BEGIN), text.find(END)
    if start < 0 or end < start:
        print(f"{doc_path}: no list between the markers")
        print("0 passed, 1 failed")
        return 1
    made = text[:start] + listing(table_path) + text[end + len(END):]
    if mode == "--write":
        with open(doc_path, "w", encoding="utf-8") as doc:
            doc.write(made)
        return 0
    if made != text:
        print(f"{doc_path} lists other differences than {table_path}:"
              " run differences_doc.py --write")
        print("0 passed, 1 failed")
        return 1
    print("1 passed, 0 failed")
    return 0


sys.exit(main())
