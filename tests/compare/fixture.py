"""The tree every compared command runs in, made afresh for each run.

Small files, one for each kind of text the program tells apart: pages,
marks, line ends, Ctrl+Z, binary, names a result would have, links. Every
file and folder gets one fixed date, so that a result given its source's
date (--keep-date) can be told from one written now.
"""

import os

FIXED_TIME = 1_600_000_000

RUSSIAN = ("Съешь же ещё этих мягких французских булок, да выпей чаю.\r\n"
           "В чащах юга жил бы цитрус? Да, но фальшивый экземпляр!\r\n"
           "Широкая электрификация южных губерний даст мощный толчок подъёму сельского хозяйства.\r\n")
GERMAN = "Grüße aus Köln, schöne Straße.\r\nÄrger über Öl und Übermut.\r\n"
JAPANESE = "日本語のテキストです。漢字とかなを含みます。\r\n東京都の天気は晴れです。\r\n" * 3
CHINESE = "这是一个中文文本的例子，我们今天去北京。\r\n天气很好，大家都很高兴。\r\n" * 3
TRADITIONAL = "這是一個中文文本的例子，我們今天去台北。\r\n天氣很好，大家都很高興。\r\n" * 3
KOREAN = "이것은 한국어 텍스트의 예입니다. 오늘 서울에 갑니다.\r\n날씨가 좋습니다.\r\n" * 3
GREEK = "Η γρήγορη καφέ αλεπού πηδάει πάνω από τον τεμπέλη σκύλο.\r\nΚαλημέρα κόσμε.\r\n"
BOX = "┌──────┐\r\n│ Menu │\r\n├──────┤\r\n│ ░▒▓█ │\r\n└──────┘\r\n"

# Name: bytes. A name ending in / is a folder.
COMMON_FILES = {
    "plain.txt": b"Hello, world\r\nsecond line\r\n",
    "ru866.txt": RUSSIAN.encode("cp866"),
    "ru1251.txt": RUSSIAN.encode("cp1251"),
    "de1252.txt": GERMAN.encode("cp1252"),
    "de850.txt": GERMAN.encode("cp850"),
    "box437.txt": BOX.encode("cp437"),
    "utf8.txt": (GERMAN + RUSSIAN).encode("utf-8"),
    "utf8bom.txt": b"\xef\xbb\xbf" + GERMAN.encode("utf-8"),
    "utf16le.txt": b"\xff\xfe" + (GERMAN + RUSSIAN).encode("utf-16-le"),
    "utf16be.txt": b"\xfe\xff" + GERMAN.encode("utf-16-be"),
    "utf16nobom.txt": GERMAN.encode("utf-16-le"),
    "utf32.txt": b"\xff\xfe\x00\x00" + GERMAN.encode("utf-32-le"),
    "odd16.bin": b"\xff\xfeA\x00\x00\xd8B\x00C",
    "binary.bin": bytes(range(256)) * 2,
    "empty.txt": b"",
    "lf.txt": b"one\ntwo\nthree\n",
    "crlf.txt": b"one\r\ntwo\r\nthree\r\n",
    "cr.txt": b"one\rtwo\rthree\r",
    "mixed.txt": b"one\r\ntwo\nthree\r\r\nfour\rfive\r\n",
    "lonecr.txt": b"abc\rdef\r\nghi\r\n",
    "ctrlz.txt": b"text\r\n\x1amore after it\r\n",
    "ctrlzend.txt": b"text\r\nlast\r\n\x1a",
    "ctrlz128.txt": b"x" * 128 + b"\x1atail\r\n",
    "nofinal.txt": b"first\r\nno end",
    "bad-utf8.txt": b"good \xc3\xa9 then bad \xff\xfe here\r\n",
    "ru-utf8.txt": RUSSIAN.encode("utf-8"),
    "decl.xml": b'<?xml version="1.0" encoding="windows-1251"?>\r\n<a>'
                + RUSSIAN.encode("cp1251") + b"</a>\r\n",
    "sjis.txt": JAPANESE.encode("cp932"),
    "eucjp.txt": JAPANESE.encode("euc_jp"),
    "iso2022jp.txt": JAPANESE.encode("iso2022_jp"),
    "gbk.txt": CHINESE.encode("gbk"),
    "big5.txt": TRADITIONAL.encode("big5"),
    "euckr.txt": KOREAN.encode("cp949"),
    "koi8r.txt": RUSSIAN.encode("koi8_r"),
    "greek1253.txt": GREEK.encode("cp1253"),
    "macroman.txt": GERMAN.replace("\r\n", "\r").encode("mac_roman"),
    "ascii-high.txt": b"caf\x82 na\x8bve \x9a\r\n",
    "ANSI_old.txt": b"an earlier result\r\n",
    "OEM_old.txt": b"an earlier result\r\n",
    "-dash.txt": b"dash\r\n",
    "dir/": None,
    "dir/a.txt": b"alpha\r\n",
    "dir/b866.txt": RUSSIAN.encode("cp866"),
    "dir/ANSI_a.txt": b"stale result\r\n",
    "dir/binary.bin": b"\x00\x01\x02\x03",
    "dir/sub/": None,
    "dir/sub/c.txt": b"gamma\nlf only\n",
    "dir/sub/deep/": None,
    "dir/sub/deep/d.txt": b"delta\r\n",
    "dir/empty/": None,
    "two/": None,
    "two/a.txt": b"another alpha\r\n",
    "two/ro.txt": b"its result in readonly/ would replace a read-only file\r\n",
    "bad/": None,
    "bad/1.txt": b"first\r\n",
    "bad/2.txt": b"second\r\n",
    # A folder where 2.txt's result would go: that file fails.
    "bad/ANSI_2.txt/": None,
    "bad/ANSI_2.txt/inside.txt": b"in the way\r\n",
    "bad/3.txt": b"third\r\n",
    "dir/.~0123456789abcdef": b"left by a killed run\r\n",
    # Over the detector's first megabyte and many reading buffers, its lone
    # CRs and Ctrl+Z far in.
    "big/": None,
    "big/big866.txt": (RUSSIAN.encode("cp866") * 5300 + b"lone\rCR\r\n" + b"\x1a" + b"after"),
    # Names Windows itself would take for devices or trim, which the program
    # opens by their full form as the files they are.
    "win/": None,
    "win/aux.txt": b"aux\r\n",
    "win/nul.txt": b"nul\r\n",
    "win/dot.": b"dot\r\n",
    "win/com1/": None,
    "win/com1/x.txt": b"x\r\n",
    "win/Mixed.TXT": b"case\r\n",
    # Results' names taken already: by a link (replaced, its target left
    # alone) and by a file with another name (replaced under this one only).
    "over/": None,
    "over/s.txt": b"source\r\n",
    "over/h.txt": b"source of h\r\n",
    "over/other.txt": b"another name of ANSI_h.txt\r\n",
    "readonly/": None,
    "readonly/ro.txt": b"read-only source\r\n",
    "readonly/src.txt": b"its result's name is a read-only file\r\n",
    "readonly/ANSI_src.txt": b"read-only earlier result\r\n",
    "utf16dir/": None,
    "utf16dir/w.txt": b"\xff\xfe" + "wide\r\n".encode("utf-16-le"),
    "utf16dir/n.txt": b"narrow\r\n",
}

