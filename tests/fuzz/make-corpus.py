#!/usr/bin/env python3
"""Writes the harnesses' seeds into corpus/HARNESS/, one small file a case,
named for what it tries. Each seed is in its harness's shape: its choice
bytes (see fuzz_input.h and each harness's opening comment), then the text.
Run it again after changing a case here; the files are kept in the tree so
that ctest needs no Python. Seeds the fuzzer found are added to the folders
by hand, under a name that says what they caught.

usage: make-corpus.py [--check] [HARNESS...]
--check writes nothing and fails where a seed in the tree is not the one
this script makes, as when a page moved in the catalogue."""

import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


# The text cases every codec harness starts from, by their pages.
UTF8_LEAD_RUNS = b"a" + b"\xf0" * 14 + b"\xe9b\xe9c\xe9d\xc3\xa9\xf0\x9f\x98"
UTF8_SEQUENCES_ENDED_BY_ASCII = b"\xeaa" * 8 + b"\n"
UTF16LE_LONE_SURROGATES_THEN_CTRL_Z = b"A\x00\x00\xd8\x1a\x00" + b"B\x00\x3d\xd8\x1a\x00"
UTF16BE_LONE_SURROGATES_THEN_CTRL_Z = b"\x00A\xd8\x00\x00\x1a" + b"\x00B\xdc\x00\x00\x1a"
UTF32LE_LONE_SURROGATE_THEN_CTRL_Z = b"A\x00\x00\x00\x00\xd8\x00\x00\x1a\x00\x00\x00"
ISO2022JP_CASES = {
    "jis-x-0212": b"a\x1b$(D$\"$$\x1b(Bz",
    "jis-x-0213": b"a\x1b$(O!!\x1b(Bz",
    "shift-out-in": b"\x1b$B$\"\x0e1\x0f$\"$$\x0e",
    "escape-in-text": b"a\x1bx\x1b$B$\x1b(I1\x1b(Bb\x1b",
    "kana-by-escape": b"a\x1b$B$\"\x1b(I1\x1b(Bb\x1b&@\x1b$@!!",
    "three-intermediates": b"a\x1b,',o,\x1b$(",
}
GB18030_FOUR_BYTES = b"a\x90\x30\x81\x30\x81\x30\x81\x30z\xb0\xa1\x94\x39\xfc\x36\x81"
EUC_JP = b"\xa4\xa2\x8e\xb1\x8f\xb0\xa1z\x8f\xb0"
UTF8_TEXT = "a\u3042\uff71\u3044b\uff72\U0001f600\u00e9\u0416\u00a5\u203e\x1b\x0e\x0f".encode()


def catalogue_rows():
    """The catalogue's rows in RecodableCodePages() order, each as the helper
    that makes it (SingleByte, DoubleByte, Own, Utf8) and its page, read off
    the table and the page names its header gives."""
    platform = os.path.join(HERE, "..", "..", "src", "platform")
    with open(os.path.join(platform, "code_page_catalogue.h")) as header:
        names = dict(re.findall(r"inline constexpr unsigned (k\w+) = (\d+);", header.read()))
    names[""] = names["kUtf8CodePage"]  # Utf8(name, aliases) takes no number
    with open(os.path.join(platform, "code_page_tables", "code_page_catalogue.cpp")) as source:
        table = source.read().split("kRecodablePages[] = {")[1].split("};")[0]
    return [(maker, int(names.get(number, number)))
            for maker, number in re.findall(r"^\s*(\w+)\((\w*)", table, re.M)]


def recodable_pages():
    """RecodableCodePages() in its order."""
    return [page for _, page in catalogue_rows()]


# The own codecs' pages, in the order own_codecs_fuzz picks them from.
OWN_PAGES = [page for maker, page in catalogue_rows() if maker == "Own"]


# With --check nothing is written: the seeds that differ from the files in
# the tree are listed here instead.
CHECK = "--check" in sys.argv[1:]
STALE = []


