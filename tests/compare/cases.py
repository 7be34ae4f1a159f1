"""The fixed set of commands both builds run: wide rather than deep.

Each runs in a fresh copy of fixture.py's tree, as its working folder, with
LC_ALL=C (pages 437 and 1252) unless its env says otherwise. linux=True marks
a command about what only Linux has (links, FIFOs, modes, control characters
in names, locales), which the Windows pass leaves out.
"""

from dataclasses import dataclass, field

RU = {"LC_ALL": "ru_RU.UTF-8"}


@dataclass
class Case:
    name: str
    args: list
    stdin: bytes = None
    env: dict = field(default_factory=dict)
    linux: bool = False
    # "closed" (started without it, >&-) or "full" (/dev/full)
    stdout: str = None
    # The limits a shell's ulimit would set: {"RLIMIT_FSIZE": bytes, ...}
    limits: dict = field(default_factory=dict)
    # Another user's name to run as, with that user's group, not root
    user: str = None
    # A signal ("SIGINT") sent once standard error has shown signal_after;
    # standard input, given as b"", then stays open until that.
    signal: str = None
    signal_after: bytes = None
    # False for a file long enough that on a loaded machine its status line
    # might show its share done, rewritten as the time it takes has it.
    terminal: bool = True


def _table(rows, **common):
    return [Case(name, args, **common) for name, args in rows]


INFORMATION = _table([
    ("help", ["--help"]),
    ("help short", ["-h"]),
    ("help after files", ["plain.txt", "--help"]),
    ("help after an error", ["--bogus", "--help"]),
    ("help with a value", ["--help=1"]),
    ("version", ["--version"]),
    ("version with others", ["--version", "--strict", "plain.txt"]),
    ("version -V", ["-V"]),
    ("version -v", ["-v"]),
    ("version misspelt", ["--versio"]),
    ("version with a value", ["--version=2"]),
    ("list pages", ["--list-code-pages"]),
    ("list pages with a file", ["--list-code-pages", "plain.txt"]),
    ("list pages with a bad page", ["--list-code-pages", "--oem-code-page", "9999"]),
    ("code pages", ["--code-pages"]),
    ("code pages, oem", ["--oem-code-page", "866", "--code-pages"]),
    ("code pages, ansi =", ["--code-pages", "--ansi-code-page=utf-8"]),
    ("code pages, both names", ["--oem-code-page", "CP-850", "--ansi-code-page", "KOI8-R",
                                "--code-pages"]),
    ("code pages, utf-16", ["--ansi-code-page", "utf-16", "--code-pages"]),
    ("code pages, -f", ["-f", "cp866", "--code-pages"]),
    ("code pages, -t ansi-to-oem", ["--ansi-to-oem", "-t", "1251", "--code-pages"]),
    ("code pages, bad page", ["--code-pages", "--oem-code-page", "bogus"]),
    ("code pages, auto", ["--oem-code-page", "auto", "--code-pages"]),
    ("code pages, with a file", ["--code-pages", "plain.txt"]),
    ("code pages and list", ["--code-pages", "--list-code-pages"]),
    ("code pages and detect", ["--code-pages", "--detect", "plain.txt"]),
])

LOCALES = [
    Case("code pages ru", ["--code-pages"], env=RU, linux=True),
    Case("code pages ja", ["--code-pages"], env={"LC_ALL": "ja_JP.UTF-8"}, linux=True),
    Case("code pages LANG", ["--code-pages"], env={"LC_ALL": None, "LANG": "el_GR.ISO-8859-7"},
         linux=True),
    Case("code pages LC_CTYPE", ["--code-pages"],
         env={"LC_ALL": None, "LC_CTYPE": "tr_TR.UTF-8", "LANG": "de_DE"}, linux=True),
    Case("code pages unset", ["--code-pages"], env={"LC_ALL": None}, linux=True),
    Case("convert ru", ["ru866.txt"], env=RU, linux=True),
    Case("convert ru ansi-to-oem", ["--ansi-to-oem", "ru1251.txt"], env=RU, linux=True),
    Case("detect ru", ["--detect", "ru866.txt", "ru1251.txt", "de850.txt", "box437.txt"],
         env=RU, linux=True),
    Case("auto ru", ["-f", "auto", "ru866.txt", "ru1251.txt"], env=RU, linux=True),
    Case("convert ja", ["sjis.txt"], env={"LC_ALL": "ja_JP.UTF-8"}, linux=True),
    Case("convert ja ansi-to-oem", ["--ansi-to-oem", "-t", "utf-8", "sjis.txt"],
         env={"LC_ALL": "ja_JP.UTF-8"}, linux=True),
    Case("detect ja", ["--detect", "sjis.txt", "eucjp.txt", "gbk.txt", "ru866.txt"],
         env={"LC_ALL": "ja_JP.UTF-8"}, linux=True),
]

