#!/usr/bin/env python3
"""Every page against Python's codecs, through recode-filter (the recoder, as
one text): the own codecs over every character Python's codec takes, both
ways; the pages Windows converts itself over every byte, every lead byte with
every byte after it, and every BMP character, both ways.

usage: python_agreement_test.py PATH-TO-RECODE-FILTER INTENDED-DIFFERENCES.TSV

Where they differ on purpose, the characters are rows of the table, which
docs/encodings.md lists too.
"""
import os
import subprocess
import sys

FILTER = sys.argv[1]
TABLE = sys.argv[2]
UTF8 = 65001


def expanded(item):
    """The code points (U+XXXX) or codes (hex) an item of the table stands for."""
    first, _, last = item.partition("..")
    if first.startswith("U+"):
        return [f"U+{c:04X}" for c in range(int(first[2:], 16), int((last or first)[2:], 16) + 1)]
    if not last:
        return [first]
    codes = [""]
    for at in range(0, len(first), 2):
        codes = [code + f"{byte:02X}" for code in codes
                 for byte in range(int(first[at:at + 2], 16), int(last[at:at + 2], 16) + 1)]
    return codes


def intended(page, direction):
    """The items of the table's rows for `page` against Python."""
    taken = set()
    with open(TABLE, encoding="utf-8") as table:
        for line in table:
            if not line.strip() or line.startswith("#"):
                continue
            row_page, reference, row_direction, items = line.rstrip("\n").split("\t")[:4]
            if (row_page, reference, row_direction) == (str(page), "python", direction):
                for item in items.split():
                    taken.update(expanded(item))
    return taken


def characters_of(items):
    return {chr(int(item[2:], 16)) for item in items}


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


# Windows' ISO-2022-JP decodes and writes JIS X 0208 as Python's iso2022_jp
# does, one line per character so that each line ends in ASCII as Python
# writes it; but for the table's rows (JIS-Roman, where Python writes yen and
# overline). The half-width katakana after ESC ( I are iso2022_jp_ext's, and
# between SO and SI the same.
def check_iso2022jp(failures):
    jis = [c for c in characters("iso2022_jp", 0xFFFF) if ord(c) >= 0x80]
    for page in (50220, 50221, 50222):
        for direction in ("decode", "encode"):
            left_out = characters_of(intended(page, direction))
            text = "".join(c + "\n" for c in jis if c not in left_out)
            if direction == "decode" and recode(text.encode("iso2022_jp"), page, UTF8) != \
                    text.encode("utf-8"):
                failures.append(f"{page}: decoding iso2022_jp's text")
            if direction == "encode" and recode(text.encode("utf-8"), UTF8, page) != \
                    text.encode("iso2022_jp"):
                failures.append(f"{page}: encoding as iso2022_jp")
            # What is left out must differ, or the row is stale.
            for c in sorted(left_out):
                source, target = ((c.encode("iso2022_jp"), c.encode("utf-8"))
                                  if direction == "decode" else
                                  (c.encode("utf-8"), c.encode("iso2022_jp")))
                ends = (page, UTF8) if direction == "decode" else (UTF8, page)
                if recode(source, *ends) == target:
                    failures.append(f"{page}: U+{ord(c):04X} agrees {direction}, yet in the table")
        kana = bytes(range(0x21, 0x60))
        expected = kana.decode("ascii").translate(
            {b: chr(0xFF61 + b - 0x21) for b in range(0x21, 0x60)}).encode("utf-8")
        if (b"\x1b(I" + kana + b"\x1b(B").decode("iso2022_jp_ext").encode("utf-8") != expected:
            failures.append("iso2022_jp_ext's katakana are not the ones expected")
        for form in (b"\x1b(I" + kana + b"\x1b(B", b"\x0e" + kana + b"\x0f"):
            if recode(form, page, UTF8) != expected:
                failures.append(f"{page}: decoding katakana after {form[:1]!r}")
    return len(jis)


