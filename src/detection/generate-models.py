#!/usr/bin/env python3
"""Regenerates the detector's models from the packages training_sources.py
lists, and records those sources beside them with a checksum of each.

usage: src/detection/generate-models.py [--fetch]   make the models
                                                    (--fetch: download the
                                                    packages the system lacks)
       src/detection/generate-models.py --check     make them in a temporary
            folder and compare with the committed ones, where every source is
            present at its version; else say so in one line and pass

It writes language_models.inc: for each language the single-byte pages
serve, the characters it is written in and how likely each follows each;
character_models.inc: for each language the double-byte pages serve, how
likely each of its characters outside ASCII is; and model_sources.txt.

A language's symbols are, first, the same for every language:
  0 BOUNDARY  ASCII that is no letter or digit, which every page reads alike
  1 OTHER     a letter of another script, or no character at all
  2 DIGIT     an ASCII digit
  3-7         the DOS pages' pseudographics: horizontal and vertical lines,
              their joins and corners, blocks, shades
  8-15        opening and closing quotes and brackets, dashes, currency
              signs, other punctuation, the symbols text uses (° © ± ½ ...),
              the rarer ones (¤ ⌐ ...), spaces other than ASCII's
  16, 17      a letter of the language's script, or a combining mark, that
              is none of its own below
then its own characters, most frequent first: letters (lower case, the upper
case mapped to the same symbol) and the other characters it uses often, up
to SYMBOLS in all, as many as cover nearly all of its text. So a character
the text never showed is priced by its kind and by what stands beside it.

The cost of symbol b after symbol a is -log2 P(b | a), in eighths of a bit,
capped at 255, smoothed toward how often b's kind follows a's kind in the
text of all languages together, and within that kind how often b comes: so
a pair seen rarely or never in one language costs what such pairs cost in
all, and a pound sign before a number is cheap in every language.

The text is each language's three fifths of the sources for the models (see
training_text.py), and tables, menus and block art composed of its words
(pseudographics.py). English, told in every page, learns where the symbols
of nearly-ASCII text stand.

Japanese, Chinese and Korean have thousands of characters, too many for
pairs: there a character's cost is -log2 P(character) among the characters
outside ASCII. A character the text never holds costs what the characters
seen once leave for all the unseen ones, spread over UNSEEN_SPREAD of them.
What stands around them is priced by kinds of character instead (ASCII
letter, digit, other ASCII, not ASCII): -log2 P(kind b | kind a), add-one
smoothed.
"""

import argparse
import difflib
import filecmp
import math
import random
import re
import sys
import tempfile
import unicodedata
from collections import Counter
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import languages  # noqa: E402
import pseudographics  # noqa: E402
import symbol_phrases  # noqa: E402
import training_sources  # noqa: E402
import training_text  # noqa: E402

SYMBOLS = 80
COVERAGE = 0.9995
PRIOR = 20
# The least a character of another script costs, in eighths of a bit.
OTHER_COST = 112
UNSEEN_SPREAD = 20000
# About how many ideographs each language's double-byte page holds, and the
# least share of a text's characters taken to be ideographs no sample holds.
IDEOGRAPHS_OF_PAGE = {"ja": 6800, "zh_CN": 21000, "ko": 4900, "zh_TW": 13500}
IDEOGRAPH_UNSEEN_SHARE = 0.01
# How much of a language's text the composed tables and menus, and the
# phrases with symbols, add, in characters: enough for their pairs to be
# learnt, little beside the rest.
PSEUDOGRAPHICS_SHARE = 0.02
SYMBOL_PHRASES_SHARE = 0.015
# English is read only in nearly-ASCII text, where symbols are most of what
# tells the page: it learns from more phrases, and the symbols such text
# uses are its own, each priced apart rather than by its kind.
ENGLISH_PHRASES_SHARE = 0.05
ENGLISH_SYMBOLS = "£€¥¢°±×µ©®§½¼¾«»“”‘’–—…•²³"

