"""The detection benchmark's corpus: snippets of 80, 400 and 4,000 bytes of
real text of several kinds, each in every page its language is written in
and in UTF-8, cut from the part of the sources the models never saw (see
src/detection/training_text.py), and what decides whether a guess is right.

Kinds: the gettext catalogs' messages; prose (fortunes); documentation;
DOS documents (paragraphs between tables, menus and block art composed of
held-out words, in the DOS pages); web pages (paragraphs in HTML, half of
them naming their page in a meta); short texts, nearly all ASCII, with a
symbol or two in its usual place; truncated files (cut at any byte, inside a
character too); UTF-16 and UTF-32 without a byte order mark. Independent
rows: the translated manual pages of the manpages-* packages, which neither
made nor tuned the detector (`evaluation` below).

A guess is right when it reads the snippet as the same characters as the
page it is in. Single-byte pages are read by Windows' own tables, as the
program has them; the double-byte pages by Python's codecs of Microsoft's
tables (cp932, gbk, cp949, cp950); other programs' guesses, by Python's
codec of the name they give, except that a name of a double-byte page's
family (Shift_JIS, GB2312 or GB18030, EUC-KR or UHC, Big5) is read as that
family's Windows page. A snippet cut inside a character is read with what
cannot be decoded replaced, alike for the true page and the guess.
"""

import codecs
import gzip
import importlib.util
import random
import re
import sys
import unicodedata
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "src" / "detection"))
import languages  # noqa: E402
import pseudographics  # noqa: E402
import symbol_phrases  # noqa: E402
import training_text  # noqa: E402

SIZES = (80, 400, 4000)
UTF8 = 65001
UNICODE_UNITS = {1200: "utf-16-le", 1201: "utf-16-be", 12000: "utf-32-le", 12001: "utf-32-be"}
DOUBLE_BYTE_CODECS = {932: "cp932", 936: "gbk", 949: "cp949", 950: "cp950"}
# The pages the recoder decodes itself, by Python's codecs, which its tables
# come from: EUC-JP, GB18030, ISO-2022-JP (written without half-width
# katakana, as 50220 writes it; read with them, as all three read).
OWN_CODECS = {51932: "euc_jp", 54936: "gb18030", 50220: "iso2022_jp"}
OWN_DECODERS = {51932: "euc_jp", 54936: "gb18030", 50220: "iso2022_jp_ext",
                50221: "iso2022_jp_ext", 50222: "iso2022_jp_ext"}
MULTI_BYTE = {**DOUBLE_BYTE_CODECS, **OWN_CODECS}
FAMILIES = {
    "shift_jis": 932, "cp932": 932, "shift_jisx0213": 932, "shift_jis_2004": 932,
    "gb2312": 936, "gbk": 936, "gb18030": 936,
    "euc_kr": 949, "cp949": 949,
    "big5": 950, "cp950": 950, "big5hkscs": 950,
}
KINDS = ("messages", "prose", "documentation", "DOS documents", "web pages",
         "short texts with symbols", "truncated files", "UTF-16/32 without a mark",
         "GB18030 with four-byte characters")

_PLAIN = str.maketrans({"\u201c": '"', "\u201d": '"', "\u201e": '"', "\u00ab": '"', "\u00bb": '"',
                        "\u2018": "'", "\u2019": "'", "\u201a": "'", "\u2013": "-", "\u2014": "-",
                        "\u2026": "...", "\u00a0": " ", "\u2011": "-", "\u2022": "*"})


def windows_tables():
    text = (ROOT / "src/platform/code_page_tables/recoding_tables.inc").read_text()
    tables = {}
    for match in re.finditer(r"\{(\d+), 0x[0-9A-F]{2},\s*\{([^}]*)\}", text):
        units = [int(unit, 16) for unit in re.findall(r"0x([0-9A-F]{4})", match.group(2))]
        if len(units) == 256:
            tables[int(match.group(1))] = "".join(map(chr, units))
    return tables


TABLES = windows_tables()
_BACK = {page: {} for page in TABLES}
for _page, _table in TABLES.items():
    for _byte, _char in enumerate(_table):
        _BACK[_page].setdefault(_char, _byte)


def decode(data, page, errors="strict"):
    if page == UTF8:
        return data.decode("utf-8", errors)
    if page in UNICODE_UNITS:
        return data.decode(UNICODE_UNITS[page], errors)
    if page in DOUBLE_BYTE_CODECS:
        return data.decode(DOUBLE_BYTE_CODECS[page], errors)
    if page in OWN_DECODERS:
        return data.decode(OWN_DECODERS[page], errors)
    return data.decode("latin-1").translate({i: TABLES[page][i] for i in range(256)})