USAGE_ERRORS = _table([
    ("no FILE", []),
    ("no FILE, options only", ["--strict", "-r"]),
    ("unknown option", ["--bogus", "plain.txt"]),
    ("unknown short option", ["-x", "plain.txt"]),
    ("unknown option after --", ["--", "--bogus"]),
    ("dash file without --", ["-dash.txt"]),
    ("dash file after --", ["--", "-dash.txt"]),
    ("empty FILE", ["", "plain.txt"]),
    ("empty FILE after --", ["--", ""]),
    ("stdin twice", ["-", "-"]),
    ("bundle -rf", ["-rf", "cp866", "dir"]),
    ("bundle -fcp866", ["-fcp866", "plain.txt"]),
    ("bundle -tutf-8", ["-tutf-8", "plain.txt"]),
    ("bundle -rj2", ["-rj2", "dir"]),
    ("short with =", ["-f=cp866", "plain.txt"]),
    ("recursive with a value", ["--recursive=yes", "dir"]),
    ("strict with a value", ["--strict=1", "plain.txt"]),
    ("from missing value", ["plain.txt", "-f"]),
    ("from = empty", ["--from=", "plain.txt"]),
    ("from empty", ["--from", "", "plain.txt"]),
    ("from bad", ["-f", "cp9999", "plain.txt"]),
    ("from bad control", ["-f", "bad\x1b[2J\x01", "plain.txt"]),
    ("to bad =", ["--to=latin-9", "plain.txt"]),
    ("to auto", ["-t", "auto", "plain.txt"]),
    ("oem page missing value", ["--oem-code-page"]),
    ("oem page bad", ["--oem-code-page", "12", "plain.txt"]),
    ("ansi page auto", ["--ansi-code-page", "auto", "plain.txt"]),
    ("ansi page auto, ansi-to-oem", ["--ansi-to-oem", "--ansi-code-page", "auto", "plain.txt"]),
    ("from twice", ["-f", "866", "-f", "437", "plain.txt"]),
    ("from twice, same page", ["-f", "866", "--from=cp866", "plain.txt"]),
    ("from and oem page differ", ["-f", "866", "--oem-code-page", "850", "plain.txt"]),
    ("to and ansi page differ", ["-t", "1251", "--ansi-code-page", "1252", "plain.txt"]),
    ("two directions", ["--oem-to-ansi", "--ansi-to-oem", "plain.txt"]),
    ("one direction twice", ["--ansi-to-oem", "--ansi-to-oem", "plain.txt"]),
    ("line ends missing", ["plain.txt", "--line-ends"]),
    ("line ends bad", ["--line-ends", "CRLF", "plain.txt"]),
    ("line ends = bad", ["--line-ends=dos", "plain.txt"]),
    ("line ends = empty", ["--line-ends=", "plain.txt"]),
    ("jobs missing", ["plain.txt", "-j"]),
    ("jobs 0", ["-j", "0", "plain.txt"]),
    ("jobs 65", ["--jobs", "65", "plain.txt"]),
    ("jobs 100", ["--jobs=100", "plain.txt"]),
    ("jobs word", ["-j", "four", "plain.txt"]),
    ("jobs -j04", ["-j04", "plain.txt"]),
    ("jobs negative", ["-j", "-1", "plain.txt"]),
    ("jobs = empty", ["--jobs=", "plain.txt"]),
    ("output dir missing", ["plain.txt", "--output-dir"]),
    ("output dir = empty", ["--output-dir=", "plain.txt"]),
    ("output dir empty", ["--output-dir", "", "plain.txt"]),
    ("in place and output dir", ["--in-place", "--output-dir", "out", "plain.txt"]),
    ("folder without -r", ["dir"]),
    ("folder without -r, after a file", ["plain.txt", "dir"]),
    ("output dir inside the tree", ["-r", "--output-dir", "dir/sub", "dir"]),
    ("output dir inside, by another path", ["-r", "--output-dir", "./dir/../dir/sub", "dir"]),
    ("detect with from", ["--detect", "-f", "866", "plain.txt"]),
    ("detect with in place", ["--in-place", "--detect", "plain.txt"]),
    ("detect with jobs", ["--detect", "-j2", "plain.txt"]),
    ("detect with strict", ["--detect", "--strict", "plain.txt"]),
    ("detect with line ends", ["--detect", "--line-ends=lf", "plain.txt"]),
    ("detect with direction", ["--ansi-to-oem", "--detect", "plain.txt"]),
    ("detect without FILE", ["--detect"]),
])