def write(harness, name, data):
    folder = os.path.join(HERE, "corpus", harness)
    if CHECK:
        path = os.path.join(folder, name)
        if not os.path.exists(path) or open(path, "rb").read() != data:
            STALE.append(f"{harness}/{name}")
        return
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as seed:
        seed.write(data)


def cuts(*lengths):
    return bytes([len(lengths), *lengths])


def own_codecs():
    def seed(name, page, text, cut=cuts()):
        write("own_codecs_fuzz", f"{page}-{name}", bytes([OWN_PAGES.index(page)]) + cut + text)

    seed("lone-surrogates-ctrl-z", 1200, UTF16LE_LONE_SURROGATES_THEN_CTRL_Z, cuts(3, 1))
    seed("lone-surrogates-ctrl-z", 1201, UTF16BE_LONE_SURROGATES_THEN_CTRL_Z, cuts(1, 2, 2))
    seed("lone-surrogate-ctrl-z", 12000, UTF32LE_LONE_SURROGATE_THEN_CTRL_Z, cuts(5))
    seed("big-endian", 12001, b"\x00\x01\xf6\x00\x00\x00\x00A\x00\x00\xd8\x00", cuts(2))
    for name, text in ISO2022JP_CASES.items():
        for page in (50220, 50221, 50222):
            seed(name, page, text, cuts(2, 3))
    seed("four-bytes", 54936, GB18030_FOUR_BYTES, cuts(3, 1, 4))
    seed("jis-x-0212", 51932, EUC_JP, cuts(4))
    for page in OWN_PAGES:
        seed("utf-8-text", page, UTF8_TEXT, cuts(1, 2))
        seed("utf-8-lead-runs", page, UTF8_LEAD_RUNS)
        seed("utf-8-ended-by-ascii", page, UTF8_SEQUENCES_ENDED_BY_ASCII, cuts(1))


def recoder():
    pages = recodable_pages()

    def seed(name, source, target, text, cut=cuts()):
        data = bytes([pages.index(source), pages.index(target)]) + cut + text
        write("recoder_fuzz", f"{source}-{target}-{name}", data)

    seed("lead-runs", 65001, 1252, UTF8_LEAD_RUNS, cuts(2, 1, 1))
    seed("lead-runs", 65001, 65001, UTF8_LEAD_RUNS + b"\r\n" + UTF8_LEAD_RUNS, cuts(5))
    seed("ended-by-ascii", 65001, 1200, UTF8_SEQUENCES_ENDED_BY_ASCII, cuts(1))
    seed("text", 65001, 50222, UTF8_TEXT, cuts(3, 3))
    seed("text", 65001, 50220, UTF8_TEXT + b"\n" + UTF8_TEXT)
    seed("text", 65001, 51932, UTF8_TEXT, cuts(2))
    seed("text", 65001, 932, UTF8_TEXT, cuts(4))
    seed("lone-surrogates-ctrl-z", 1200, 65001, UTF16LE_LONE_SURROGATES_THEN_CTRL_Z, cuts(3))
    seed("lone-surrogates-ctrl-z", 1201, 1252, UTF16BE_LONE_SURROGATES_THEN_CTRL_Z, cuts(1))
    seed("lone-surrogate-ctrl-z", 12000, 1201, UTF32LE_LONE_SURROGATE_THEN_CTRL_Z, cuts(6))
    for name, text in ISO2022JP_CASES.items():
        seed(name, 50222, 65001, text, cuts(2, 2))
        seed(name, 50221, 54936, text + b"\n" + text, cuts(7))
    seed("four-bytes", 54936, 65001, GB18030_FOUR_BYTES, cuts(3, 1))
    seed("four-bytes", 54936, 51932, GB18030_FOUR_BYTES, cuts(1, 1, 1))
    seed("jis-x-0212", 51932, 50220, EUC_JP, cuts(2))
    seed("lead-before-line-end", 932, 65001, b"\x82\xa0\x82\r\x82\n\x81", cuts(1))
    seed("lead-before-line-end", 936, 1200, b"\xb0\xa1\xb0\n\xb0", cuts(1))
    seed("trail-bytes", 949, 1361, b"\xb0\xa1\x81\x41\xb0", cuts(2, 1))
    seed("eudc", 950, 65001, b"\xa4\x40\xf9\xf9\xfa\x40\xa4", cuts(1))
    seed("cyrillic", 866, 1251, bytes(range(0x80, 0x100)), cuts(9))
    seed("to-ascii", 1252, 20127, bytes(range(0x80, 0x100)))