def encode(text, page):
    """`text` in `page`, or None where a character is not in it."""
    try:
        if page == UTF8:
            return text.encode("utf-8")
        if page in UNICODE_UNITS:
            return text.encode(UNICODE_UNITS[page])
        if page in DOUBLE_BYTE_CODECS:
            return text.encode(DOUBLE_BYTE_CODECS[page])
        if page in OWN_CODECS:
            return text.encode(OWN_CODECS[page])
    except UnicodeEncodeError:
        return None
    back = _BACK[page]
    out = bytearray()
    for char in text:
        byte = back.get(char)
        if byte is None:
            return None
        out.append(byte)
    return bytes(out)


_spec = importlib.util.spec_from_file_location(
    "generate_models", ROOT / "src" / "detection" / "generate-models.py")
_GENERATOR = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_GENERATOR)

_ISOLATED = {}
for _code in range(0xFE70, 0xFF00):
    try:
        if unicodedata.name(chr(_code)).endswith("ISOLATED FORM"):
            _letter = unicodedata.normalize("NFKC", chr(_code))
            if len(_letter) == 1:
                _ISOLATED.setdefault(ord(_letter), chr(_code))
    except ValueError:
        pass


def in_page_form(language, text, page):
    """Vietnamese with its tone marks apart, as 1258 holds them; Arabic in 864
    in the letters' isolated shapes; ASCII stand-ins for punctuation a page
    lacks."""
    text = text.translate(_PLAIN) if page not in (UTF8, *UNICODE_UNITS) else text
    if language == "ro" and page not in (UTF8, *UNICODE_UNITS):
        return _GENERATOR.page_form(language, text)
    if language == "vi" and page == 1258:
        return _GENERATOR.page_form(language, text)
    if page == 864:
        return text.translate(_ISOLATED)
    return text


# English is told in every page; the benchmark writes it in the Western
# pages, and its short texts with symbols in the pages of several scripts.
ENGLISH_PAGES = [437, 850, 1252, 28591, 28605]
SYMBOL_PAGES = ENGLISH_PAGES + [852, 866, 1250, 1251, 1253, 1257]


# ISO-2022-JP has no model: its escape sequences tell it. The benchmark
# writes Japanese in it too.
EXTRA_PAGES = {"ja": [50220]}


def pages_of(language):
    if language == "en":
        return ENGLISH_PAGES
    return [p for p in languages.pages_of(language) + EXTRA_PAGES.get(language, [])
            if p in TABLES or p in MULTI_BYTE]


def is_dos(page):
    return page < 1000 and page not in (874, 708) and page not in DOUBLE_BYTE_CODECS


def is_mac(page):
    return 10000 <= page < 10100


def line_end(page):
    """Classic Mac OS ended lines with CR alone; the others with LF."""
    return "\r" if is_mac(page) else "\n"


def fill(pieces, size, page, language):
    """Encoded pieces joined by line ends up to `size` bytes and cut there
    whole (never inside a character); None if too few."""
    out = b""
    for piece in pieces:
        # A Mac file's lines all end with CR, those inside a piece too.
        piece = piece.replace("\r\n", "\n").replace("\n", line_end(page))
        data = encode(in_page_form(language, piece, page), page)
        if data is None:
            continue
        out += data + encode(line_end(page), page)
        if len(out) >= size:
            return cut_whole(out[:size], page)
    return None


def cut_whole(snippet, page):
    if page in MULTI_BYTE or page == UTF8:
        while snippet:
            try:
                decode(snippet, page)
                break
            except UnicodeDecodeError:
                snippet = snippet[:-1]
    if page in UNICODE_UNITS:
        width = 4 if page >= 12000 else 2
        snippet = snippet[:len(snippet) - len(snippet) % width]
    return snippet


def has_high(snippet, page):
    if page in UNICODE_UNITS or page == 50220:
        return any(ord(ch) >= 0x80 for ch in decode(snippet, page, "replace"))
    return any(byte >= 0x80 for byte in snippet)


class Case:
    def __init__(self, kind, language, page, size, data):
        self.kind, self.language, self.page, self.size, self.data = kind, language, page, size, data


def _texts(language, side, kinds):
    return training_text.texts(language, side, kinds)


def _pieces(rng, texts, count=400):
    """Consecutive texts from a random start."""
    at = rng.randrange(len(texts))
    return [texts[(at + k) % len(texts)] for k in range(min(count, len(texts) * 3))]