(BOUNDARY, OTHER, DIGIT, HLINE, VLINE, JOIN, BLOCK, SHADE, OPEN, CLOSE, DASH, CURRENCY, PUNCT,
 SYMBOL, RARE, SPACE, OWN_LETTER, MARK) = range(18)
FIXED = 18
SCRIPTS = ["LATIN", "CYRILLIC", "GREEK", "HEBREW", "ARABIC", "THAI"]
# A letter's kind is SCRIPT_BASE plus its script's index; others are symbols.
SCRIPT_BASE = 32

_HORIZONTAL = {0x2500, 0x2501, 0x2504, 0x2505, 0x2508, 0x2509, 0x254C, 0x254D, 0x2550}
_VERTICAL = {0x2502, 0x2503, 0x2506, 0x2507, 0x250A, 0x250B, 0x254E, 0x254F, 0x2551}
# The symbols of Latin-1 and Windows' pages that running text uses.
_COMMON_SYMBOLS = set(range(0xA1, 0xC0)) | {0xD7, 0xF7, 0x2122, 0x2116, 0x2022, 0x2030, 0x2020,
                                             0x2021}


def script_of(ch):
    name = unicodedata.name(ch, "")
    first = name.split(" ")[0] if name else ""
    return first if first in SCRIPTS else None


def kind_of(ch):
    """A character's kind: a fixed symbol, or SCRIPT_BASE + script for a letter."""
    o = ord(ch)
    if o < 0x80:
        if ch.isdigit():
            return DIGIT
        return SCRIPT_BASE if ch.isalpha() else BOUNDARY
    if o <= 0x9F or 0xE000 <= o <= 0xF8FF or o == 0xFFFD:
        return OTHER
    if 0x2500 <= o <= 0x257F:
        return HLINE if o in _HORIZONTAL else VLINE if o in _VERTICAL else JOIN
    if 0x2591 <= o <= 0x2593:
        return SHADE
    if 0x2580 <= o <= 0x259F or o in (0x25A0, 0x25AA, 0x25AC):
        return BLOCK
    category = unicodedata.category(ch)
    if o == 0xB5:
        return SYMBOL
    if category[0] == "L":
        script = script_of(ch)
        return SCRIPT_BASE + SCRIPTS.index(script) if script else OTHER
    if category[0] == "M":
        return MARK
    if o == 0xA4:
        return RARE
    simple = {"Ps": OPEN, "Pi": OPEN, "Pe": CLOSE, "Pf": CLOSE, "Pd": DASH, "Sc": CURRENCY,
              "Zs": SPACE}
    if category in simple:
        return simple[category]
    if category == "Po" or o in _COMMON_SYMBOLS:
        return PUNCT if category == "Po" else SYMBOL
    return RARE


def symbol_of_kind(kind, script):
    """The fixed symbol a character of `kind` is in a language of `script`."""
    if kind >= SCRIPT_BASE:
        return OWN_LETTER if SCRIPTS[kind - SCRIPT_BASE] == script else OTHER
    return kind


# Romanian's s and t with a comma below are not in its pages, which hold them
# with a cedilla, as people then write them.
_CEDILLA = str.maketrans("șțȘȚ", "şţŞŢ")


def page_form(language, text):
    """Text as the language's pages hold it. Vietnamese's page, 1258, has few
    precomposed letters: a tone mark follows its letter as a combining mark."""
    text = unicodedata.normalize("NFC", text)
    if language == "ro":
        return text.translate(_CEDILLA)
    if language != "vi":
        return text
    out = []
    for ch in text:
        try:
            ch.encode("cp1258")
            out.append(ch)
            continue
        except UnicodeEncodeError:
            pass
        decomposed = unicodedata.normalize("NFD", ch)
        for k in range(len(decomposed), 0, -1):
            head = unicodedata.normalize("NFC", decomposed[:k])
            try:
                (head + decomposed[k:]).encode("cp1258")
                out.append(head + decomposed[k:])
                break
            except UnicodeEncodeError:
                continue
        else:
            out.append(ch)
    return "".join(out)


def composed(compose, words, rng, length):
    """Blocks `compose` makes of `words` up to `length` characters in all."""
    blocks, made = [], 0
    while words and made < length:
        blocks.append(compose(words, rng))
        made += len(blocks[-1])
    return blocks