NAMED_FILES = _table([
    ("plain", ["plain.txt"]),
    ("oem to ansi explicitly", ["--oem-to-ansi", "box437.txt"]),
    ("ansi to oem", ["--ansi-to-oem", "de1252.txt"]),
    ("866 to utf-8", ["-f", "cp866", "-t", "utf-8", "ru866.txt"]),
    ("866 to 1251 by pages", ["--oem-code-page", "866", "--ansi-code-page", "1251", "ru866.txt"]),
    ("1251 to 866 by pages", ["--ansi-to-oem", "--oem-code-page=ibm866",
                              "--ansi-code-page=windows-1251", "ru1251.txt"]),
    ("437 box to utf-8", ["-t", "utf-8", "box437.txt"]),
    ("437 box to 1252", ["box437.txt"]),
    ("850 to koi8-r", ["-f", "850", "-t", "koi8-r", "de850.txt"]),
    ("utf-8 to 1251", ["-f", "utf-8", "-t", "1251", "ru-utf8.txt"]),
    ("utf-8 source guard", ["utf8.txt"]),
    ("utf-8 source forced", ["--force", "utf8.txt"]),
    ("utf-8 bom to 1252", ["-f", "utf-8", "utf8bom.txt"]),
    ("utf-8 bom to utf-8", ["-f", "65001", "-t", "utf-8", "utf8bom.txt"]),
    ("utf-16 passed over", ["utf16le.txt"]),
    ("utf-16 forced", ["--force", "utf16le.txt"]),
    ("utf-16 to utf-8", ["-f", "utf-16", "-t", "utf-8", "utf16le.txt"]),
    ("utf-16be to 1252", ["-f", "utf-16", "utf16be.txt"]),
    ("utf-16le read as be", ["-f", "utf-16be", "-t", "utf-8", "utf16le.txt"]),
    ("utf-16 no mark", ["-f", "1200", "-t", "utf-8", "utf16nobom.txt"]),
    ("utf-32 passed over", ["utf32.txt"]),
    ("utf-32 forced", ["--force", "utf32.txt"]),
    ("utf-32 to utf-8", ["-f", "utf-32", "-t", "utf-8", "utf32.txt"]),
    ("to utf-16", ["-t", "utf-16", "plain.txt", "de850.txt"]),
    ("to utf-16le keep", ["-t", "utf-16le", "--line-ends", "keep", "mixed.txt"]),
    ("to utf-32be", ["-t", "utf-32be", "nofinal.txt"]),
    ("to shift_jis", ["-t", "shift_jis", "plain.txt"]),
    ("to iso-2022-jp", ["-f", "utf-8", "-t", "iso-2022-jp", "--force", "utf8.txt"]),
    ("to gb18030", ["-f", "utf-8", "-t", "gb18030", "--force", "ru-utf8.txt"]),
    ("odd utf-16", ["-f", "utf-16", "-t", "utf-8", "odd16.bin"]),
    ("binary passed over", ["binary.bin"]),
    ("binary forced", ["--force", "binary.bin"]),
    ("empty file", ["empty.txt"]),
    ("named like a result", ["ANSI_old.txt", "OEM_old.txt"]),
    ("named like a result, ansi-to-oem", ["--ansi-to-oem", "ANSI_old.txt", "OEM_old.txt"]),
    ("missing file", ["missing.txt"]),
    ("missing among others", ["plain.txt", "missing.txt", "crlf.txt"]),
    ("keep going past missing", ["--keep-going", "plain.txt", "missing.txt", "crlf.txt"]),
    ("missing folder in path", ["nofolder/x.txt"]),
    ("named twice", ["plain.txt", "./plain.txt", "plain.txt"]),
    ("several kinds", ["plain.txt", "binary.bin", "utf16le.txt", "ANSI_old.txt", "empty.txt",
                       "ru866.txt"]),
    ("jobs 1", ["-j", "1", "plain.txt", "ru866.txt", "box437.txt", "binary.bin"]),
    ("jobs 4", ["-j4", "plain.txt", "ru866.txt", "box437.txt", "binary.bin", "cr.txt",
                "ctrlz.txt"]),
    ("keep date", ["--keep-date", "plain.txt", "ru866.txt"]),
    ("double-byte pages", ["-f", "932", "-t", "utf-8", "sjis.txt", "--keep-going", "-f", "cp932",
                           "iso2022jp.txt"]),
    ("euc-jp to shift_jis", ["-f", "euc-jp", "-t", "shift_jis", "eucjp.txt"]),
    ("iso-2022-jp to utf-8", ["-f", "iso-2022-jp", "-t", "utf-8", "--line-ends", "lf",
                              "iso2022jp.txt"]),
    ("gbk to gb18030", ["-f", "gbk", "-t", "gb18030", "gbk.txt"]),
    ("big5 to utf-16be", ["-f", "big5", "-t", "utf-16be", "big5.txt"]),
    ("uhc to johab", ["-f", "uhc", "-t", "johab", "euckr.txt"]),
    ("koi8-r to 866", ["-f", "koi8-r", "-t", "866", "koi8r.txt"]),
    ("mac roman to 1252", ["-f", "macintosh", "-t", "1252", "macroman.txt"]),
    ("greek to 737 strict", ["--strict", "-f", "1253", "-t", "737", "greek1253.txt"]),
    ("results named taken", ["over/s.txt", "over/h.txt"]),
    ("read-only source", ["readonly/ro.txt"]),
    ("read-only source in place", ["--in-place", "readonly/ro.txt"]),
    ("read-only result name", ["readonly/src.txt"]),
    ("read-only result name in the output dir", ["--output-dir", "readonly", "two/ro.txt"]),
    ("read-only tree in place", ["-r", "--in-place", "--keep-going", "readonly"]),
    ("output dir over a result", ["--output-dir", "two", "dir/a.txt"]),
    ("output dir onto the source", ["--output-dir", ".", "plain.txt"]),
    ("output dir onto the source, -r", ["-r", "--output-dir", "dir", "dir"]),
    ("result over a folder", ["bad/2.txt"]),
    ("result over a folder, keep going", ["--keep-going", "bad/1.txt", "bad/2.txt", "bad/3.txt"]),
    ("ascii high bytes", ["ascii-high.txt"]),
    ("xml declaration", ["-f", "auto", "-t", "utf-8", "decl.xml"]),
    ("long forms", ["--recursive", "--jobs", "2", "--from", "cp866", "--to", "utf-16be",
                    "--force", "dir"]),
])
BIG_FILES = _table([
    ("big file", ["-t", "utf-8", "big/big866.txt"]),
    ("big file to utf-16, lf", ["-t", "utf-16", "--line-ends=lf", "big/big866.txt"]),
    ("big file keep", ["--line-ends", "keep", "-t", "utf-32", "big/big866.txt"]),
    ("big file in place", ["--in-place", "big/big866.txt"]),
    ("big file in place forced", ["--in-place", "--force", "--keep-date", "big/big866.txt"]),
    ("big file detect", ["--detect", "big/big866.txt"]),
    ("big file auto", ["-f", "auto", "big/big866.txt"]),
], terminal=False)

