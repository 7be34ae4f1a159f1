"""Real translated text for the code-page detector: the messages of the gettext
catalogs under /usr/share/locale, one language at a time.

The catalogs are split by their name, never by their strings: a catalog whose
name hashes into the held-out fifth is never read for the models, and a
string that also occurs in a catalog used for the models is left out of the
held-out text, so that the detector is only ever measured on text it was not
built from. generate-models.py reads the other four fifths; the benchmark
(bench/detection) reads the held-out fifth.
"""

import hashlib
import re
import struct
from pathlib import Path

LOCALE_ROOT = Path("/usr/share/locale")

# The languages the single-byte pages serve, by their gettext folder names,
# with the pages that serve each.
WESTERN = [437, 850, 1252, 28591, 28605]
NORDIC = [437, 850, 865, 1252, 28591, 28605]
LANGUAGES = {
    "de": WESTERN, "fr": WESTERN + [863], "es": WESTERN, "it": WESTERN,
    "pt": WESTERN + [860], "pt_BR": WESTERN + [860], "nl": WESTERN, "ca": WESTERN,
    "sv": NORDIC, "da": NORDIC, "nb": NORDIC, "fi": NORDIC,
    "is": [850, 861, 1252, 28591, 28605],
    "pl": [852, 1250, 28592], "cs": [852, 1250, 28592], "sk": [852, 1250, 28592],
    "hu": [852, 1250, 28592], "ro": [852, 1250, 28592], "hr": [852, 1250, 28592],
    "sl": [852, 1250, 28592],
    "ru": [855, 866, 1251, 20866, 28595], "uk": [855, 866, 1251, 21866, 28595],
    "bg": [855, 866, 1251, 28595], "sr": [855, 866, 1251, 28595],
    "be": [855, 866, 1251, 28595],
    "el": [737, 869, 1253, 28597],
    "tr": [857, 1254, 28599],
    "lt": [775, 1257, 28594], "lv": [775, 1257, 28594], "et": [775, 1257, 28603],
    "he": [862, 1255],
    "ar": [708, 720, 864, 1256, 28596],
    "th": [874],
    "vi": [1258],
}

# The languages the double-byte pages serve, each written in one of them.
DOUBLE_BYTE_LANGUAGES = {"ja": [932], "zh_CN": [936], "ko": [949], "zh_TW": [950]}

HELD_OUT_FIFTH = 0


def is_held_out(catalog_name):
    """Whether a catalog (its file name without .mo) is kept out of the models."""
    digest = hashlib.sha256(catalog_name.encode()).digest()
    return digest[0] % 5 == HELD_OUT_FIFTH


def read_mo(path):
    """The translated strings of a compiled catalog, plural forms apart."""
    data = path.read_bytes()
    if len(data) < 28:
        return []
    magic = struct.unpack("<I", data[:4])[0]
    endian = "<" if magic == 0x950412DE else ">" if magic == 0xDE120495 else None
    if endian is None:
        return []
    count, originals, translations = struct.unpack(endian + "3I", data[8:20])
    strings = []
    charset = "utf-8"
    for i in range(count):
        o_length, o_offset = struct.unpack(endian + "2I", data[originals + 8 * i:originals + 8 * i + 8])
        t_length, t_offset = struct.unpack(endian + "2I", data[translations + 8 * i:translations + 8 * i + 8])
        original = data[o_offset:o_offset + o_length]
        translated = data[t_offset:t_offset + t_length]
        if original == b"":
            found = re.search(rb"charset=([-\w]+)", translated)
            if found:
                charset = found.group(1).decode("ascii")
            continue
        for form in translated.split(b"\0"):
            strings.append(form)
    texts = []
    for raw in strings:
        try:
            texts.append(raw.decode(charset))
        except (UnicodeDecodeError, LookupError):
            pass
    return texts


# Markup and placeholders are nobody's language.
_NOISE = re.compile(r"%[-+ #0-9.*]*[a-zA-Z]|%\([^)]*\)[a-z]|\{[^}]*\}|<[^>]*>|&[a-z]+;|\\[nt]|_(?=\w)")


def clean(text):
    text = _NOISE.sub(" ", text)
    return " ".join(text.split())


def catalogs(language):
    folder = LOCALE_ROOT / language / "LC_MESSAGES"
    if not folder.is_dir():
        return []
    return sorted(folder.glob("*.mo"))


def messages(language, held_out):
    """The cleaned messages of one language's catalogs of one side of the split,
    each once, in a fixed order. Held-out messages that also occur on the
    models' side are left out."""
    seen = set()
    chosen = []
    others = set()
    for path in catalogs(language):
        side = is_held_out(path.stem)
        for text in read_mo(path):
            text = clean(text)
            if len(text) < 2:
                continue
            if side == held_out:
                if text not in seen:
                    seen.add(text)
                    chosen.append(text)
            else:
                others.add(text)
    if held_out:
        chosen = [text for text in chosen if text not in others]
    return chosen