def training_text_of(language):
    """A language's text for its model: its part of the sources, then tables
    and menus of its words, then phrases with symbols."""
    texts = training_text.texts(language, training_text.MODELS)
    text = page_form(language, "\n".join(texts))
    rng = random.Random(f"composed {language}")
    words = pseudographics.words_of(texts)
    blocks = composed(pseudographics.compose, words, rng, PSEUDOGRAPHICS_SHARE * len(text))
    share = ENGLISH_PHRASES_SHARE if language in languages.NEARLY_ASCII else SYMBOL_PHRASES_SHARE
    blocks += composed(symbol_phrases.phrase, words, rng, share * len(text))
    return text + "\n" + page_form(language, "\n".join(blocks))


def own_kind(ch):
    """What a character stands for among a language's own: None for a fixed
    symbol's character (ASCII that is no letter, pseudographics, NBSP),
    else the character its symbol stands for (lower case)."""
    kind = kind_of(ch)
    if kind in (BOUNDARY, DIGIT, OTHER, HLINE, VLINE, JOIN, BLOCK, SHADE, SPACE):
        return None
    lower = ch.lower()
    return lower if ch.isalpha() and len(lower) == 1 else ch


class Alphabet:
    """A language's symbols: the fixed ones, then its own characters."""

    def __init__(self, language, script, text):
        self.script = script
        counts = Counter(k for k in map(own_kind, text) if k is not None)
        total = sum(counts.values())
        own = [chr(c) for c in range(ord("a"), ord("z") + 1)]
        if language in languages.NEARLY_ASCII:
            own += list(ENGLISH_SYMBOLS)
        covered = sum(counts[letter] for letter in own)
        for kind, count in counts.most_common():
            if len(own) >= SYMBOLS - FIXED or covered >= COVERAGE * total:
                break
            if kind not in own:
                own.append(kind)
                covered += count
        self.own = {kind: FIXED + i for i, kind in enumerate(own)}
        self.size = FIXED + len(own)

    def symbol(self, ch):
        kind = own_kind(ch)
        if kind is not None and kind in self.own:
            return self.own[kind]
        return symbol_of_kind(kind_of(ch), self.script)

    def reduced(self, symbol):
        """The fixed symbol a symbol's characters are of."""
        if symbol < FIXED:
            return symbol
        ch = next(k for k, s in self.own.items() if s == symbol)
        return symbol_of_kind(kind_of(ch), self.script)


def symbols_of(alphabet, text):
    return [BOUNDARY] + [alphabet.symbol(ch) for ch in text]


def pooled_prior(alphabets_and_symbols):
    """P(reduced b | reduced a) over every language's text together."""
    pairs = Counter()
    for alphabet, symbols in alphabets_and_symbols:
        reduce = [alphabet.reduced(s) for s in range(alphabet.size)]
        pairs.update((reduce[a], reduce[b]) for a, b in zip(symbols, symbols[1:]))
    prior = {}
    for a in range(FIXED):
        firsts = sum(pairs[(a, b)] for b in range(FIXED))
        for b in range(FIXED):
            prior[(a, b)] = (pairs[(a, b)] + 0.1) / (firsts + 0.1 * FIXED)
    return prior


def costs_of(alphabet, symbols, prior):
    size = alphabet.size
    reduce = [alphabet.reduced(s) for s in range(size)]
    singles = Counter(symbols)
    in_kind = Counter()
    for s in range(size):
        in_kind[reduce[s]] += singles[s] + 0.5
    share = [(singles[s] + 0.5) / in_kind[reduce[s]] for s in range(size)]
    pairs = Counter(zip(symbols, symbols[1:]))
    firsts = Counter(symbols[:-1])
    costs = []
    for a in range(size):
        for b in range(size):
            expected = prior[(reduce[a], reduce[b])] * share[b]
            p = (pairs[(a, b)] + PRIOR * expected) / (firsts[a] + PRIOR)
            costs.append(min(255, round(-math.log2(p) * 8)))
    # A letter of another script, or no character, is priced alike
    # everywhere, whatever the text held (some lists name people in other
    # scripts): a page that reads the text as such reads it wrongly. After
    # one, the next is priced as after a boundary. A run of letters none of
    # the language's own, of rare symbols or of marks is no likelier than
    # one of them after a space: each costs at least that much.
    for a in range(size):
        costs[a * size + OTHER] = max(costs[a * size + OTHER], OTHER_COST)
        for b in (OWN_LETTER, RARE, MARK):
            costs[a * size + b] = max(costs[a * size + b], costs[BOUNDARY * size + b])
    for b in range(size):
        costs[OTHER * size + b] = costs[BOUNDARY * size + b]
    return costs


