#!/usr/bin/env python3
"""The own codecs against Python's codecs over every character Python's codec
takes, both ways, through recode-filter (the recoder, as one text).

usage: python_agreement_test.py PATH-TO-RECODE-FILTER INTENDED-DIFFERENCES.TSV

Where they differ on purpose, the characters are rows of the table, which
docs/encodings.md lists too.
"""
import subprocess
import sys

FILTER = sys.argv[1]
TABLE = sys.argv[2]
UTF8 = 65001


def intended(page, direction):
    """The characters of the table's rows for `page` against Python."""
    taken = set()
    with open(TABLE, encoding="utf-8") as table:
        for line in table:
            if not line.strip() or line.startswith("#"):
                continue
            row_page, reference, row_direction, items = line.rstrip("\n").split("\t")[:4]
            if (row_page, reference, row_direction) != (str(page), "python", direction):
                continue
            for item in items.split():
                first, _, last = item.partition("..")
                for code_point in range(int(first[2:], 16), int((last or first)[2:], 16) + 1):
                    taken.add(chr(code_point))
    return taken


def recode(data, source, target):
    return subprocess.run([FILTER, str(source), str(target)], input=data, check=True,
                          stdout=subprocess.PIPE).stdout


def characters(codec, last):
    taken = []
    for code_point in range(last + 1):
        if 0xD800 <= code_point <= 0xDFFF:
            continue
        try:
            if chr(code_point).encode(codec).decode(codec) != chr(code_point):
                continue  # Python's own best fit: yen as backslash
        except (UnicodeEncodeError, UnicodeDecodeError):
            continue
        taken.append(chr(code_point))
    return "".join(taken)


def check(page, codec, last, failures):
    text = characters(codec, last)
    encoded = text.encode(codec)
    if recode(encoded, page, UTF8) != text.encode("utf-8"):
        failures.append(f"{page}: decoding {codec}'s text")
    if recode(text.encode("utf-8"), UTF8, page) != encoded:
        failures.append(f"{page}: encoding as {codec}")
    return len(text)


# Windows' ISO-2022-JP decodes JIS X 0208 as Python's iso2022_jp does, one
# line per character so that each line ends in ASCII as Python writes it; but
# for the table's rows (JIS-Roman, where Python writes yen and overline).
def check_iso2022jp(failures):
    for page in (50220, 50221, 50222):
        left_out = intended(page, "decode")
        text = "".join(c + "\n" for c in characters("iso2022_jp", 0xFFFF)
                       if ord(c) >= 0x80 and c not in left_out)
        if recode(text.encode("iso2022_jp"), page, UTF8) != text.encode("utf-8"):
            failures.append(f"{page}: decoding iso2022_jp's text")
        # What is left out must differ, or the row is stale.
        for c in sorted(left_out):
            if recode(c.encode("iso2022_jp"), page, UTF8) == c.encode("utf-8"):
                failures.append(f"{page}: U+{ord(c):04X} agrees, yet the table lists it")
    return text.count("\n")


def main():
    failures = []
    counts = []
    for page, codec, last in ((54936, "gb18030", 0x10FFFF), (51932, "euc_jp", 0xFFFF),
                              (1200, "utf-16-le", 0x10FFFF), (1201, "utf-16-be", 0x10FFFF),
                              (12000, "utf-32-le", 0x10FFFF), (12001, "utf-32-be", 0x10FFFF)):
        counts.append(f"{page}: {check(page, codec, last, failures)} characters")
    counts.append(f"50220-50222: {check_iso2022jp(failures)} characters")
    print("\n".join(counts + failures))
    print(f"{7 - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


sys.exit(main())