def unicode():
    def seed(name, page, text, open_order=False, ctrl_z=True, strict=False, read=0, cut=cuts()):
        settings = open_order | ctrl_z << 1 | strict << 2 | read << 3
        data = bytes([[1200, 1201, 12000, 12001].index(page), settings]) + cut + text
        write("unicode_fuzz", f"{page}-{name}", data)

    # A Ctrl+Z unit at offset 128 ends the text; one elsewhere does not.
    block = b"a\x00" * 63 + b"\x00\xd8"
    seed("lone-surrogate-before-block-ctrl-z", 1200, block + b"\x1a\x00b\x00", cut=cuts(127, 1))
    seed("lone-surrogate-before-block-ctrl-z-strict", 1200, block + b"\x1a\x00", strict=True)
    seed("lone-surrogates-ctrl-z", 1200, UTF16LE_LONE_SURROGATES_THEN_CTRL_Z, cut=cuts(3, 1))
    seed("lone-surrogates-ctrl-z", 1201, UTF16BE_LONE_SURROGATES_THEN_CTRL_Z, cut=cuts(2, 3))
    seed("lone-surrogate-ctrl-z", 12000, UTF32LE_LONE_SURROGATE_THEN_CTRL_Z, strict=True)
    seed("mark-decides", 1200, b"\xfe\xff\x00A\xd8\x3d\xde\x00", open_order=True, cut=cuts(1, 1))
    seed("mark-of-utf-32", 12000, b"\xff\xfe\x00\x00A\x00\x00\x00", open_order=True, cut=cuts(3))
    seed("pair-cut", 1201, b"\xd8\x3d\xde\x00\x00\n", read=1, cut=cuts(1, 2, 1))
    seed("past-u-10ffff", 12001, b"\x00\x11\x00\x00\x00\x00\x00\x1a", strict=True)
    seed("odd-bytes-at-end", 1200, b"A\x00B", cut=cuts(1))
    seed("utf-8-lead-runs", 1200, UTF8_LEAD_RUNS, cut=cuts(1, 4))
    seed("utf-8-ended-by-ascii", 12001, UTF8_SEQUENCES_ENDED_BY_ASCII, open_order=True)
    seed("utf-8-text", 1201, UTF8_TEXT, open_order=True, cut=cuts(2, 2))


# engine_fuzz.cpp's tables, by index.
ENGINE_PAIRINGS = ["system", "437-1252", "1251-866", "1252-1252", "1252-20127", "65001-1252",
                   "1252-65001", "932-65001", "65001-936", "50222-65001", "65001-50220",
                   "54936-51932", "1200-65001", "65001-1201", "12000-1252", "1251-12001"]
ENGINE_RULES = ["dos", "cr-ends-lines", "as-it-came"]
ENGINE_ENDS = ["crlf", "lf", "cr"]


