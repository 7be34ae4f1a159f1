"""The named kinds of case: each makes a tree, an option set and what befalls
the run, from a seeded random generator.

`wine` rows run on the Windows build too: no signals, no swapper, no links or
FIFOs, which Wine neither makes nor stops at as Windows would.
"""

import model_plan
import model_tree
from model_plan import Plan, random_plan


class Case:
    def __init__(self, row, tree, plan, **events):
        self.row, self.tree, self.plan = row, tree, plan
        self.signal = events.get("signal")  # "INT", "TERM", "HUP" or "KILL"
        # When the signal comes: a share of the time the same run takes alone.
        self.instant = events.get("instant", 0.0)
        self.delay = 0.0
        self.swap = events.get("swap", False)
        self.compare_jobs = events.get("compare_jobs", False)

    def describe(self):
        events = f" signal {self.signal} after {self.delay:.3f}s ({self.instant:.2f} of the run)" if self.signal else ""
        return self.plan.describe() + events + (" with the swapper" if self.swap else "")


def _tree(rng, links):
    tree = model_tree.random_tree(rng)
    if links:
        model_tree.add_links(tree, rng)
    return tree


def random_walk(rng, wine):
    """A random tree walked with a random option set, -j N against -j 1."""
    tree = _tree(rng, not wine)
    plan = random_plan(rng, ["t"], out="out")
    return Case("random", tree, plan, compare_jobs=plan.jobs > 1)


def named_files(rng, wine):
    """Files and links named on the command line, some in folders given too."""
    tree = _tree(rng, not wine)
    named = [p for p, e in tree.entries.items() if e.kind != "dir" and e.kind != "fifo"]
    args = rng.sample(named, rng.randint(1, len(named)))
    plan = random_plan(rng, args, recursive=rng.random() < 0.5)
    return Case("named", tree, plan, compare_jobs=plan.jobs > 1)


def named_twice(rng, wine):
    """One file named twice, or named and in a folder given: converted once."""
    tree = _tree(rng, False)
    file = rng.choice(tree.files())
    args = rng.choice([[file, file], ["t", file], [file, "t"]])
    plan = random_plan(rng, args, mode=rng.choice(["beside", "in-place"]), dry_run=False)
    return Case("named twice", tree, plan, compare_jobs=True)


def output_inside_tree(rng, wine):
    """An output folder inside the tree walked that holds a file, which the
    walk would take for a source, is a usage error: nothing happens. (One that
    holds nothing yet is passed over by the walk; not made here.)"""
    tree = _tree(rng, False)
    out = rng.choice([d for d in tree.dirs()]) + "/out"
    model_tree.add_file(tree, rng, out + "/" + rng.choice(["x.txt", "f0.txt"]), "cp1252")
    plan = random_plan(rng, ["t"], mode="output", out=out)
    return Case("output inside tree", tree, plan)


def same_name_two_folders(rng, wine):
    """Two sources whose results take one name in the output folder."""
    tree = model_tree.Tree()
    for folder in ("t/a", "t/b"):
        model_tree.add_file(tree, rng, f"{folder}/same.txt", rng.choice(["cp1252", "cp866"]))
    model_tree.add_file(tree, rng, "t/a/other.txt", "cp1252")
    args = rng.choice([["t/a/same.txt", "t/b/same.txt"], ["t/a", "t/b"]])
    plan = random_plan(rng, args, mode="output", out="out", source="cp866", target="utf-8",
                       force=False, dry_run=False)
    return Case("same name two folders", tree, plan, compare_jobs=True)


def utf16_no_mark(rng, wine):
    """UTF-16 without a mark, named and found, read as a byte page: passed over."""
    tree = model_tree.random_tree(rng, files=(1, 3))
    model_tree.add_file(tree, rng, "t/u16.txt", "utf-16")
    model_tree.add_file(tree, rng, "t/binary.dat", "binary")
    args = rng.choice([["t"], ["t/u16.txt", "t/binary.dat"] + tree.files()[:1]])
    plan = random_plan(rng, args, source=rng.choice(["cp1252", "cp866", "cp1251"]), force=False)
    return Case("utf16 no mark", tree, plan, compare_jobs=True)