# Read-only: on Windows the attribute, which Wine takes from these bits.
COMMON_MODES = {"readonly/ro.txt": 0o444, "readonly/ANSI_src.txt": 0o444}

# What Windows names, links and file kinds cannot be, or Wine does not keep.
LINUX_FILES = {
    "ctl\x1b[31m\x01name.txt": b"control\r\n",
    "links/": None,
    "links/hard1.txt": RUSSIAN.encode("cp866"),
    "links/target.txt": b"the target\r\n",
    "links/readonly.txt": b"read only\r\n",
    "links/exec.sh": b"echo hi\r\n",
    "perm/": None,
    "perm/mine.txt": b"mine\r\n",
    "perm/locked.txt": b"locked\r\n",
    "perm/roots.txt": b"root's, writable by all\r\n",
    "perm/ro/": None,
    "perm/ro/x.txt": b"in a folder not mine\r\n",
    "perm/shut/": None,
    "perm/shut/y.txt": b"in a folder I may not read\r\n",
    "perm/z.txt": b"last\r\n",
}
LINUX_LINKS = {
    "links/to-target": "target.txt",
    "links/to-plain": "../plain.txt",
    "links/dangling": "nowhere.txt",
    "links/to-dir": "../dir/sub",
    "over/ANSI_s.txt": "../plain.txt",
    "perm/to-roots": "roots.txt",
}
LINUX_HARD_LINKS = {"links/hard2.txt": "links/hard1.txt", "over/ANSI_h.txt": "over/other.txt"}
LINUX_FIFOS = ["links/fifo"]
LINUX_MODES = {"links/readonly.txt": 0o444, "links/exec.sh": 0o750, "perm/locked.txt": 0o000,
               "perm/roots.txt": 0o666, "perm/ro": 0o555, "perm/shut": 0o311}
# Owned by nobody: what the cases run as that user may write in. The rest,
# the files above among them, stays root's.
NOBODY = 65534
LINUX_OWNED_BY_NOBODY = ["perm", "perm/mine.txt", "perm/z.txt", "perm/ro/x.txt", "perm/shut/y.txt"]


def make_tree(root, linux):
    """Makes the tree in the folder root, which must not exist yet."""
    os.mkdir(root)
    files = dict(COMMON_FILES, **(LINUX_FILES if linux else {}))
    for name, data in files.items():
        path = os.path.join(root, name)
        if data is None:
            os.makedirs(path, exist_ok=True)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(data)
    if linux:
        _make_linux_kinds(root)
    for name, mode in COMMON_MODES.items():
        os.chmod(os.path.join(root, name), mode)
    _fix_dates(root)


def _make_linux_kinds(root):
    for name, target in LINUX_LINKS.items():
        os.symlink(target, os.path.join(root, name))
    for name, existing in LINUX_HARD_LINKS.items():
        os.link(os.path.join(root, existing), os.path.join(root, name))
    for name in LINUX_FIFOS:
        os.mkfifo(os.path.join(root, name))
    for name, mode in LINUX_MODES.items():
        os.chmod(os.path.join(root, name), mode)
    for name in LINUX_OWNED_BY_NOBODY:
        os.chown(os.path.join(root, name), NOBODY, NOBODY)


# Folders last, as making their entries changed their dates.
def _fix_dates(root):
    for folder, subfolders, names in os.walk(root, topdown=False):
        for name in names + subfolders:
            os.utime(os.path.join(folder, name), (FIXED_TIME, FIXED_TIME),
                     follow_symlinks=False)
    os.utime(root, (FIXED_TIME, FIXED_TIME))