# The pages Windows converts itself, by Python's names; None where Python has
# no such codec, as the table says.
SYSTEM_PAGES = {
    437: "cp437", 708: None, 720: "cp720", 737: "cp737", 775: "cp775", 850: "cp850",
    852: "cp852", 855: "cp855", 857: "cp857", 860: "cp860", 861: "cp861", 862: "cp862",
    863: "cp863", 864: "cp864", 865: "cp865", 866: "cp866", 869: "cp869", 874: "cp874",
    932: "cp932", 936: "gbk", 949: "cp949", 950: "cp950", 1250: "cp1250", 1251: "cp1251",
    1252: "cp1252", 1253: "cp1253", 1254: "cp1254", 1255: "cp1255", 1256: "cp1256",
    1257: "cp1257", 1258: "cp1258", 1361: "johab", 10000: "mac_roman", 10004: "mac_arabic",
    10005: None, 10006: "mac_greek", 10007: "mac_cyrillic", 10010: "mac_romanian",
    10017: None, 10021: None, 10029: "mac_latin2", 10079: "mac_iceland",
    10081: "mac_turkish", 10082: "mac_croatian", 20127: "ascii", 20866: "koi8_r",
    20932: None, 21866: "koi8_u", 28591: "latin_1", 28592: "iso8859_2", 28593: "iso8859_3",
    28594: "iso8859_4", 28595: "iso8859_5", 28596: "iso8859_6", 28597: "iso8859_7",
    28598: "iso8859_8", 28599: "iso8859_9", 28603: "iso8859_13", 28605: "iso8859_15",
}
DOUBLE_BYTE_PAGES = {932, 936, 949, 950, 1361, 20932}
BMP = [chr(c) for c in range(0x10000) if not 0xD800 <= c <= 0xDFFF]


def python_decode(code, codec):
    try:
        return code.decode(codec)
    except UnicodeDecodeError:
        return None


def python_encode(character, codec):
    try:
        return character.encode(codec)
    except UnicodeEncodeError:
        return None


def ours_each(items, source, target):
    """The recoder's result for each item alone, and whether it arrives exactly."""
    text = "".join(item.hex() + "\n" for item in items).encode()
    lines = subprocess.run([FILTER, "--each", str(source), str(target)], input=text, check=True,
                           stdout=subprocess.PIPE).stdout.decode().splitlines()
    assert len(lines) == len(items), (source, target)
    return [(bytes.fromhex(hex_out), exact == "1") for hex_out, exact in
            (line.split(" ") for line in lines)]


def page_codes(page):
    """Every byte, and on a double-byte page every lead byte (as the recoder
    takes it: with the byte after it) with every byte after it."""
    singles = [bytes([b]) for b in range(256)]
    if page not in DOUBLE_BYTE_PAGES:
        return singles
    alone = ours_each([code + b"A" for code in singles], page, UTF8)
    leads = [code[0] for code, (out, _) in zip(singles, alone) if not out.endswith(b"A")]
    return singles + [bytes([lead, trail]) for lead in leads for trail in range(0x21, 256)]


# What a difference is, in the words of the table's reasons.
def decoding_kind(code, ours, exact, theirs):
    if theirs is not None:
        if not exact:
            return "Python reads these codes as characters; Windows' page as none"
        return "Windows and Python read these codes as different characters"
    if len(code) == 1 and len(ours) == 1 and ord(ours) == code[0]:
        return ("Windows reads these bytes, which the page leaves undefined, as the characters"
                " of their numbers (C1 controls and Latin-1); Python as none")
    if ours and 0xE000 <= ord(ours[0]) <= 0xF8FF:
        return ("Windows reads these codes, which the page leaves undefined, as characters of"
                " Unicode's private use area; Python as none")
    return "Windows' page has characters at these codes; Python's none"


def encoding_kind(character, exact, theirs):
    if not exact:
        return "Python writes these characters; Windows' page lacks them (a best fit or ?)"
    if theirs is not None:
        return "Windows and Python write these characters with different codes"
    if 0x80 <= ord(character) <= 0x9F:
        return ("Windows writes these C1 controls as the bytes of their numbers, which the page"
                " leaves undefined; Python has no code for them")
    if 0xE000 <= ord(character) <= 0xF8FF:
        return ("Windows writes these characters of Unicode's private use area at codes the"
                " page leaves undefined; Python has no code for them")
    return "Windows' page has these characters; Python's has no code for them"


