"""File contents for the model, and what trelvane-convert makes of them.

The model converts with Python's codecs and the line rules of
docs/line-rules.md. Where the program and Python are known to read or write a
character differently (tests/code_pages/intended_differences.tsv) the model
does not guess: it says it does not know the bytes (None), and the checks
then look only at what else they can tell.
"""

import codecs
import os

PAGES = {"cp1252": 1252, "cp866": 866, "cp1251": 1251, "utf-8": 65001, "utf-16-le": 1200}
LATIN = "abcdefghijklmnopqrstuvwxyz ABCDEZ éèêàçùôîëüöäßÉÀ,.-"
CYRILLIC = "абвгдеёжзийклмнопрстуфхцчшщъыьэюя АБВГДЕЖЗЮЯ ,.-"
ASCII = "abcdefghijklmnopqrstuvwxyz ABCDEZ 0123456789,.-"
# The alphabet each page's text is written in: one that page holds whole.
ALPHABET = {"cp1252": LATIN, "cp866": CYRILLIC, "cp1251": CYRILLIC, "utf-8": LATIN + CYRILLIC}
ENDS = {"lf": b"\n", "crlf": b"\r\n", "crcrlf": b"\r\r\n", "cr": b"\r"}
RESULT_ENDS = {None: b"\r\n", "crlf": b"\r\n", "lf": b"\n", "cr": b"\r"}
UTF8_BOM = codecs.BOM_UTF8


def _differences():
    """The bytes and characters where the program and Python part, per page."""
    path = os.path.join(os.path.dirname(__file__), "..", "code_pages", "intended_differences.tsv")
    bad = {}
    with open(path, encoding="utf-8") as table:
        for line in table:
            fields = line.rstrip("\n").split("\t")
            if line.startswith("#") or len(fields) < 4 or fields[1] != "python":
                continue
            bad.setdefault(int(fields[0]), set()).update(_items(fields[3]))
    return bad


def _items(text):
    """U+XXXX, U+XXXX..U+YYYY and byte codes XX, XX..YY as characters and ints."""
    found = set()
    for item in text.split():
        low, _, high = item.partition("..")
        high = high or low
        if low.startswith("U+"):
            found.update(chr(c) for c in range(int(low[2:], 16), int(high[2:], 16) + 1))
        elif len(low) == 2:
            found.update(range(int(low, 16), int(high, 16) + 1))
    return found


DIFFERENCES = _differences()


def words(rng, alphabet, count):
    return "".join(rng.choice(alphabet) for _ in range(count)).strip() or "x"


def text_lines(rng, page, ascii_only=False):
    alphabet = ASCII if ascii_only else ALPHABET[page]
    return [words(rng, alphabet, rng.randint(1, 30)) for _ in range(rng.randint(1, 6))]


def join_lines(rng, lines, page, end, final_end, lone_cr=False):
    """Lines in PAGE's bytes, ended by END, the last one only if FINAL_END."""
    encoded = [line.encode(page) for line in lines]
    if lone_cr:
        first = encoded[0]
        cut = rng.randint(0, len(first))
        encoded[0] = first[:cut] + b"\r" + first[cut:] if cut else b"a\rb" + first
    body = ENDS[end].join(encoded)
    return body + ENDS[end] if final_end else body


def is_binary(data):
    """dos2unix's judgement, as the manual gives it: a NUL, or over 1% controls."""
    head = data[:65536]
    if b"\0" in head:
        return True
    allowed = {9, 10, 11, 12, 13, 26, 27}
    controls = sum(1 for b in head if b < 32 and b not in allowed)
    return controls * 100 > len(head)


def looks_converted(data):
    """The guard of byte pages: a mark, or valid UTF-8 beyond ASCII."""
    if data.startswith((UTF8_BOM, b"\xff\xfe", b"\xfe\xff")):
        return True
    try:
        data[: 1 << 20].decode("utf-8")
    except UnicodeDecodeError:
        return False
    return any(b >= 128 for b in data[: 1 << 20])


def split_lines(data, mac):
    """The reader's lines and whether the rules dropped text (LF, CR* LF, Ctrl+Z)."""
    lines, line, dropped, start, i = [], bytearray(), False, True, 0
    while i < len(data):
        byte = data[i]
        if byte == 0x1A and (start or i % 128 == 0):
            return lines, bytes(line), dropped or i + 1 < len(data)
        if byte in (0x0A, 0x0D):
            i, ended, lone = _line_end(data, i, mac)
            dropped = dropped or lone
            if ended:
                lines.append(bytes(line))
                line, start = bytearray(), True
            continue
        line.append(byte)
        start = False
        i += 1
    return lines, bytes(line), dropped


def _line_end(data, i, mac):
    """(next offset, whether a line ended, whether lone CRs were dropped)."""
    if data[i] == 0x0A:
        return i + 1, True, False
    if mac:
        return (i + 2 if data[i + 1 : i + 2] == b"\n" else i + 1), True, False
    j = i
    while j < len(data) and data[j] == 0x0D:
        j += 1
    if j < len(data) and data[j] == 0x0A:
        return j + 1, True, False
    return j, False, True


def is_mac(data):
    head = data[: 1 << 20]
    return b"\r" in head and b"\n" not in head


def _as_numbers(error):
    """Windows reads the bytes 1252 and 1251 leave undefined as the characters of
    their numbers, and writes those characters back as them (the table's rows)."""
    if isinstance(error, UnicodeDecodeError):
        return "".join(chr(b) for b in error.object[error.start:error.end]), error.end
    return bytes(ord(c) for c in error.object[error.start:error.end]), error.end


