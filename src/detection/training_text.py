"""Real text for the code-page detector, read from the packages that
training_sources.py lists, each at its recorded version: installed ones from
the system, others from the cache that `generate-models.py --fetch` fills
(TRELVANE_TRAINING_CACHE, ~/.cache/trelvane-training unless set).

Each file (a gettext catalog, a page of documentation, a file of fortunes)
falls by a hash of its name into one of five parts: the models are made from
three (MODELS), the sureness thresholds set on a fourth (TUNING), and the
benchmark (bench/detection) reads the fifth (HELD_OUT). A name, not the path,
decides, so the same page in two languages falls on the same side; a
message that also stands in the models' part is left out of the others, so
that the detector is only ever measured on text it was not built from.
"""

import hashlib
import html
import html.parser
import os
import re
import struct
import subprocess
import sys
from collections import defaultdict
from functools import lru_cache
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import languages  # noqa: E402
import training_sources  # noqa: E402

MODELS, TUNING, HELD_OUT = "models", "tuning", "held-out"


def cache_folder():
    return Path(os.environ.get("TRELVANE_TRAINING_CACHE",
                               Path.home() / ".cache" / "trelvane-training"))


def side_of(name):
    """The part a file of that name (its language's tags left out) falls in."""
    digest = hashlib.sha256(name.encode()).digest()[0] % 5
    return HELD_OUT if digest == 0 else TUNING if digest == 1 else MODELS


# Where a source's files are -----------------------------------------------

@lru_cache(maxsize=None)
def installed_version(package):
    out = subprocess.run(["dpkg-query", "-W", "-f", "${Version}\\n", package],
                         capture_output=True, text=True, check=False).stdout.split()
    return out[0] if out else None


def _deb_name(package, version):
    return f"{package}_{version.replace(':', '%3a')}"


def extracted_folder(source):
    matches = sorted((cache_folder() / "x").glob(_deb_name(source.package, source.version) + "_*"))
    return matches[0] if matches else None


def package_files(source):
    """(root, paths relative to it) of the source's package at its version,
    or None where neither the system nor the cache has that version."""
    if installed_version(source.package) == source.version:
        listed = subprocess.run(["dpkg", "-L", source.package], capture_output=True, text=True,
                                check=False).stdout.splitlines()
        return Path("/"), sorted({p.lstrip("/") for p in listed if os.path.isfile(p)})
    folder = extracted_folder(source)
    if folder is None:
        return None
    paths = sorted(str(p.relative_to(folder)) for p in folder.rglob("*")
                   if p.is_file() and not p.is_symlink())
    return folder, paths


def state_of(source):
    """'present', 'moved on' (another version installed, none cached) or 'absent'."""
    if package_files(source) is not None:
        return "present"
    return "moved on" if installed_version(source.package) else "absent"


def fetch(sources):
    """Downloads and unpacks the packages neither the system nor the cache has."""
    debs = cache_folder() / "debs"
    debs.mkdir(parents=True, exist_ok=True)
    for source in sources:
        if package_files(source) is not None:
            continue
        subprocess.run(["apt-get", "download", f"{source.package}={source.version}"], cwd=debs,
                       check=True)
        for deb in debs.glob(_deb_name(source.package, source.version) + "_*.deb"):
            target = cache_folder() / "x" / deb.stem
            subprocess.run(["dpkg-deb", "-x", str(deb), str(target)], check=True)


def chosen_files(source):
    """(root, [(path, language)]) of the files a present source gives."""
    found = package_files(source)
    if found is None:
        return None
    root, paths = found
    pattern = re.compile(source.files + "$")
    codes = set(languages.all_codes())
    chosen = []
    for path in paths:
        match = pattern.match(path)
        if not match:
            continue
        language = source.language or match.group(1)
        if language in codes:
            chosen.append((path, language))
    return root, chosen


def checksum(source):
    """sha256 of the chosen files' paths and contents, and how many there are."""
    root, chosen = chosen_files(source)
    digest = hashlib.sha256()
    for path, language in chosen:
        digest.update(f"{path}\0{language}\0".encode())
        digest.update((root / path).read_bytes())
    return digest.hexdigest(), len(chosen)


# Reading the files ---------------------------------------------------------