# Wildcards, device names and backslashes, which the Windows program reads
# itself; on Linux they are names like any other.
WINDOWS_NAMES = _table([
    ("wildcard", ["win/*.txt"]),
    ("wildcard ?", ["win/?ul.txt", "d?1252.txt"]),
    ("wildcard matching nothing", ["win/none*.txt"]),
    ("wildcard folders", ["-r", "--dry-run", "w*"]),
    ("wildcard detect", ["--detect", "*.txt"]),
    ("wildcard detect after --", ["--detect", "--", "*.txt", "*.bin"]),
    ("device names", ["win/aux.txt", "win/nul.txt", "win/dot."]),
    ("device names in a tree", ["-r", "win"]),
    ("device names in place", ["--in-place", "win/aux.txt", "win/dot."]),
    ("device itself", ["\\\\.\\nul"]),
    ("device output dir", ["--output-dir", "nul", "plain.txt"]),
    ("device output dir below", ["-r", "--output-dir", "out/con", "win"]),
    ("backslashes", ["dir\\a.txt", "dir\\sub\\c.txt"]),
    ("backslash tree", ["-r", "dir\\sub"]),
])

OUTPUT_LOST = [
    Case("help to a full disk", ["--help"], stdout="full"),
    Case("version without stdout", ["--version"], stdout="closed"),
    Case("list pages to a full disk", ["--list-code-pages"], stdout="full"),
    Case("code pages without stdout", ["--code-pages"], stdout="closed"),
    Case("detect to a full disk", ["--detect", "plain.txt", "ru866.txt"], stdout="full"),
    Case("dry run without stdout", ["--dry-run", "plain.txt"], stdout="closed"),
    Case("stdin to a full disk", ["-"], stdin=b"text\r\n", stdout="full"),
    Case("stdin without stdout", ["-"], stdin=b"text\r\n", stdout="closed"),
    Case("conversion without stdout", ["plain.txt"], stdout="closed"),
    Case("usage error without stdout", ["--bogus"], stdout="closed"),
]