def _snippets(kind, language, pages, texts_for, rng, per_case, make=None, truncate=False,
              accept=None):
    """Snippets of each page and size; where `truncate`, cut at the size's
    byte, inside a character or not."""
    if not texts_for:
        return
    for page in pages:
        for size in SIZES:
            made = 0
            for _ in range(per_case * 10):
                if made == per_case:
                    break
                pieces = make(rng, page) if make else _pieces(rng, texts_for)
                snippet = fill(pieces, size + 8 if truncate else size, page, language)
                if snippet and truncate:
                    snippet = snippet[:size - rng.randint(0, 3)]
                if snippet and has_high(snippet, page) and (accept is None or accept(snippet)):
                    made += 1
                    yield Case(kind, language, page, size, snippet)


def _dos_document(texts, words):
    def make(rng, page):
        pieces = []
        for text in _pieces(rng, texts, 60):
            pieces.append(text)
            if rng.random() < 0.5:
                pieces.append(pseudographics.compose(words, rng))
        return pieces
    return make


_WEB_NAMES = {UTF8: "utf-8"}


def _web_page(texts, language):
    def make(rng, page):
        name = next((alias for alias in (f"windows-{page}", f"iso-8859-{page - 28590}")
                     if (page in range(1250, 1259) and alias.startswith("windows")) or
                     (page > 28590 and alias.startswith("iso"))), _WEB_NAMES.get(page))
        head = ["<!DOCTYPE html>", "<html><head>"]
        if name and rng.random() < 0.5:
            head.append(f'<meta charset="{name}">')
        head.append("<title>" + texts[rng.randrange(len(texts))][:60] + "</title></head><body>")
        body = [f'<p class="text">{text}</p>' for text in _pieces(rng, texts, 60)]
        return head + body if rng.random() < 0.7 else body
    return make


def _short_with_symbols(ascii_texts, words):
    def make(rng, page):
        pieces = []
        for text in _pieces(rng, ascii_texts, 40):
            pieces.append(text)
            if rng.random() < 0.3:
                pieces.append(symbol_phrases.phrase(words, rng))
        return pieces
    return make


# Characters GBK lacks that Chinese text holds at times: symbols, letters of
# foreign names, ideographs of CJK extension A and B found in names, emoji.
# GB18030 writes them in four bytes.
FOUR_BYTE_CHARACTERS = "©•®™«»çëïšřćñüÀ䶮㐂𠀋😀"


def _with_four_byte_characters(texts):
    def make(rng, page):
        pieces = []
        for text in _pieces(rng, texts, 60):
            if rng.random() < 0.3:
                at = rng.randrange(len(text) + 1)
                text = text[:at] + rng.choice(FOUR_BYTE_CHARACTERS) + text[at:]
            pieces.append(text)
        return pieces
    return make


def _holds_four_bytes(snippet):
    try:
        snippet.decode("gbk")
        return False
    except UnicodeDecodeError:
        return True


