#!/usr/bin/env python3
"""Regenerates language_models.inc: for each language the single-byte pages
serve, the characters it is written in and how likely each follows each, as
learnt from the translations in the gettext catalogs under /usr/share/locale
(the four fifths that training_text.py does not hold out); and
character_models.inc: for each language the double-byte pages serve, how
likely each of its characters outside ASCII is, from the same catalogs.

usage: src/detection/generate-models.py   (from anywhere; reads /usr/share/locale)

A language's symbols are 0, anything ASCII that is no letter (spaces,
digits, punctuation, which every page reads alike); 1, any character that is
none of its own; then its own characters, most frequent first: letters
(lower case, the upper case mapped to the same symbol) and the other
characters it uses often, up to kSymbols in all, as many as cover nearly all
of its text. The cost of symbol b after symbol a is -log2 P(b | a), in eighths
of a bit, smoothed toward how often b comes at all, so that no pair is
impossible, capped at 255.

Japanese, Chinese and Korean have thousands of characters, too many for
pairs: there a character's cost is -log2 P(character) among the characters
outside ASCII, in eighths of a bit, the most frequent first. A character the
catalogs never hold costs what the characters seen once leave for all the
unseen ones, spread over UNSEEN_SPREAD of them. What stands around them is
priced by kinds of character instead (ASCII letter, digit, other ASCII, not
ASCII): -log2 P(kind b | kind a), add-one smoothed. A character outside
ASCII in the middle of an ASCII word is rare in these languages, while it is
what a double-byte page makes of a Latin letter and the letter after it.
"""

import math
import sys
import unicodedata
from collections import Counter
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import training_text  # noqa: E402

SYMBOLS = 64
COVERAGE = 0.9995
# A pair seen rarely or never is priced by how often its second symbol comes
# at all, as if seen PRIOR more times: so a rare first symbol (the "other"
# one above all) does not make every symbol after it cheap.
PRIOR = 20
# The least a character none of the language's costs, in eighths of a bit.
OTHER_COST = 112
BOUNDARY, OTHER = 0, 1
# About how many characters a double-byte page holds that its language's
# catalogs never use: an unseen character is one of them.
UNSEEN_SPREAD = 20000

NAMES = {
    "de": "German", "fr": "French", "es": "Spanish", "it": "Italian", "pt": "Portuguese",
    "pt_BR": "Portuguese (Brazil)", "nl": "Dutch", "ca": "Catalan", "sv": "Swedish",
    "da": "Danish", "nb": "Norwegian", "fi": "Finnish", "is": "Icelandic", "pl": "Polish",
    "cs": "Czech", "sk": "Slovak", "hu": "Hungarian", "ro": "Romanian", "hr": "Croatian",
    "sl": "Slovenian", "ru": "Russian", "uk": "Ukrainian", "bg": "Bulgarian", "sr": "Serbian",
    "be": "Belarusian", "el": "Greek", "tr": "Turkish", "lt": "Lithuanian", "lv": "Latvian",
    "et": "Estonian", "he": "Hebrew", "ar": "Arabic", "th": "Thai", "vi": "Vietnamese",
    "ja": "Japanese", "zh_CN": "Chinese (Simplified)", "ko": "Korean",
    "zh_TW": "Chinese (Traditional)",
}


def page_form(language, text):
    """Text as the language's pages hold it. Vietnamese's page, 1258, has few
    precomposed letters: a tone mark follows its letter as a combining mark."""
    text = unicodedata.normalize("NFC", text)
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


def classify(ch):
    """A character's kind before the alphabet is chosen: None for the ASCII
    that every page reads alike, else the character its symbol stands for."""
    if ord(ch) < 0x80 and not ch.isalpha():
        return None
    lower = ch.lower()
    return lower if ch.isalpha() and len(lower) == 1 else ch


