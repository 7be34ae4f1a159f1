"""The held-out corpus for the detection benchmark: snippets of about 80, 400
and 4,000 bytes of real translated text, each in every page its language is
written in and in UTF-8, cut from the catalogs the models never saw (see
src/detection/training_text.py), and what decides whether a guess is right.

A guess is right when it reads the snippet as the same characters as the
page the snippet is in. Single-byte pages are read by Windows' own tables,
as the program has them (src/platform/code_page_tables/recoding_tables.inc);
the double-byte pages by Python's codecs of Microsoft's tables (cp932, gbk,
cp949, cp950); other programs' guesses, by Python's codec of the name they
give, except that a name of a double-byte page's family (Shift_JIS, GB2312
or GB18030, EUC-KR or UHC, Big5) is read as that family's Windows page: the
few characters where those tables differ are not held against a detector.
"""

import codecs
import importlib.util
import random
import re
import sys
import unicodedata
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "src" / "detection"))
import training_text  # noqa: E402

SIZES = (80, 400, 4000)
UTF8 = 65001
DOUBLE_BYTE_CODECS = {932: "cp932", 936: "gbk", 949: "cp949", 950: "cp950"}
# Python's names of the codecs of each double-byte page's family.
FAMILIES = {
    "shift_jis": 932, "cp932": 932, "shift_jisx0213": 932, "shift_jis_2004": 932,
    "gb2312": 936, "gbk": 936, "gb18030": 936,
    "euc_kr": 949, "cp949": 949,
    "big5": 950, "cp950": 950, "big5hkscs": 950,
}

# ASCII stand-ins for punctuation a page may lack, as people type it there.
_PLAIN = str.maketrans({"\u201c": '"', "\u201d": '"', "\u201e": '"', "\u00ab": '"', "\u00bb": '"',
                        "\u2018": "'", "\u2019": "'", "\u201a": "'", "\u2013": "-", "\u2014": "-",
                        "\u2026": "...", "\u00a0": " ", "\u2011": "-", "\u2022": "*"})


def windows_tables():
    """Each single-byte page's character for each byte, as Windows has them."""
    text = (ROOT / "src/platform/code_page_tables/recoding_tables.inc").read_text()
    tables = {}
    for match in re.finditer(r"\{(\d+), 0x[0-9A-F]{2},\s*\{([^}]*)\}", text):
        units = [int(unit, 16) for unit in re.findall(r"0x([0-9A-F]{4})", match.group(2))]
        if len(units) == 256:
            tables[int(match.group(1))] = "".join(map(chr, units))
    return tables


TABLES = windows_tables()


def decode(data, page):
    if page == UTF8:
        return data.decode("utf-8")
    if page in DOUBLE_BYTE_CODECS:
        return data.decode(DOUBLE_BYTE_CODECS[page])
    return data.decode("latin-1").translate({i: TABLES[page][i] for i in range(256)})


def encoder(page):
    """Encodes text in `page`, or None where a character is not in it."""
    if page == UTF8:
        return lambda text: text.encode("utf-8")
    if page in DOUBLE_BYTE_CODECS:
        return lambda text: _encode_or_none(text, DOUBLE_BYTE_CODECS[page])
    back = {}
    for byte, char in enumerate(TABLES[page]):
        back.setdefault(char, byte)

    def encode(text):
        out = bytearray()
        for char in text:
            byte = back.get(char)
            if byte is None:
                return None
            out.append(byte)
        return bytes(out)
    return encode


def _encode_or_none(text, codec):
    try:
        return text.encode(codec)
    except UnicodeEncodeError:
        return None


def in_page_form(language, text, page):
    """Vietnamese as its page holds it, a tone mark after its letter; Arabic
    in 864, which holds letters only in the shapes they take in a word, with
    each letter in the shape it takes alone."""
    if language == "vi" and page != UTF8:
        return _GENERATOR.page_form(language, text)
    if page == 864:
        return text.translate(_ISOLATED)
    return text


_ISOLATED = {}
for _code in range(0xFE70, 0xFF00):
    try:
        if unicodedata.name(chr(_code)).endswith("ISOLATED FORM"):
            _letter = unicodedata.normalize("NFKC", chr(_code))
            if len(_letter) == 1:
                _ISOLATED.setdefault(ord(_letter), chr(_code))
    except ValueError:
        pass


_spec = importlib.util.spec_from_file_location(
    "generate_models", ROOT / "src" / "detection" / "generate-models.py")
_GENERATOR = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_GENERATOR)


def snippets(count_per_case=20, seed=2026, only=None):
    """(language, page, size, bytes) for every case, each snippet holding at
    least one character outside ASCII; of the languages in `only` alone
    where it is given."""
    rng = random.Random(seed)
    languages = {**training_text.LANGUAGES, **training_text.DOUBLE_BYTE_LANGUAGES}
    for language, pages in languages.items():
        if only and language not in only:
            continue
        messages = training_text.messages(language, held_out=True)
        if not messages:
            continue
        known = [p for p in pages if p in TABLES or p in DOUBLE_BYTE_CODECS]
        for page in known + [UTF8]:
            encode = encoder(page)
            encoded = []
            for message in messages:
                data = encode(in_page_form(language, message.translate(_PLAIN), page))
                if data is not None:
                    encoded.append(data)
            if not encoded:
                continue
            for size in SIZES:
                made = 0
                for _ in range(count_per_case * 20):
                    if made == count_per_case:
                        break
                    at = rng.randrange(len(encoded))
                    snippet = b""
                    while len(snippet) < size:
                        snippet += encoded[at % len(encoded)] + b"\n"
                        at += 1
                        if at % len(encoded) == 0 and len(snippet) < size and at > 2 * len(encoded):
                            break
                    snippet = cut(snippet, size, page)
                    if any(byte >= 0x80 for byte in snippet):
                        made += 1
                        yield language, page, size, snippet


def cut(snippet, size, page):
    """The first `size` bytes, never ending inside a UTF-8 or double-byte
    character."""
    snippet = snippet[:size]
    if page in DOUBLE_BYTE_CODECS:
        while snippet:
            try:
                snippet.decode(DOUBLE_BYTE_CODECS[page])
                break
            except UnicodeDecodeError:
                snippet = snippet[:-1]
    if page == UTF8:
        while snippet and (snippet[-1] & 0xC0) == 0x80:
            snippet = snippet[:-1]
        if snippet and snippet[-1] >= 0xC0:
            snippet = snippet[:-1]
    return snippet


def right(snippet, page, guessed_text):
    """Whether a guess that reads the snippet as `guessed_text` (None: it could
    not read it) reads it as the true page does."""
    return guessed_text is not None and guessed_text == decode(snippet, page)


def read_by_name(snippet, name):
    """The snippet as Python's codec of `name` reads it; None if it cannot."""
    if not name:
        return None
    try:
        codec = codecs.lookup(name).name
        if codec in FAMILIES:
            codec = DOUBLE_BYTE_CODECS[FAMILIES[codec]]
        return snippet.decode(codec)
    except (LookupError, UnicodeDecodeError):
        return None


def read_by_page(snippet, page):
    if page == UTF8:
        return read_by_name(snippet, "utf-8")
    if page in TABLES or page in DOUBLE_BYTE_CODECS:
        try:
            return decode(snippet, page)
        except UnicodeDecodeError:
            return None
    return None