def decoding_differences(page, codec, kinds):
    codes = page_codes(page)
    found = set()
    for code, (ours, exact) in zip(codes, ours_each(codes, page, UTF8)):
        ours_text = ours.decode("utf-8")
        theirs = python_decode(code, codec)
        if (exact and theirs == ours_text) or (theirs is None and not exact):
            continue
        found.add(code.hex().upper())
        kinds.setdefault(("decode", decoding_kind(code, ours_text, exact, theirs)),
                         []).append(code.hex().upper())
    return found


def encoding_differences(page, codec, kinds):
    encoded = ours_each([c.encode("utf-8") for c in BMP], UTF8, page)
    found = set()
    for character, (ours, exact) in zip(BMP, encoded):
        theirs = python_encode(character, codec)
        if (exact and theirs == ours) or (not exact and theirs is None):
            continue
        name = f"U+{ord(character):04X}"
        found.add(name)
        kinds.setdefault(("encode", encoding_kind(character, exact, theirs)), []).append(name)
    return found


def compact(items):
    """Items as the table writes them: runs of code points, and runs of codes
    that differ only in their last byte."""
    def value(item):
        return (item.startswith("U+"), len(item), int(item[2:] if item.startswith("U+") else item, 16))
    ordered = sorted(items, key=value)
    runs = []
    for item in ordered:
        if runs:
            first, last = runs[-1]
            a, b = value(last), value(item)
            same_lead = item.startswith("U+") or last[:-2] == item[:-2]
            if a[:2] == b[:2] and b[2] == a[2] + 1 and same_lead:
                runs[-1] = (first, item)
                continue
        runs.append((item, item))
    return " ".join(first if first == last else f"{first}..{last}" for first, last in runs)


def write_rows(page, kinds):
    """With TRELVANE_DIFFERENCE_ROWS naming a file, the rows the table would
    need for what was found are added to it, for a developer writing the
    table, who then checks each row's reason."""
    path = os.environ.get("TRELVANE_DIFFERENCE_ROWS")
    if not path:
        return
    with open(path, "a", encoding="utf-8") as rows:
        for (direction, kind), items in sorted(kinds.items()):
            rows.write(f"{page}\tpython\t{direction}\t{compact(items)}\t{kind}\n")


def check_system_page(page, codec, failures):
    if codec is None:
        if intended(page, "both") != {"none"}:
            failures.append(f"{page}: the table names no counterpart in Python")
        return
    kinds = {}
    for direction, found in (("decode", decoding_differences(page, codec, kinds)),
                             ("encode", encoding_differences(page, codec, kinds))):
        wanted = intended(page, direction)
        for item in sorted(found - wanted)[:5]:
            failures.append(f"{page} {direction}: {item} differs from {codec}, not in the table")
        for item in sorted(wanted - found)[:5]:
            failures.append(f"{page} {direction}: {item} agrees with {codec}, yet in the table")
    write_rows(page, kinds)


def main():
    failures = []
    counts = []
    for page, codec, last in ((54936, "gb18030", 0x10FFFF), (51932, "euc_jp", 0xFFFF),
                              (1200, "utf-16-le", 0x10FFFF), (1201, "utf-16-be", 0x10FFFF),
                              (12000, "utf-32-le", 0x10FFFF), (12001, "utf-32-be", 0x10FFFF)):
        counts.append(f"{page}: {check(page, codec, last, failures)} characters")
    counts.append(f"50220-50222: {check_iso2022jp(failures)} characters")
    failed_checks = len(failures)
    for page, codec in SYSTEM_PAGES.items():
        before = len(failures)
        check_system_page(page, codec, failures)
        failed_checks += 1 if len(failures) > before else 0
    counts.append(f"{len(SYSTEM_PAGES)} pages Windows converts itself, every code both ways")
    print("\n".join(counts + failures))
    checks = 7 + len(SYSTEM_PAGES)
    print(f"{checks - failed_checks} passed, {failed_checks} failed")
    return 1 if failures else 0


sys.exit(main())
