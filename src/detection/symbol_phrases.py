"""Short phrases of real words with the symbols of nearly-ASCII text in
their usual places: a currency sign before or after a number, degrees and
units after one, a copyright sign before a year, quotes around words, a
dash between them, an ellipsis after one. The models learn from them where
such symbols stand, which the sources show too seldom; the benchmark's
short texts with a few symbols are made alike from held-out words.
"""

CURRENCIES = "£€¥¢"
PATTERNS = (
    "{c}{n}", "{n} {c}", "{n}{c}", "{w} {c}{n}.{d}", "{n},{d} {c}",
    "{n} °C", "{n}°", "±{n}", "{n} × {n}", "{n}½", "½ {w}", "{n} µm", "§ {n}", "§{n}",
    "© {y} {W}", "©{y}", "{W}®", "{W}™", "«{w} {w}»", "« {w} »", "“{w} {w}”", "„{w} {w}“",
    "‘{w}’", "{w} – {w}", "{w} — {w}", "{w}—{w}", "{w}…", "{w}... {w}", "• {w} {w}",
    "{n}–{n}", "{n} ¼", "{n}²", "{n}³", "{w} · {w}", "¿{w}?", "¡{w}!", "{n} %",
)


def phrase(words, rng):
    """A few words with one pattern of symbols among them."""
    def fill(pattern):
        return pattern.format(c=rng.choice(CURRENCIES), n=rng.randint(1, 999),
                              d=f"{rng.randint(0, 99):02d}", y=rng.randint(1985, 2030),
                              w=rng.choice(words), W=rng.choice(words).capitalize())
    before = " ".join(rng.choice(words) for _ in range(rng.randint(0, 4)))
    after = " ".join(rng.choice(words) for _ in range(rng.randint(0, 4)))
    return " ".join(part for part in (before, fill(rng.choice(PATTERNS)), after) if part)