def snippets(per_case=8, seed=2026, only=None, side=training_text.HELD_OUT, kinds=KINDS):
    """Every case of every kind, `per_case` snippets for each language, page
    and size; of the languages in `only` alone where given."""
    rng = random.Random(seed)
    for language in languages.all_codes():
        if only and language not in only:
            continue
        pages = pages_of(language) + [UTF8]
        messages = _texts(language, side, {"messages"})
        everything = _texts(language, side, None)
        words = pseudographics.words_of(everything)
        if "messages" in kinds:
            yield from _snippets("messages", language, pages, messages, rng, per_case)
        if "prose" in kinds:
            yield from _snippets("prose", language, pages, _texts(language, side, {"prose"}), rng,
                                 per_case)
        if "documentation" in kinds:
            yield from _snippets("documentation", language, pages,
                                 _texts(language, side, {"documentation"}), rng, per_case)
        if "DOS documents" in kinds and words:
            yield from _snippets("DOS documents", language, [p for p in pages if is_dos(p)],
                                 everything, rng, per_case, _dos_document(everything, words))
        if "web pages" in kinds and everything:
            web = [p for p in pages if not is_dos(p)]
            yield from _snippets("web pages", language, web, everything, rng, per_case,
                                 _web_page(everything, language))
        if "short texts with symbols" in kinds and language == "en" and words:
            ascii_texts = [t for t in everything if t.isascii()]
            yield from _snippets("short texts with symbols", language,
                                 SYMBOL_PAGES, ascii_texts,
                                 rng, per_case, _short_with_symbols(ascii_texts, words))
        if "truncated files" in kinds and everything:
            multi = [p for p in pages if p in MULTI_BYTE or p == UTF8]
            yield from _snippets("truncated files", language, multi, everything, rng, per_case,
                                 truncate=True)
        if "GB18030 with four-byte characters" in kinds and 54936 in pages and everything:
            yield from _snippets("GB18030 with four-byte characters", language, [54936],
                                 everything, rng, per_case, _with_four_byte_characters(everything),
                                 accept=_holds_four_bytes)
        if "UTF-16/32 without a mark" in kinds and everything:
            yield from _snippets("UTF-16/32 without a mark", language, list(UNICODE_UNITS),
                                 everything, rng, max(1, per_case // 2))


# Independent evaluation: translated manual pages -----------------------------

_GROFF = re.compile(r"\\f[BIRP]|\\f\(..|\\\(..|\\[-&e|^ ]|\\s[-+]?\d|\\\*\(..|\\\*.")


def manual_page_text(path):
    data = gzip.open(path).read() if path.suffix == ".gz" else path.read_bytes()
    text = data.decode("utf-8", errors="replace")
    lines = []
    for line in text.splitlines():
        if line.startswith((".", "'")):
            words = line.split(None, 1)
            if len(words) == 2 and words[0] in (".B", ".I", ".BR", ".IR", ".RB", ".SH", ".SS", ".TP"):
                lines.append(words[1].replace('"', ""))
            continue
        lines.append(_GROFF.sub("", line))
    return [" ".join(block.split()) for block in "\n".join(lines).split("\n\n") if block.strip()]


MANPAGE_PACKAGES = ["manpages-" + code for code in (
    "cs", "da", "de", "el", "es", "fi", "fr", "hu", "it", "ja", "ko", "nb", "nl", "pl", "pt-br", "ro",
    "ru", "sr", "sv", "tr", "uk", "vi", "zh")]


def fetch_evaluation():
    """Downloads and unpacks the translated manual pages into the cache."""
    import subprocess
    folder = training_text.cache_folder() / "evaluation"
    (folder / "debs").mkdir(parents=True, exist_ok=True)
    subprocess.run(["apt-get", "download", *MANPAGE_PACKAGES], cwd=folder / "debs", check=True)
    for deb in (folder / "debs").glob("*.deb"):
        subprocess.run(["dpkg-deb", "-x", str(deb), str(folder / "x" / deb.stem)], check=True)


_MANPAGE_LANGUAGES = {"pt_BR": "pt-br", "zh_CN": "zh", "zh_TW": "zh"}


def evaluation(per_case=8, seed=7):
    """Translated manual pages, snippets of each language in its pages."""
    folder = training_text.cache_folder() / "evaluation" / "x"
    rng = random.Random(seed)
    for language in languages.all_codes():
        package = "manpages-" + _MANPAGE_LANGUAGES.get(language, language)
        roots = sorted(folder.glob(package + "_*"))
        if not roots:
            continue
        man = "zh_CN" if language == "zh_CN" else language
        files = sorted((roots[0] / "usr/share/man").glob(f"{man}*/man*/*"))[:400]
        texts = []
        for path in files:
            texts += manual_page_text(path)
        pages = pages_of(language) + [UTF8]
        yield from _snippets("translated manual pages", language, pages, texts, rng, per_case)


def right(case, guessed_text):
    """Whether a guess that reads the snippet as `guessed_text` (None: it could
    not read it) reads it as the true page does."""
    if guessed_text is None:
        return False
    errors = "replace" if case.kind == "truncated files" else "strict"
    return guessed_text == decode(case.data, case.page, errors)


def read_by_name(case, name):
    if not name:
        return None
    try:
        codec = codecs.lookup(name).name
        if codec in FAMILIES and not (codec == "gb18030" and case.page == 54936):
            codec = DOUBLE_BYTE_CODECS[FAMILIES[codec]]
        errors = "replace" if case.kind == "truncated files" else "strict"
        return case.data.decode(codec, errors)
    except (LookupError, UnicodeDecodeError):
        return None


def read_by_page(case, page):
    if page in (UTF8, *UNICODE_UNITS) or page in TABLES or page in DOUBLE_BYTE_CODECS or \
            page in OWN_DECODERS:
        try:
            return decode(case.data, page, "replace" if case.kind == "truncated files" else "strict")
        except UnicodeDecodeError:
            return None
    return None