LIMITS = [
    Case("file size limit", ["-t", "utf-16", "plain.txt", "big/big866.txt", "crlf.txt"],
         limits={"RLIMIT_FSIZE": 100_000}, linux=True, terminal=False),
    Case("file size limit in place", ["--in-place", "--force", "big/big866.txt"],
         limits={"RLIMIT_FSIZE": 100_000}, linux=True, terminal=False),
    Case("file size limit keep going", ["--keep-going", "-r", "big", "dir"],
         limits={"RLIMIT_FSIZE": 100_000}, linux=True, terminal=False),
    Case("few descriptors", ["-r", "-j", "8", "dir", "two", "big"],
         limits={"RLIMIT_NOFILE": 16}, linux=True, terminal=False),
]

LINE_ENDS = []
_LINE_FILES = ["lf.txt", "crlf.txt", "cr.txt", "mixed.txt", "lonecr.txt", "ctrlz.txt",
               "ctrlzend.txt", "ctrlz128.txt", "nofinal.txt", "empty.txt"]
for _ends in ["default", "crlf", "lf", "cr", "keep"]:
    _option = [] if _ends == "default" else ["--line-ends", _ends]
    LINE_ENDS.append(Case("line ends " + _ends, _option + _LINE_FILES))
    LINE_ENDS.append(Case("line ends " + _ends + " to utf-16",
                          _option + ["-t", "utf-16"] + _LINE_FILES))
LINE_ENDS.append(Case("line ends = lf", ["--line-ends=lf", "mixed.txt"]))
LINE_ENDS.append(Case("line ends cr from utf-16", ["-f", "utf-16", "--line-ends", "cr",
                                                   "utf16le.txt"]))