def units_of(alphabet):
    """Each UTF-16 unit of a language's own characters and its symbol. A form
    two symbols share (Turkish I, upper case of both i and dotless i) goes to
    the more frequent one; the shapes Arabic letters take in a word
    (presentation forms, which Arabic's DOS page holds) stand for the letter."""
    units = {}
    for kind, symbol in alphabet.own.items():
        for form in (kind, kind.upper()):
            if len(form) == 1 and ord(form) < 0x10000:
                units.setdefault(ord(form), symbol)
    for code in list(range(0xFB50, 0xFE00)) + list(range(0xFE70, 0xFF00)):
        letter = unicodedata.normalize("NFKC", chr(code))
        if len(letter) == 1 and ord(letter) in units:
            units.setdefault(code, units[ord(letter)])
    return sorted(units.items())


def single_byte_models():
    models = []
    for language, (name, script, pages) in languages.single_byte_languages().items():
        text = training_text_of(language)
        alphabet = Alphabet(language, script, text)
        models.append((language, name, script, pages, alphabet, symbols_of(alphabet, text)))
        print(f"{language}: {alphabet.size} symbols, {len(text)} characters", file=sys.stderr)
    prior = pooled_prior([(m[4], m[5]) for m in models])
    return [(language, name, script, pages, alphabet, costs_of(alphabet, symbols, prior))
            for language, name, script, pages, alphabet, symbols in models]


# Japanese, Chinese, Korean --------------------------------------------------

def is_ideograph(ch):
    return 0x3400 <= ord(ch) <= 0x4DBF or 0x4E00 <= ord(ch) <= 0x9FFF or 0xF900 <= ord(ch) <= 0xFAFF


def character_model(language, text):
    """The characters outside ASCII, most frequent first, with their costs;
    what any other character costs, and any other ideograph: the mass the
    ideographs seen once stand for (at least IDEOGRAPH_UNSEEN_SHARE, as names
    and rare words use ideographs no sample holds), spread over the
    ideographs the language's page holds and the text does not."""
    counts = Counter(ch for ch in text if 0x80 <= ord(ch) < 0x10000)
    total = sum(counts.values())
    once = sum(1 for count in counts.values() if count == 1)
    scale = total + max(once, 1)
    ranked = sorted(counts.items(), key=lambda item: (-item[1], item[0]))
    costs = [min(254, round(-math.log2(count / scale) * 8)) for _, count in ranked]
    unseen = min(255, round(-math.log2(max(once, 1) / scale / UNSEEN_SPREAD) * 8))
    ideographs = [count for ch, count in counts.items() if is_ideograph(ch)]
    share = max(sum(1 for count in ideographs if count == 1) / scale, IDEOGRAPH_UNSEEN_SHARE)
    spread = max(IDEOGRAPHS_OF_PAGE[language] - len(ideographs), 1000)
    unseen_ideograph = min(255, round(-math.log2(share / spread) * 8))
    return [ch for ch, _ in ranked], costs, unseen, unseen_ideograph


ASCII_LETTER, ASCII_DIGIT, ASCII_OTHER, NOT_ASCII = range(4)


def character_kind(ch):
    if ord(ch) >= 0x80:
        return NOT_ASCII
    if ch.isalpha():
        return ASCII_LETTER
    return ASCII_DIGIT if ch.isdigit() else ASCII_OTHER