def engine():
    def seed(name, pairing, text, rule="dos", end="crlf", strict=False, held=0):
        settings = strict | held << 1
        choices = [ENGINE_PAIRINGS.index(pairing), ENGINE_RULES.index(rule), ENGINE_ENDS.index(end)]
        data = bytes(choices + [settings]) + text
        write("engine_fuzz", f"{pairing}-{rule}-{end}-{name}", data)

    filler = b"x" * 127
    mixed = b"ab\xc4\xe9 \n\n\r\x1a" * 40
    seed("lf-then-block-ctrl-z", "system", filler + b"\n\x1aafter\n")
    # On a Japanese system: characters that come out longer across the source's blocks.
    seed("lead-before-nul-across-the-blocks", "system",
         filler + b"\x82\x00t\n" + b"a" * 124 + b"\x82\x00" * 100 + b"\x82\n")
    seed("crlf-split", "437-1252", filler + b"\r\nnext\n", held=2)
    seed("cr-cr-lf", "1251-866", b"a\r\r\nb\r\rc\r" * 30, end="lf")
    seed("ctrl-z-at-line-start", "1252-1252", b"line\n\x1arest\n" + mixed)
    seed("mixed", "1252-20127", mixed, rule="as-it-came", end="cr")
    seed("mixed", "437-1252", mixed, rule="cr-ends-lines", held=3)
    seed("mixed-strict", "1252-20127", mixed, strict=True)
    seed("lead-runs", "65001-1252", (UTF8_LEAD_RUNS + b"\r\n") * 10, held=1)
    seed("ended-by-ascii", "65001-936", UTF8_SEQUENCES_ENDED_BY_ASCII * 20, strict=True)
    seed("text", "65001-50220", (UTF8_TEXT + b"\n") * 8, rule="as-it-came")
    seed("text", "65001-1201", (UTF8_TEXT + b"\r") * 8, rule="cr-ends-lines")
    seed("lead-before-line-end", "932-65001", (b"\x82\xa0\x82\r\x82\n\x81" * 30))
    for name, text in ISO2022JP_CASES.items():
        seed(name, "50222-65001", (text + b"\n") * 12)
    seed("four-bytes", "54936-51932", (GB18030_FOUR_BYTES + b"\n") * 10, strict=True)
    block = b"a\x00" * 63 + b"\x00\xd8"
    seed("lone-surrogate-before-block-ctrl-z", "1200-65001", block + b"\x1a\x00b\x00" * 10)
    seed("lone-surrogate-strict", "1200-65001", b"a\x00\n\x00" * 70 + b"\x00\xd8\n\x00", strict=True)
    seed("lone-surrogates-ctrl-z", "1200-65001", UTF16LE_LONE_SURROGATES_THEN_CTRL_Z * 30, held=4)
    seed("lone-surrogate-ctrl-z", "12000-1252", UTF32LE_LONE_SURROGATE_THEN_CTRL_Z * 12)
    seed("cyrillic", "1251-12001", bytes(range(0x80, 0x100)) * 2 + b"\r\n\x1a")


def detector():
    pages = recodable_pages()

    def seed(name, text, oem=866, ansi=1251):
        write("detector_fuzz", name, bytes([pages.index(oem), pages.index(ansi)]) + text)

    russian = "Съешь же ещё этих мягких французских булок, да выпей чаю. "
    japanese = "日本語の文章を書きます。これは試験です。"
    seed("cp1251", (russian * 8).encode("cp1251"))
    seed("cp866", (russian * 8).encode("cp866"), 437, 1252)
    seed("koi8-r-cut", (russian * 8).encode("koi8_r")[:-1])
    seed("utf-8-cut", (russian * 4).encode()[:-1])
    seed("utf-8-mark", b"\xef\xbb\xbf" + (russian * 2).encode())
    seed("utf-8-lead-runs", UTF8_LEAD_RUNS * 8)
    seed("utf-8-ended-by-ascii", UTF8_SEQUENCES_ENDED_BY_ASCII * 8)
    seed("utf-16le-no-mark", (russian * 4).encode("utf-16-le"))
    seed("utf-16be-mark", (russian * 2).encode("utf-16"))
    seed("utf-32le-mark", "\ufeffabc".encode("utf-32-le"))
    seed("utf-16-lone-surrogates-ctrl-z", UTF16LE_LONE_SURROGATES_THEN_CTRL_Z * 20)
    seed("shift-jis", (japanese * 6).encode("shift_jis"), 932, 932)
    seed("euc-jp", (japanese * 6).encode("euc_jp"))
    seed("gb18030", ("中文文本测试。" * 10).encode("gb18030"), 936, 936)
    seed("big5", ("中文文本測試。" * 10).encode("big5"))
    seed("euc-kr", ("한국어 문장입니다. " * 8).encode("euc_kr"))
    seed("iso-2022-jp", (japanese * 4).encode("iso2022_jp"))
    for name, text in ISO2022JP_CASES.items():
        seed(f"iso-2022-jp-{name}", text * 6)
    seed("xml-declaration", b'<?xml version="1.0" encoding="windows-1251"?><a>' +
         (russian * 2).encode("cp1251") + b"</a>")
    seed("html-meta", b'<html><head><meta charset="koi8-r"></head><body>' +
         (russian * 2).encode("koi8_r") + b"</body></html>")
    seed("coding-line", b"# -*- coding: cp866 -*-\n" + (russian * 2).encode("cp866"))
    seed("binary", bytes(range(256)) * 2)
    seed("pseudographics", ("╔══╗\n║ab║\n╚══╝\n" * 8).encode("cp437"), 437, 1252)
    seed("high-after-letters", b"\xe9A" * 200)
    seed("ascii", b"plain text\r\n" * 10)


