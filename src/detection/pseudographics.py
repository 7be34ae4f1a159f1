"""Tables, menus, frames and block art such as DOS programs drew with the box
drawing characters, composed from real words: the models learn from them
where those characters stand (beside each other, spaces and words, seldom
inside a word), and the benchmark measures the detector on such documents.
Only the characters every DOS page holds are used (850 and 852 lack the
joins of single and double lines).
"""

SINGLE = dict(h="─", v="│", tl="┌", tr="┐", bl="└", br="┘", lt="├", rt="┤", tt="┬", bt="┴", x="┼")
DOUBLE = dict(h="═", v="║", tl="╔", tr="╗", bl="╚", br="╝", lt="╠", rt="╣", tt="╦", bt="╩", x="╬")
SHADES = "░▒▓"
BLOCKS = "█▄▀■"


def _words(words, rng, count):
    return [rng.choice(words) for _ in range(count)]


def frame(words, rng):
    """A double-lined frame with a title and a few lines of words."""
    lines = [" ".join(_words(words, rng, rng.randint(1, 5))) for _ in range(rng.randint(1, 5))]
    width = max(len(line) for line in lines) + 2
    box = DOUBLE if rng.random() < 0.6 else SINGLE
    out = [box["tl"] + box["h"] * width + box["tr"]]
    for line in lines:
        out.append(box["v"] + " " + line.ljust(width - 1) + box["v"])
    out.append(box["bl"] + box["h"] * width + box["br"])
    return "\n".join(out)


def table(words, rng):
    """Rows and columns of words and numbers between single or double lines."""
    box = SINGLE if rng.random() < 0.6 else DOUBLE
    columns = rng.randint(2, 4)
    rows = [[rng.choice(words) if rng.random() < 0.7 else str(rng.randint(1, 9999))
             for _ in range(columns)] for _ in range(rng.randint(2, 6))]
    widths = [max(len(row[c]) for row in rows) + 2 for c in range(columns)]

    def rule(left, middle, right):
        return left + middle.join(box["h"] * w for w in widths) + right

    out = [rule(box["tl"], box["tt"], box["tr"])]
    for i, row in enumerate(rows):
        out.append(box["v"] + box["v"].join(" " + cell.ljust(w - 1) for cell, w in zip(row, widths))
                   + box["v"])
        if i == 0:
            out.append(rule(box["lt"], box["x"], box["rt"]))
    out.append(rule(box["bl"], box["bt"], box["br"]))
    return "\n".join(out)


def menu(words, rng):
    """A pull-down menu with a shadow of shade characters."""
    items = _words(words, rng, rng.randint(2, 6))
    width = max(len(item) for item in items) + 2
    shade = rng.choice(SHADES)
    out = [DOUBLE["tl"] + DOUBLE["h"] * width + DOUBLE["tr"]]
    out += [DOUBLE["v"] + " " + item.ljust(width - 1) + DOUBLE["v"] + shade for item in items]
    out.append(DOUBLE["bl"] + DOUBLE["h"] * width + DOUBLE["br"] + shade)
    out.append(" " + shade * (width + 2))
    return "\n".join(out)


def block_art(words, rng):
    """Rows of blocks and shades, as in a banner or a file_id.diz, and a line
    of words under them."""
    rows = []
    for _ in range(rng.randint(2, 5)):
        row = ""
        while len(row) < 30:
            row += rng.choice(BLOCKS + SHADES + " ") * rng.randint(1, 6)
        rows.append(row.rstrip())
    rows.append(" ".join(_words(words, rng, rng.randint(2, 6))))
    return "\n".join(rows)


def progress(words, rng):
    """A status line with a bar of blocks."""
    done = rng.randint(0, 20)
    return (" ".join(_words(words, rng, rng.randint(1, 3))) + " [" + "█" * done +
            rng.choice(SHADES) * (20 - done) + f"] {done * 5}%")


SHAPES = (frame, table, menu, block_art, progress)


def compose(words, rng):
    """One of the shapes above, of words from `words`."""
    return rng.choice(SHAPES)(words, rng)


def words_of(texts, limit=5000):
    """Up to `limit` words (letters only, at most 16 of them) of some texts."""
    words = []
    for text in texts:
        for word in text.split():
            word = word.strip(".,;:!?()[]\"'«»“”„")
            if 0 < len(word) <= 16 and word.isalpha():
                words.append(word)
                if len(words) >= limit:
                    return words
    return words