STRICT = _table([
    ("strict bad utf-8", ["--strict", "-f", "utf-8", "-t", "1251", "bad-utf8.txt"]),
    ("strict lost character", ["--strict", "-f", "1251", "-t", "437", "ru1251.txt"]),
    ("strict fine", ["--strict", "-f", "866", "-t", "1251", "ru866.txt"]),
    ("strict lone cr", ["--strict", "lonecr.txt"]),
    ("strict ctrl+z", ["--strict", "ctrlz.txt", "plain.txt"]),
    ("strict ctrl+z at the end", ["--strict", "ctrlzend.txt"]),
    ("strict mac file", ["--strict", "cr.txt"]),
    ("strict odd utf-16", ["--strict", "-f", "utf-16", "-t", "utf-8", "odd16.bin"]),
    ("strict keep going", ["--strict", "--keep-going", "lonecr.txt", "plain.txt"]),
    ("strict to shift_jis", ["--strict", "-f", "1252", "-t", "932", "de1252.txt"]),
    ("not strict lost character", ["-f", "1251", "-t", "437", "ru1251.txt"]),
    ("not strict bad utf-8", ["-f", "utf-8", "-t", "1251", "bad-utf8.txt"]),
])

DETECTION = _table([
    ("detect kinds", ["--detect", "plain.txt", "ru866.txt", "ru1251.txt", "de1252.txt",
                      "de850.txt", "box437.txt", "utf8.txt", "utf8bom.txt", "utf16le.txt",
                      "utf16be.txt", "utf16nobom.txt", "utf32.txt", "binary.bin", "empty.txt",
                      "cr.txt", "decl.xml", "ascii-high.txt", "ru-utf8.txt"]),
    ("detect more pages", ["--detect", "sjis.txt", "eucjp.txt", "iso2022jp.txt", "gbk.txt",
                           "big5.txt", "euckr.txt", "koi8r.txt", "greek1253.txt",
                           "macroman.txt"]),
    ("detect missing", ["--detect", "missing.txt", "plain.txt"]),
    ("detect folder without -r", ["--detect", "dir"]),
    ("detect tree", ["--detect", "-r", "dir", "two"]),
    ("detect pages chosen", ["--detect", "--oem-code-page", "866", "--ansi-code-page", "1251",
                             "ru866.txt", "ru1251.txt", "de850.txt"]),
    ("detect stdin", ["--detect", "-"]),
    ("auto", ["-f", "auto", "-t", "utf-8", "ru866.txt", "ru1251.txt", "box437.txt", "utf8.txt",
              "utf16le.txt", "utf32.txt", "binary.bin", "plain.txt", "empty.txt", "de850.txt"]),
    ("auto forced", ["-f", "auto", "--force", "-t", "utf-8", "ru866.txt", "de850.txt",
                     "binary.bin", "utf8.txt"]),
    ("auto dry run", ["--dry-run", "-f", "auto", "ru866.txt", "ru1251.txt", "de1252.txt"]),
    ("auto keep going", ["-f", "auto", "--keep-going", "de850.txt", "missing.txt", "box437.txt"]),
    ("auto ansi to oem", ["--ansi-to-oem", "-f", "auto", "ru1251.txt", "de1252.txt"]),
    ("auto unsure", ["-f", "auto", "ascii-high.txt", "plain.txt"]),
    ("auto unsure forced", ["-f", "auto", "--force", "ascii-high.txt"]),
    ("auto more pages", ["-f", "auto", "-t", "utf-8", "--keep-going", "sjis.txt", "eucjp.txt",
                         "iso2022jp.txt", "gbk.txt", "big5.txt", "euckr.txt", "koi8r.txt",
                         "greek1253.txt", "macroman.txt"]),
])
DETECTION[5].stdin = ("Привет\r\n").encode("cp866") * 20