def command_line():
    def seed(name, *arguments):
        write("command_line_fuzz", name, b"".join(a.encode() + b"\0" for a in arguments))

    seed("convert", "-f", "cp866", "-t", "utf-8", "a.txt")
    seed("detect", "--detect", "--from=auto", "-", "b")
    seed("tree", "-r", "--in-place", "--keep-date", "-j4", "--", "-x", "old/")
    seed("output-dir", "--output-dir", "out", "--line-ends=keep", "--strict", "--follow-symlinks", "f")
    seed("open-byte-order", "--oem-code-page=UTF-16", "--ansi-code-page", "ucs4", "--ansi-to-oem", "f")
    seed("both-sides", "--oem-code-page", "437", "-t", "1252", "--dry-run", "--keep-going", "--force", "f")
    seed("printing", "--code-pages", "--jobs", "64")
    seed("list", "--list-code-pages", "-f", "auto")
    seed("errors", "--jobs=0", "--line-ends", "x", "--in-place", "--output-dir=o", "-", "-")
    seed("help-after-error", "--bogus", "--help")
    seed("needs-value", "-f")


def readers():
    def seed(name, text, cut=cuts()):
        write("readers_fuzz", name, cut + text)

    seed("utf-8-lead-runs", UTF8_LEAD_RUNS, cuts(1, 2, 3))
    seed("utf-8-ended-by-ascii", UTF8_SEQUENCES_ENDED_BY_ASCII, cuts(1))
    seed("utf-8-text", UTF8_TEXT, cuts(2, 2))
    seed("utf-8-surrogates-and-overlong", b"\xed\xa0\x80\xc0\xaf\xe0\x80\xaf\xf4\x90\x80\x80", cuts(1))
    seed("utf-8-cut-at-end", "жёлтый".encode() + b"\xf0\x9f\x98", cuts(5))
    for name, text in ISO2022JP_CASES.items():
        seed(f"iso-2022-jp-{name}", text, cuts(3, 1))
    seed("iso-2022-jp-text", "日本語の文章です。".encode("iso2022_jp"), cuts(4, 4))


HARNESSES = {"readers_fuzz": readers, "own_codecs_fuzz": own_codecs, "recoder_fuzz": recoder, "unicode_fuzz": unicode,
             "engine_fuzz": engine, "detector_fuzz": detector, "command_line_fuzz": command_line}

if __name__ == "__main__":
    for harness in [name for name in sys.argv[1:] if name != "--check"] or HARNESSES:
        HARNESSES[harness]()
    if CHECK:
        for seed in STALE:
            print(f"{seed} is not what make-corpus.py makes: run it")
        print(f"{0 if STALE else 1} passed, {1 if STALE else 0} failed")
        sys.exit(1 if STALE else 0)