def read_mo(data):
    """(original, [translated forms]) of each message of a compiled catalog."""
    if len(data) < 28:
        return []
    magic = struct.unpack("<I", data[:4])[0]
    endian = "<" if magic == 0x950412DE else ">" if magic == 0xDE120495 else None
    if endian is None:
        return []
    count, originals, translations = struct.unpack(endian + "3I", data[8:20])
    charset = "utf-8"
    pairs = []
    for i in range(count):
        o_length, o_offset = struct.unpack(endian + "2I", data[originals + 8 * i:originals + 8 * i + 8])
        t_length, t_offset = struct.unpack(endian + "2I",
                                           data[translations + 8 * i:translations + 8 * i + 8])
        original = data[o_offset:o_offset + o_length]
        translated = data[t_offset:t_offset + t_length]
        if original == b"":
            found = re.search(rb"charset=([-\w]+)", translated)
            if found:
                charset = found.group(1).decode("ascii")
            continue
        pairs.append((original, translated))
    messages = []
    for original, translated in pairs:
        try:
            # A message's context comes before its text, after an EOT.
            english = original.split(b"\0")[0].split(b"\x04")[-1].decode("utf-8")
            forms = [form.decode(charset) for form in translated.split(b"\0")]
        except (UnicodeDecodeError, LookupError):
            continue
        messages.append((english, forms))
    return messages


# Markup and placeholders are nobody's language.
_NOISE = re.compile(r"%[-+ #0-9.*]*[a-zA-Z]|%\([^)]*\)[a-z]|\{[^}]*\}|<[^>]*>|&[a-z]+;|\\[nt]|_(?=\w)")
_ESCAPES = re.compile(r"\x1b\[[0-9;?]*[A-Za-z]")


def clean_message(text):
    text = _NOISE.sub(" ", text)
    return " ".join(text.split())


class _TextOfHtml(html.parser.HTMLParser):
    BLOCKS = {"p", "div", "br", "li", "tr", "td", "th", "h1", "h2", "h3", "h4", "h5", "h6", "pre",
              "dt", "dd", "title", "table", "ul", "ol", "blockquote"}

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.parts = []
        self.skip = 0

    def handle_starttag(self, tag, attrs):
        if tag in ("script", "style"):
            self.skip += 1
        elif tag in self.BLOCKS:
            self.parts.append("\n")

    def handle_endtag(self, tag):
        if tag in ("script", "style"):
            self.skip = max(0, self.skip - 1)
        elif tag in self.BLOCKS:
            self.parts.append("\n")

    def handle_data(self, data):
        if not self.skip:
            self.parts.append(data)


def paragraphs_of_html(data):
    parser = _TextOfHtml()
    parser.feed(data.decode("utf-8", errors="replace"))
    text = "".join(parser.parts)
    return [" ".join(block.split()) for block in text.split("\n") if len(block.split()) >= 2]


def fortunes_of(data):
    text = _ESCAPES.sub("", data.decode("utf-8", errors="replace"))
    return [f.strip("\n") for f in re.split(r"^%\s*$", text, flags=re.M) if f.strip()]


def _unit_name(source, path):
    """The name that decides a file's part: its file name, less any language tag."""
    name = Path(path).name
    if source.kind == "messages":
        return name.removesuffix(".mo")
    return re.sub(r"\.(html|[a-z]{2}([-_][a-zA-Z]{2})?)(?=\.|$)", "", name)


@lru_cache(maxsize=None)
def corpus():
    """language -> side -> kind -> [(file name, text)], every source read once.
    English is the originals of the German catalogs besides its own files."""
    texts = defaultdict(lambda: defaultdict(lambda: defaultdict(list)))
    for source in training_sources.SOURCES:
        found = chosen_files(source)
        if found is None:
            continue
        root, chosen = found
        for path, language in chosen:
            data = (root / path).read_bytes()
            name = _unit_name(source, path)
            side = side_of(name)
            if source.kind == "messages":
                for english, forms in read_mo(data):
                    if language == "de":
                        texts["en"][side]["messages"].append((name, clean_message(english)))
                    for form in forms:
                        texts[language][side]["messages"].append((name, clean_message(form)))
            elif path.endswith(".html"):
                for paragraph in paragraphs_of_html(data):
                    texts[language][side][source.kind].append((name, paragraph))
            else:
                for fortune in fortunes_of(data):
                    texts[language][side][source.kind].append((name, fortune))
    return texts


def texts(language, side, kinds=None):
    """The texts of one language, side and kinds (all where None), each
    once, in a fixed order; those also on the models' side left out of the
    others."""
    by_kind = corpus()[language][side]
    models = None
    if side != MODELS:
        models = {text for kind_texts in corpus()[language][MODELS].values()
                  for _, text in kind_texts}
    chosen, seen = [], set()
    for kind in sorted(by_kind):
        if kinds is not None and kind not in kinds:
            continue
        for _, text in by_kind[kind]:
            if len(text) < 2 or text in seen or (models is not None and text in models):
                continue
            seen.add(text)
            chosen.append(text)
    return chosen


def messages(language, held_out):
    """The catalogs' messages of one language: the benchmark's held-out part
    or the models' part."""
    return texts(language, HELD_OUT if held_out else MODELS, {"messages"})
