#!/usr/bin/env python3
"""Regenerates language_models.inc: for each language the single-byte pages
serve, the characters it is written in and how likely each follows each, as
learnt from the translations in the gettext catalogs under /usr/share/locale
(the four fifths that training_text.py does not hold out).

usage: src/detection/generate-models.py   (from anywhere; reads /usr/share/locale)

A language's symbols are 0, anything ASCII that is no letter (spaces,
digits, punctuation, which every page reads alike); 1, any character that is
none of its own; then its own characters, most frequent first: letters
(lower case, the upper case mapped to the same symbol) and the other
characters it uses often, up to kSymbols in all, as many as cover nearly all
of its text. The cost of symbol b after symbol a is -log2 P(b | a), in eighths
of a bit, smoothed toward how often b comes at all, so that no pair is
impossible, capped at 255.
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

NAMES = {
    "de": "German", "fr": "French", "es": "Spanish", "it": "Italian", "pt": "Portuguese",
    "pt_BR": "Portuguese (Brazil)", "nl": "Dutch", "ca": "Catalan", "sv": "Swedish",
    "da": "Danish", "nb": "Norwegian", "fi": "Finnish", "is": "Icelandic", "pl": "Polish",
    "cs": "Czech", "sk": "Slovak", "hu": "Hungarian", "ro": "Romanian", "hr": "Croatian",
    "sl": "Slovenian", "ru": "Russian", "uk": "Ukrainian", "bg": "Bulgarian", "sr": "Serbian",
    "be": "Belarusian", "el": "Greek", "tr": "Turkish", "lt": "Lithuanian", "lv": "Latvian",
    "et": "Estonian", "he": "Hebrew", "ar": "Arabic", "th": "Thai", "vi": "Vietnamese",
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


def main():
    out = Path(__file__).resolve().parent / "language_models.inc"
    lines = [
        "// Generated by generate-models.py from the gettext catalogs under /usr/share/locale",
        "// (all but the held-out fifth; see training_text.py). Do not edit by hand: rerun",
        "// generate-models.py.",
    ]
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