def line_rules(rng, wine):
    """CR alone, Ctrl+Z, CR CR LF, lone CRs, with every --line-ends."""
    tree = model_tree.Tree()
    for n, kind in enumerate(["cr-only", "ctrl-z", "cp1252", "cp866", "ctrl-z", "cp1251", "empty"]):
        model_tree.add_file(tree, rng, f"t/l{n}.txt", kind)
    plan = random_plan(rng, ["t"], source=rng.choice(["cp1252", "cp866", "cp1251"]))
    return Case("line rules", tree, plan, compare_jobs=plan.jobs > 1)


USAGE_ERRORS = [["--output-dir", ""], ["-f", ""], ["-t", ""], ["--line-ends", ""], ["-j", "0"],
                ["-j", ""], ["--in-place", "--output-dir", "o"], ["--line-ends", "bogus"]]


def usage(rng, wine):
    """Options that cannot apply, and empty values: exit 2, and nothing made."""
    tree = _tree(rng, False)
    plan = random_plan(rng, ["t"], mode="beside", extra=rng.choice(USAGE_ERRORS))
    return Case("usage", tree, plan)


def dry_run(rng, wine):
    """--dry-run changes nothing, makes nothing."""
    tree = _tree(rng, not wine)
    plan = random_plan(rng, ["t"], dry_run=True)
    return Case("dry run", tree, plan, compare_jobs=True)


def interrupt(rng, wine):
    """SIGINT, SIGTERM or SIGHUP at a random instant: nothing left half done."""
    tree = model_tree.random_tree(rng, files=(6, 14), big=0.5)
    plan = random_plan(rng, ["t"], dry_run=False)
    return Case("interrupt", tree, plan, signal=rng.choice(["INT", "TERM", "HUP"]), instant=rng.random())


def kill(rng, wine):
    """SIGKILL at a random instant, then the same run again: it ends as one run would."""
    tree = model_tree.random_tree(rng, files=(6, 14), big=0.5)
    plan = random_plan(rng, ["t"], dry_run=False, mode=rng.choice(["beside", "output"]))
    return Case("kill", tree, plan, signal="KILL", instant=rng.random())


def swap(rng, wine):
    """Another user swaps files and folders for links out of the tree as it runs."""
    tree = model_tree.random_tree(rng, files=(6, 14), big=0.3)
    model_tree.add_links(tree, rng)
    plan = random_plan(rng, ["t"], dry_run=False, jobs=rng.randint(1, 4))
    return Case("swap", tree, plan, swap=True)


def hard_links(rng, wine):
    """A file with two names in the tree, converted in place or beside."""
    tree = model_tree.random_tree(rng, files=(2, 5))
    first = rng.choice(tree.files())
    for n in range(rng.randint(1, 2)):
        model_tree.add_link(tree, f"t/h{n}.txt", "hard", first, "t")
    plan = random_plan(rng, ["t"], dry_run=False)
    return Case("hard links", tree, plan, compare_jobs=True)


ROWS = {
    "random": (random_walk, True), "named": (named_files, True), "named twice": (named_twice, True),
    "output inside tree": (output_inside_tree, True),
    "same name two folders": (same_name_two_folders, True), "utf16 no mark": (utf16_no_mark, True),
    "line rules": (line_rules, True), "usage": (usage, True), "dry run": (dry_run, True),
    "interrupt": (interrupt, False), "kill": (kill, False), "swap": (swap, False),
    "hard links": (hard_links, False),
}


def make(row, rng, wine):
    return ROWS[row][0](rng, wine)


def rows(wine):
    return [name for name, (_, on_wine) in ROWS.items() if on_wine or not wine]