def model(language):
    text = page_form(language, "\n".join(training_text.messages(language, held_out=False)))
    kinds = [classify(ch) for ch in text]
    counts = Counter(kind for kind in kinds if kind is not None)
    total = sum(counts.values())
    alphabet = [chr(c) for c in range(ord("a"), ord("z") + 1)]
    covered = sum(counts[letter] for letter in alphabet)
    for kind, count in counts.most_common():
        if len(alphabet) >= SYMBOLS - 2 or covered >= COVERAGE * total:
            break
        if kind not in alphabet:
            alphabet.append(kind)
            covered += count
    index = {kind: i + 2 for i, kind in enumerate(alphabet)}
    symbols = [BOUNDARY] + [BOUNDARY if kind is None else index.get(kind, OTHER) for kind in kinds]
    size = len(alphabet) + 2
    pairs = Counter(zip(symbols, symbols[1:]))
    firsts = Counter(symbols[:-1])
    singles = Counter(symbols)
    alone = [(singles[b] + 0.5) / (len(symbols) + 0.5 * size) for b in range(size)]
    costs = []
    for a in range(size):
        for b in range(size):
            p = (pairs[(a, b)] + PRIOR * alone[b]) / (firsts[a] + PRIOR)
            costs.append(min(255, round(-math.log2(p) * 8)))
    # A character none of the language's is priced alike everywhere, whatever
    # the catalogs held (some list names in other scripts): a page that reads
    # the text as such characters reads it wrongly. After one, the next is
    # priced as after a boundary.
    for a in range(size):
        costs[a * size + OTHER] = max(costs[a * size + OTHER], OTHER_COST)
    for b in range(size):
        costs[OTHER * size + b] = costs[BOUNDARY * size + b]
    # A form two symbols share (Turkish I, upper case of both i and dotless
    # i) goes to the more frequent one, which comes first.
    units = {}
    for kind, symbol in index.items():
        for form in (kind, kind.upper()):
            if len(form) == 1 and ord(form) < 0x10000:
                units.setdefault(ord(form), symbol)
    # Arabic's DOS page holds letters in the shapes they take in a word
    # (presentation forms); each stands for its letter.
    for code in list(range(0xFB50, 0xFE00)) + list(range(0xFE70, 0xFF00)):
        letter = unicodedata.normalize("NFKC", chr(code))
        if len(letter) == 1 and ord(letter) in units:
            units.setdefault(code, units[ord(letter)])
    units = sorted(units.items())
    return size, units, costs


def character_model(language):
    """The characters outside ASCII of a language, most frequent first, each
    with its cost; and the cost of any other character."""
    text = unicodedata.normalize("NFC", "\n".join(training_text.messages(language, held_out=False)))
    counts = Counter(ch for ch in text if 0x80 <= ord(ch) < 0x10000)
    total = sum(counts.values())
    once = sum(1 for count in counts.values() if count == 1)
    # The mass the characters seen once stand for is kept for the unseen.
    scale = total + max(once, 1)
    ranked = sorted(counts.items(), key=lambda item: (-item[1], item[0]))
    costs = [min(254, round(-math.log2(count / scale) * 8)) for _, count in ranked]
    unseen = min(255, round(-math.log2(max(once, 1) / scale / UNSEEN_SPREAD) * 8))
    return [ch for ch, _ in ranked], costs, unseen


ASCII_LETTER, ASCII_DIGIT, ASCII_OTHER, NOT_ASCII = range(4)


def kind_of(ch):
    if ord(ch) >= 0x80:
        return NOT_ASCII
    if ch.isalpha():
        return ASCII_LETTER
    return ASCII_DIGIT if ch.isdigit() else ASCII_OTHER


def kind_costs(language):
    """The cost of each kind of character after each, a * 4 + b, a message's
    start counting as other ASCII."""
    text = unicodedata.normalize("NFC", "\n".join(training_text.messages(language, held_out=False)))
    kinds = [ASCII_OTHER] + [kind_of(ch) for ch in text]
    pairs = Counter(zip(kinds, kinds[1:]))
    firsts = Counter(kinds[:-1])
    return [min(255, round(-math.log2((pairs[(a, b)] + 1) / (firsts[a] + 4)) * 8))
            for a in range(4) for b in range(4)]