def kind_costs(text):
    kinds = [ASCII_OTHER] + [character_kind(ch) for ch in text]
    pairs = Counter(zip(kinds, kinds[1:]))
    firsts = Counter(kinds[:-1])
    return [min(255, round(-math.log2((pairs[(a, b)] + 1) / (firsts[a] + 4)) * 8))
            for a in range(4) for b in range(4)]


# Writing the models ---------------------------------------------------------

def literal(ch):
    """A character in a u"" literal: ideographs, kana and Hangul as they are,
    anything else (punctuation, marks) by its code."""
    if unicodedata.category(ch) in ("Lo", "Lm") and ord(ch) >= 0x3000:
        return ch
    return f"\\u{ord(ch):04X}"


def byte_string(values, indent="    ", width=88):
    """Lines of a C++ string literal holding `values` as bytes: printable
    ASCII as itself, others in octal."""
    lines, line = [], ""
    for value in values:
        ch = chr(value)
        if 0x20 <= value < 0x7F and ch not in '"\\?':
            piece = ch
        else:
            piece = f"\\{value:03o}"
        if len(line) + len(piece) > width:
            lines.append(f'{indent}"{line}"')
            line = ""
        line += piece
    lines.append(f'{indent}"{line}"')
    return lines


HEADER = [
    "// Generated by generate-models.py from the packages model_sources.txt lists.",
    "// Do not edit by hand: rerun src/detection/generate-models.py.",
]


def single_byte_tables():
    """Each unit some single-byte page gives above 0x7F, with its kind."""
    text = (HERE.parents[1] / "src/platform/code_page_tables/recoding_tables.inc").read_text()
    units = set()
    for match in re.finditer(r"\{(\d+), 0x[0-9A-F]{2},\s*\{([^}]*)\}", text):
        found = [int(unit, 16) for unit in re.findall(r"0x([0-9A-F]{4})", match.group(2))]
        if len(found) == 256:
            units.update(unit for unit in found[0x80:] if unit >= 0x80)
    return sorted(units)


def write_language_models(folder, models):
    lines = list(HEADER)
    lines.append("constexpr UnitKind kUnitKinds[] = {")
    row = []
    for unit in single_byte_tables():
        row.append(f"{{0x{unit:04X}, {kind_of(chr(unit))}}}")
        if len(row) == 6:
            lines.append("    " + ", ".join(row) + ",")
            row = []
    if row:
        lines.append("    " + ", ".join(row) + ",")
    lines.append("};")
    lines.append(f"constexpr unsigned kPagePreference[] = {{{', '.join(map(str, languages.PAGE_PREFERENCE))}}};")
    entries = []
    for language, name, script, pages, alphabet, costs in models:
        tag = language.replace("_", "")
        lines.append(f"constexpr SymbolOfUnit kSymbols_{tag}[] = {{")
        row = []
        for unit, symbol in units_of(alphabet):
            row.append(f"{{0x{unit:04X}, {symbol}}}")
            if len(row) == 6:
                lines.append("    " + ", ".join(row) + ",")
                row = []
        if row:
            lines.append("    " + ", ".join(row) + ",")
        lines.append("};")
        lines.append(f"constexpr unsigned kPages_{tag}[] = {{{', '.join(map(str, pages))}}};")
        lines.append(f"constexpr const char* kCosts_{tag} =")
        lines.extend(byte_string(costs))
        lines[-1] += ";"
        entries.append(f'    {{"{language}", "{name}", kPages_{tag}, kSymbols_{tag}, {alphabet.size}, '
                       f"kCosts_{tag}, {SCRIPTS.index(script)}, "
                       f"{'true' if language in languages.NEARLY_ASCII else 'false'}}},")
    lines.append("constexpr LanguageModel kLanguageModels[] = {")
    lines.extend(entries)
    lines.append("};")
    (folder / "language_models.inc").write_text("\n".join(lines) + "\n")