codecs.register_error("trelvane-numbers", _as_numbers)
C1_AS_NUMBERS = {"cp1252": {0x81, 0x8D, 0x8F, 0x90, 0x9D}, "cp1251": {0x98}}


def recode(data, source, target):
    """DATA read in SOURCE written in TARGET, or None where the model cannot tell."""
    try:
        text = _decode(data, source)
        out = _encode(text, target)
    except (UnicodeDecodeError, UnicodeEncodeError):
        return None
    return out


def _decode(data, page):
    numbers = C1_AS_NUMBERS.get(page, set())
    if any(b in DIFFERENCES.get(PAGES[page], set()) - numbers for b in data):
        raise UnicodeDecodeError(page, data, 0, 1, "a byte the program reads otherwise")
    return data.decode(page, "trelvane-numbers" if numbers else "strict")


def _encode(text, page):
    numbers = {chr(b) for b in C1_AS_NUMBERS.get(page, set())}
    other = DIFFERENCES.get(PAGES[page], set()) - numbers
    single_byte = not page.startswith("utf")
    if any(c in other or (single_byte and 0x80 <= ord(c) < 0xA0 and c not in numbers) for c in text):
        raise UnicodeEncodeError(page, text, 0, 1, "a character the program writes otherwise")
    try:
        return text.encode(page)
    except UnicodeEncodeError:
        if not numbers or any(c not in numbers for c in text if ord(c) > 127 and not _has(c, page)):
            raise
        return text.encode(page, "trelvane-numbers")


def _has(char, page):
    try:
        char.encode(page)
        return True
    except UnicodeEncodeError:
        return False


def convert(data, source, target, line_ends):
    """(result bytes or None, whether text is dropped, whether it is a Mac file)."""
    bom = b""
    if source == "utf-16-le":
        # Decoded before the line rules; the model's UTF-16 holds no Ctrl+Z.
        data, source = data.decode("utf-16-le").encode("utf-8"), "utf-8"
    if source == "utf-8" and data.startswith(UTF8_BOM):
        data = data[3:]
        bom = UTF8_BOM if target == "utf-8" else b""
    if line_ends == "keep":
        out = recode(data, source, target)
        return (None if out is None else bom + out), False, False
    mac = is_mac(data)
    lines, last, dropped = split_lines(data, mac)
    if last:
        lines.append(last)
    end = RESULT_ENDS[line_ends]
    parts = [recode(line, source, target) for line in lines]
    if any(p is None for p in parts):
        return None, dropped, mac
    return bom + b"".join(p + end for p in parts), dropped, mac


KINDS = ["cp1252", "cp866", "cp1251", "utf-8", "utf-8-bom", "utf-16", "binary", "empty",
         "cr-only", "ctrl-z"]


def make(kind, rng):
    """(bytes, page the text is written in or None) of a file of KIND."""
    maker = {"big": _big, "utf-8-bom": _bom, "utf-16": _utf16, "binary": _binary, "empty": _empty,
             "cr-only": _cr_only, "ctrl-z": _ctrl_z}.get(kind, _text)
    data, page = maker(kind, rng)
    if kind not in ("utf-8-bom", "binary") and data.startswith(_MARKS):
        data = b"x" + data  # text of a byte page that begins as a byte order mark would
    return data, page


# A byte page's text that begins with these is rightly read as marked Unicode
# (1251's "юя" is FE FF): the model's text of a page never does.
_MARKS = (codecs.BOM_UTF8, codecs.BOM_UTF16_LE, codecs.BOM_UTF16_BE)


def _text(page, rng):
    end = rng.choice(["lf", "crlf", "crcrlf", "lf"])
    lone = rng.random() < 0.15
    lines = text_lines(rng, page, ascii_only=rng.random() < 0.1)
    return join_lines(rng, lines, page, end, rng.random() < 0.7, lone_cr=lone), page


def _bom(kind, rng):
    data, _ = _text("utf-8", rng)
    return UTF8_BOM + data, "utf-8"


def _utf16(kind, rng):
    lines = text_lines(rng, "cp1252", ascii_only=True)
    return ("\r\n".join(lines) + "\r\n").encode("utf-16-le"), None


def _binary(kind, rng):
    data = bytes(rng.randrange(256) for _ in range(rng.randint(8, 300)))
    cut = rng.randrange(len(data))
    return data[:cut] + b"\0" + data[cut:], None


def _empty(kind, rng):
    return b"", "cp1252"


def _cr_only(kind, rng):
    page = rng.choice(["cp1252", "cp866"])
    lines = text_lines(rng, page)
    return join_lines(rng, lines, page, "cr", rng.random() < 0.5), page


def _ctrl_z(kind, rng):
    page = rng.choice(["cp1252", "cp1251"])
    data = join_lines(rng, text_lines(rng, page), page, rng.choice(["lf", "crlf"]), True)
    tail = b"" if rng.random() < 0.4 else words(rng, ASCII, rng.randint(1, 40)).encode()
    return data + b"\x1a" + tail, page


def _big(kind, rng):
    """Some hundred kilobytes, so that a signal finds the run at work."""
    page = rng.choice(["cp1252", "cp866"])
    lines = text_lines(rng, page) * rng.randint(2000, 6000)
    return join_lines(rng, lines, page, rng.choice(["lf", "crlf"]), True), page
