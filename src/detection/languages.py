"""Each language the detector tells, in one place: its code (as gettext names
it), its name in English, the script it is written in, the pages that serve
it, and which pages the detector prefers among those that read a text as
the same characters. generate-models.py writes what the program needs of
it into the models; the benchmark reads it from here.
"""

WESTERN = [437, 850, 1252, 28591, 28605, 10000]
NORDIC = [437, 850, 865, 1252, 28591, 28605, 10000]

# code: (name, script, single-byte pages)
SINGLE_BYTE = {
    "en": ("English", "LATIN", None),  # every page: see ENGLISH_PAGES
    "de": ("German", "LATIN", WESTERN),
    "fr": ("French", "LATIN", WESTERN + [863]),
    "es": ("Spanish", "LATIN", WESTERN),
    "it": ("Italian", "LATIN", WESTERN),
    "pt": ("Portuguese", "LATIN", WESTERN + [860]),
    "pt_BR": ("Portuguese (Brazil)", "LATIN", WESTERN + [860]),
    "nl": ("Dutch", "LATIN", WESTERN),
    "ca": ("Catalan", "LATIN", WESTERN),
    "sv": ("Swedish", "LATIN", NORDIC),
    "da": ("Danish", "LATIN", NORDIC),
    "nb": ("Norwegian", "LATIN", NORDIC),
    "fi": ("Finnish", "LATIN", NORDIC),
    "is": ("Icelandic", "LATIN", [850, 861, 1252, 28591, 28605, 10079]),
    "pl": ("Polish", "LATIN", [852, 1250, 28592, 10029]),
    "cs": ("Czech", "LATIN", [852, 1250, 28592, 10029]),
    "sk": ("Slovak", "LATIN", [852, 1250, 28592, 10029]),
    "hu": ("Hungarian", "LATIN", [852, 1250, 28592, 10029]),
    "ro": ("Romanian", "LATIN", [852, 1250, 28592, 10010]),
    "hr": ("Croatian", "LATIN", [852, 1250, 28592, 10082]),
    "sl": ("Slovenian", "LATIN", [852, 1250, 28592, 10029, 10082]),
    "ru": ("Russian", "CYRILLIC", [855, 866, 1251, 20866, 28595, 10007]),
    "uk": ("Ukrainian", "CYRILLIC", [855, 866, 1251, 21866, 28595, 10017]),
    "bg": ("Bulgarian", "CYRILLIC", [855, 866, 1251, 28595, 10007]),
    "sr": ("Serbian", "CYRILLIC", [855, 866, 1251, 28595, 10007]),
    "be": ("Belarusian", "CYRILLIC", [855, 866, 1251, 28595, 10007]),
    "el": ("Greek", "GREEK", [737, 869, 1253, 28597, 10006]),
    "tr": ("Turkish", "LATIN", [857, 1254, 28599, 10081]),
    "lt": ("Lithuanian", "LATIN", [775, 1257, 28594, 10029]),
    "lv": ("Latvian", "LATIN", [775, 1257, 28594, 10029]),
    "et": ("Estonian", "LATIN", [775, 1257, 28603, 10029]),
    "he": ("Hebrew", "HEBREW", [862, 1255, 10005]),
    "ar": ("Arabic", "ARABIC", [708, 720, 864, 1256, 28596, 10004]),
    "th": ("Thai", "THAI", [874, 10021]),
    "vi": ("Vietnamese", "LATIN", [1258]),
}

# code: (name, pages of thousands of characters): the double-byte pages, and
# EUC-JP (51932) and GB18030 (54936), which the recoder decodes itself.
# ISO-2022-JP is told by its escape sequences, without a model.
DOUBLE_BYTE = {
    "ja": ("Japanese", [932, 51932]),
    "zh_CN": ("Chinese (Simplified)", [936, 54936]),
    "ko": ("Korean", [949]),
    "zh_TW": ("Chinese (Traditional)", [950]),
}

# Which page wins among those that read a text as the same characters, after
# the system's own pair: Windows' pages first, as most files come from
# Windows programs, then DOS's, then ISO's and KOI8, then the Mac's. A page
# not listed comes last.
PAGE_PREFERENCE = [
    1252, 1250, 1251, 1253, 1254, 1257, 1255, 1256, 1258, 874,
    437, 850, 852, 866, 855, 857, 860, 861, 863, 865, 737, 869, 775, 862, 720, 864, 708,
    28591, 28605, 28592, 28595, 20866, 21866, 28597, 28599, 28594, 28603, 28596, 28593, 28598,
    10000, 10029, 10007, 10006, 10081, 10079, 10010, 10017, 10082, 10005, 10004, 10021,
]

# English is read in every single-byte page: its text is ASCII but for a few
# symbols (£ € © ° ...), which tell the page by where they stand. Any page
# reads the ASCII alike, so it is the symbols' page that wins.
ENGLISH_PAGES = sorted(PAGE_PREFERENCE, key=PAGE_PREFERENCE.index)


# Languages told only in nearly-ASCII text: where more than one byte in
# twenty is above 0x7F, the text is in none of them, and the detector saves
# the time of reading it so in every page.
NEARLY_ASCII = {"en"}


def single_byte_languages():
    """code -> (name, script, pages), English's pages filled in."""
    return {code: (name, script, pages if pages is not None else ENGLISH_PAGES)
            for code, (name, script, pages) in SINGLE_BYTE.items()}


def name_of(code):
    if code in SINGLE_BYTE:
        return SINGLE_BYTE[code][0]
    return DOUBLE_BYTE[code][0]


def pages_of(code):
    if code in DOUBLE_BYTE:
        return DOUBLE_BYTE[code][1]
    return single_byte_languages()[code][2]


def all_codes():
    return list(SINGLE_BYTE) + list(DOUBLE_BYTE)