TREES = _table([
    ("tree", ["-r", "dir"]),
    ("tree -j 1", ["-r", "-j", "1", "dir", "two"]),
    ("tree -j 4", ["-r", "-j", "4", "dir", "two", "bad"]),
    ("tree failure", ["-r", "bad"]),
    ("tree failure keep going", ["-r", "--keep-going", "bad", "dir"]),
    ("tree failure keep going -j 4", ["-r", "-j4", "--keep-going", "bad", "dir"]),
    ("tree dry run", ["-r", "--dry-run", "dir", "bad"]),
    ("tree in place", ["-r", "--in-place", "dir"]),
    ("tree in place forced", ["-r", "--in-place", "--force", "-f", "866", "-t", "utf-8", "dir"]),
    ("tree output dir", ["-r", "--output-dir", "out", "dir", "plain.txt"]),
    ("tree output dir =, -j 4", ["-r", "-j", "4", "--output-dir=out/deeper", "dir", "two"]),
    ("tree output dir dry run", ["-r", "--dry-run", "--output-dir", "out", "dir"]),
    ("tree output dir same names", ["-r", "--output-dir", "out", "dir", "two"]),
    ("output dir clash named", ["--output-dir", "out", "dir/a.txt", "two/a.txt"]),
    ("output dir clash keep going", ["--keep-going", "--output-dir", "out", "dir/a.txt",
                                     "two/a.txt", "plain.txt"]),
    ("output dir is a file", ["--output-dir", "plain.txt", "crlf.txt"]),
    ("output dir empty inside", ["-r", "--output-dir", "dir/empty", "dir"]),
    ("tree utf-16 inside", ["-r", "utf16dir"]),
    ("tree whole folder", ["-r", "."]),
    ("tree whole folder dry run -j 4", ["-r", "--dry-run", "-j4", "."]),
    ("tree named twice", ["-r", "dir", "dir/a.txt", "dir/sub"]),
    ("tree ansi to oem", ["-r", "--ansi-to-oem", "--keep-date", "dir"]),
    ("in place", ["--in-place", "ru866.txt", "plain.txt"]),
    ("in place lone cr", ["--in-place", "lonecr.txt", "ctrlz.txt", "ctrlzend.txt"]),
    ("in place lone cr forced", ["--in-place", "--force", "lonecr.txt", "ctrlz.txt"]),
    ("in place dry run", ["--in-place", "--dry-run", "lonecr.txt", "ctrlz.txt", "plain.txt"]),
    ("in place keep date", ["--in-place", "--keep-date", "-t", "utf-8", "box437.txt"]),
    ("in place result name", ["--in-place", "ANSI_old.txt"]),
    ("dry run", ["--dry-run", "plain.txt", "ru866.txt", "binary.bin", "lonecr.txt"]),
    ("dry run output dir", ["--dry-run", "--output-dir", "out", "plain.txt"]),
])

STANDARD_INPUT = [
    Case("stdin 866", ["-"], stdin="Привет\r\nмир\r\n".encode("cp866")),
    Case("stdin to utf-8 lf", ["-t", "utf-8", "--line-ends", "lf", "-"],
         stdin="Привет\r\nмир\r\n".encode("cp866")),
    Case("stdin among files", ["plain.txt", "-", "crlf.txt"], stdin=b"from stdin\r\n"),
    Case("stdin empty", ["-"], stdin=b""),
    Case("stdin converted already", ["-"], stdin="Grüße\r\n".encode("utf-8")),
    Case("stdin utf-16", ["-"], stdin=b"\xff\xfeh\x00i\x00"),
    Case("stdin binary", ["-"], stdin=bytes(range(64))),
    Case("stdin binary forced", ["--force", "-"], stdin=bytes(range(64))),
    Case("stdin mac", ["-"], stdin=b"one\rtwo\r"),
    Case("stdin ctrl+z", ["-"], stdin=b"one\r\n\x1atwo\r\n"),
    Case("stdin lone cr strict", ["--strict", "-"], stdin=b"a\rb\r\n"),
    Case("stdin auto", ["-f", "auto", "-t", "utf-8", "-"],
         stdin=("Съешь же ещё этих мягких французских булок\r\n" * 4).encode("cp1251")),
    Case("stdin dry run", ["--dry-run", "-"], stdin=b"text\r\n"),
    Case("stdin in place", ["--in-place", "-"], stdin=b"text\r\n"),
    Case("stdin output dir", ["--output-dir", "out", "-"], stdin=b"text\r\n"),
    Case("stdin -j 4", ["-j", "4", "-", "plain.txt"], stdin=b"text\r\n"),
]