def literal(ch):
    """A character in a u"" literal: ideographs, kana and Hangul as they are,
    anything else (punctuation, marks) by its code."""
    if unicodedata.category(ch) in ("Lo", "Lm") and ord(ch) >= 0x3000:
        return ch
    return f"\\u{ord(ch):04X}"


GENERATED_HEADER = [
    "// Generated by generate-models.py from the gettext catalogs under /usr/share/locale",
    "// (all but the held-out fifth; see training_text.py). Do not edit by hand: rerun",
    "// generate-models.py.",
]


def write_character_models():
    out = Path(__file__).resolve().parent / "character_models.inc"
    lines = list(GENERATED_HEADER)
    entries = []
    for language, pages in training_text.DOUBLE_BYTE_LANGUAGES.items():
        characters, costs, unseen = character_model(language)
        tag = language.replace("_", "")
        lines.append(f"constexpr unsigned kDoubleBytePages_{tag}[] = {{{', '.join(map(str, pages))}}};")
        lines.append(f"constexpr const char16_t* kCharacters_{tag} =")
        for at in range(0, len(characters), 24):
            lines.append('    u"' + "".join(literal(ch) for ch in characters[at:at + 24]) + '"')
        lines[-1] += ";"
        hexed = "".join(f"{cost:02x}" for cost in costs)
        lines.append(f"constexpr const char* kCharacterCosts_{tag} =")
        for at in range(0, len(hexed), 92):
            lines.append(f'    "{hexed[at:at + 92]}"')
        lines[-1] += ";"
        kinds = ", ".join(map(str, kind_costs(language)))
        lines.append(f"constexpr unsigned char kKindCosts_{tag}[] = {{{kinds}}};")
        entries.append(f'    {{"{language}", "{NAMES[language]}", kDoubleBytePages_{tag}, '
                       f"kCharacters_{tag}, kCharacterCosts_{tag}, {len(characters)}, {unseen}, "
                       f"kKindCosts_{tag}}},")
        print(f"{language}: {len(characters)} characters, unseen {unseen}", file=sys.stderr)
    lines.append("constexpr CharacterModel kCharacterModels[] = {")
    lines.extend(entries)
    lines.append("};")
    out.write_text("\n".join(lines) + "\n")


def main():
    write_character_models()
    out = Path(__file__).resolve().parent / "language_models.inc"
    lines = list(GENERATED_HEADER)
    entries = []
    for language, pages in training_text.LANGUAGES.items():
        size, units, costs = model(language)
        tag = language.replace("_", "")
        lines.append(f"constexpr SymbolOfUnit kSymbols_{tag}[] = {{")
        row = []
        for unit, symbol in units:
            row.append(f"{{0x{unit:04X}, {symbol}}}")
            if len(row) == 6:
                lines.append("    " + ", ".join(row) + ",")
                row = []
        if row:
            lines.append("    " + ", ".join(row) + ",")
        lines.append("};")
        lines.append(f"constexpr unsigned kPages_{tag}[] = {{{', '.join(map(str, pages))}}};")
        hexed = "".join(f"{cost:02x}" for cost in costs)
        lines.append(f"constexpr const char* kCosts_{tag} =")
        for at in range(0, len(hexed), 92):
            lines.append(f'    "{hexed[at:at + 92]}"')
        lines[-1] += ";"
        entries.append(f'    {{"{language}", "{NAMES[language]}", kPages_{tag}, kSymbols_{tag}, {size}, '
                       f"kCosts_{tag}}},")
        print(f"{language}: {size} symbols, {len(units)} units", file=sys.stderr)
    lines.append("constexpr LanguageModel kLanguageModels[] = {")
    lines.extend(entries)
    lines.append("};")
    out.write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