def write_character_models(folder):
    lines = list(HEADER)
    entries = []
    for language, (name, pages) in languages.DOUBLE_BYTE.items():
        text = unicodedata.normalize("NFC", "\n".join(training_text.texts(language, training_text.MODELS)))
        characters, costs, unseen, unseen_ideograph = character_model(language, text)
        tag = language.replace("_", "")
        lines.append(f"constexpr unsigned kDoubleBytePages_{tag}[] = {{{', '.join(map(str, pages))}}};")
        lines.append(f"constexpr const char16_t* kCharacters_{tag} =")
        for at in range(0, len(characters), 24):
            lines.append('    u"' + "".join(literal(ch) for ch in characters[at:at + 24]) + '"')
        lines[-1] += ";"
        lines.append(f"constexpr const char* kCharacterCosts_{tag} =")
        lines.extend(byte_string(costs))
        lines[-1] += ";"
        kinds = ", ".join(map(str, kind_costs(text)))
        lines.append(f"constexpr unsigned char kKindCosts_{tag}[] = {{{kinds}}};")
        entries.append(f'    {{"{language}", "{name}", kDoubleBytePages_{tag}, '
                       f"kCharacters_{tag}, kCharacterCosts_{tag}, {len(characters)}, {unseen}, "
                       f"{unseen_ideograph}, kKindCosts_{tag}}},")
        print(f"{language}: {len(characters)} characters, unseen {unseen}, ideograph "
              f"{unseen_ideograph}", file=sys.stderr)
    lines.append("constexpr CharacterModel kCharacterModels[] = {")
    lines.extend(entries)
    lines.append("};")
    (folder / "character_models.inc").write_text("\n".join(lines) + "\n")


def write_sources(folder):
    lines = ["# The sources the models were made from, as generate-models.py found them:",
             "# package, version, kind of text, the files read (a pattern of their",
             "# paths), how many, and the sha256 of their paths and contents.",
             "# package\tversion\tkind\tfiles\tcount\tsha256"]
    for source in training_sources.SOURCES:
        digest, count = training_text.checksum(source)
        lines.append("\t".join([source.package, source.version, source.kind, source.files,
                                str(count), digest]))
    (folder / "model_sources.txt").write_text("\n".join(lines) + "\n")


OUTPUTS = ("language_models.inc", "character_models.inc", "model_sources.txt")


def generate(folder):
    write_sources(folder)
    write_character_models(folder)
    write_language_models(folder, single_byte_models())


def check():
    """Regenerates into a temporary folder where every source is present and
    compares; 0 where they agree or cannot be checked, 1 where they differ."""
    states = [(source, training_text.state_of(source)) for source in training_sources.SOURCES]
    missing = [(source, state) for source, state in states if state != "present"]
    if missing:
        source, state = missing[0]
        print(f"detection models not checked: {len(missing)} of {len(states)} sources absent or "
              f"moved on ({source.package} {source.version} {state}); "
              "src/detection/generate-models.py --fetch brings them")
        return 0
    with tempfile.TemporaryDirectory() as temporary:
        folder = Path(temporary)
        generate(folder)
        differ = [name for name in OUTPUTS if not filecmp.cmp(folder / name, HERE / name, shallow=False)]
        for name in differ:
            diff = difflib.unified_diff((HERE / name).read_text().splitlines(),
                                        (folder / name).read_text().splitlines(),
                                        f"committed/{name}", f"regenerated/{name}", lineterm="", n=0)
            print("\n".join(list(diff)[:20]))
    if differ:
        print("detection models differ from what their sources give: " + ", ".join(differ) +
              "; rerun src/detection/generate-models.py")
        return 1
    print("detection models match their sources")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--fetch", action="store_true", help="download missing source packages")
    parser.add_argument("--check", action="store_true", help="compare with the committed models")
    arguments = parser.parse_args()
    if arguments.check:
        sys.exit(check())
    if arguments.fetch:
        training_text.fetch(training_sources.SOURCES)
    missing = [s.package for s in training_sources.SOURCES if training_text.state_of(s) != "present"]
    if missing:
        sys.exit("generate-models.py: not present at their versions (--fetch brings them): " +
                 " ".join(missing))
    generate(HERE)


if __name__ == "__main__":
    main()