LINUX_ONLY = _table([
    ("control name", ["ctl\x1b[31m\x01name.txt"]),
    ("control name missing", ["new\nline\x9b.txt"]),
    ("control name detect", ["--detect", "ctl\x1b[31m\x01name.txt"]),
    ("control name in a tree", ["-r", "--dry-run", "."]),
    ("link named", ["links/to-target"]),
    ("link named followed", ["--follow-symlinks", "links/to-target", "links/to-plain"]),
    ("dangling link", ["links/dangling", "--follow-symlinks"]),
    ("link to a folder", ["-r", "links/to-dir"]),
    ("links tree", ["-r", "links"]),
    ("links tree followed", ["-r", "--follow-symlinks", "links"]),
    ("links tree in place", ["-r", "--in-place", "links"]),
    ("links tree in place followed", ["-r", "--in-place", "--follow-symlinks", "links"]),
    ("hard links in place", ["--in-place", "links/hard1.txt"]),
    ("hard links named both", ["links/hard1.txt", "links/hard2.txt"]),
    ("modes kept", ["--in-place", "links/readonly.txt", "links/exec.sh"]),
    ("modes of results", ["-r", "--output-dir", "out", "links"]),
    ("detect links", ["--detect", "-r", "links", "links/to-target"]),
    ("detect links followed", ["--detect", "--follow-symlinks", "-r", "links"]),
], linux=True)


# Interrupted while it waits for standard input, which is left open: what
# it says, what it leaves and its status, on each signal it stops at.
INTERRUPTED = [
    Case(f"interrupted by {name} at stdin{among}", args, stdin=b"", signal=name,
         signal_after=f"Converting {len(args) // 2 + 1} file of {len(args)}".encode(), linux=True)
    for name in ["SIGINT", "SIGTERM", "SIGHUP"]
    for among, args in [("", ["-"]), (" among files", ["plain.txt", "-", "crlf.txt"])]
]


# As a user who is not root, in a tree of that user's own with a file it may
# not read and a folder it may not write in (made as fixture.py says).
OTHER_USER = [Case(name, args, user="nobody", linux=True) for name, args in [
    ("user: unreadable file", ["perm/locked.txt"]),
    ("user: unwritable folder", ["perm/ro/x.txt"]),
    ("user: unwritable folder in place", ["--in-place", "perm/ro/x.txt"]),
    ("user: unwritable output dir", ["--output-dir", "perm/ro", "perm/mine.txt"]),
    ("user: unreadable folder", ["-r", "perm/shut"]),
    ("user: tree keep going", ["-r", "--keep-going", "perm"]),
    ("user: tree in place keep going", ["-r", "--in-place", "--keep-going", "perm"]),
    ("user: tree -j 4 keep going", ["-r", "-j4", "--keep-going", "--output-dir", "perm/out",
                                    "perm"]),
    ("user: detect", ["--detect", "-r", "perm", "perm/locked.txt"]),
    ("user: in place of root's file", ["--in-place", "perm/roots.txt"]),
    ("user: root's link", ["--follow-symlinks", "-r", "perm"]),
]]


def all_cases():
    cases = (INFORMATION + LOCALES + USAGE_ERRORS + NAMED_FILES + LINE_ENDS + STRICT + DETECTION
             + TREES + STANDARD_INPUT + LINUX_ONLY + WINDOWS_NAMES + OUTPUT_LOST + LIMITS + BIG_FILES + OTHER_USER + INTERRUPTED)
    names = [case.name for case in cases]
    duplicates = {name for name in names if names.count(name) > 1}
    assert not duplicates, f"cases named twice: {duplicates}"
    return cases
