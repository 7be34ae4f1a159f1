"""Runs every case of cases.py with two builds and says where they differ.

scripts/compare-outputs builds the two programs and calls this. Each case runs
with standard error a pipe, and natively once more with standard error a
terminal, where status lines are written otherwise. A case whose outcome
differs gets one line and a unified diff of each part that differs; the exit
status is 1 if any does.
"""

import argparse
import difflib
import os
import re
import sys
import tempfile

from cases import all_cases
from run import Program, run_case

PARTS = ["status", "stdout", "stderr", "files"]
# A program under Wine that has done its work now and then runs on under
# QEMU; such a case is tried once more before it counts.
WINE_TRIES = 2


def main():
    options = _parse()
    cases = [case for case in all_cases() if re.search(options.only, case.name)]
    if options.wine:
        cases = [case for case in cases if not case.linux]
    if options.list:
        for case in cases:
            print(f"{case.name}: {case.args!r}")
        return 0
    os.umask(0o022)
    base, head = (Program(path, options.wine, options.wine_prefix)
                  for path in (options.base, options.head))
    passes = [False] if options.wine else [False, True]
    if options.show:
        return _show(head, cases, passes)
    with tempfile.TemporaryDirectory(prefix="compare-outputs.") as scratch:
        differing = [(case, terminal) for terminal in passes for case in cases
                     if not _same(base, head, case, terminal, scratch)]
    runs = len(cases) * len(passes)
    print(f"compare-outputs: {len(differing)} of {runs} runs differ "
          f"({len(cases)} commands{', twice: stderr a pipe, a terminal' if not options.wine else ''})")
    return 1 if differing else 0


def _show(program, cases, passes):
    with tempfile.TemporaryDirectory(prefix="compare-outputs.") as scratch:
        for terminal in passes:
            for case in cases:
                outcome = _outcome(program, case, scratch, terminal)
                print(f"== {case.name} ({'a terminal' if terminal else 'a pipe'}): "
                      f"trelvane-convert {_shown_args(case.args)}: {outcome.status}")
                for part in ["stdout", "stderr"]:
                    for line in _text_lines(getattr(outcome, part)):
                        print(f"  {part}: {line}")
    return 0


def _parse():
    parser = argparse.ArgumentParser(prog="compare-outputs")
    parser.add_argument("--base")
    parser.add_argument("--head")
    parser.add_argument("--wine", help="the Wine loader the programs run under")
    parser.add_argument("--wine-prefix")
    parser.add_argument("--only", default="", help="only the cases whose name matches this")
    parser.add_argument("--list", action="store_true")
    parser.add_argument("--show", action="store_true",
                        help="print what head does in each case, and compare nothing")
    options = parser.parse_args()
    if not options.list and not (options.base and options.head):
        parser.error("--base and --head are needed")
    return options


def _same(base, head, case, terminal, scratch):
    before = _outcome(base, case, scratch, terminal)
    after = _outcome(head, case, scratch, terminal)
    differing = [part for part in PARTS if getattr(before, part) != getattr(after, part)]
    if differing:
        where = "stderr on a terminal" if terminal else "stderr a pipe"
        print(f"DIFFERS: {case.name} ({where}): {', '.join(differing)}: "
              f"trelvane-convert {_shown_args(case.args)}")
        for part in differing:
            _print_diff(part, getattr(before, part), getattr(after, part))
        sys.stdout.flush()
    return not differing


def _outcome(program, case, scratch, terminal):
    outcome = run_case(program, case, scratch, terminal)
    tries = WINE_TRIES if program.wine_loader else 1
    for _ in range(tries - 1):
        if outcome.status != "did not end":
            break
        outcome = run_case(program, case, scratch, terminal)
    return outcome


def _print_diff(part, before, after):
    lines = {"status": lambda value: [value], "files": lambda value: value}.get(part, _text_lines)
    diff = difflib.unified_diff(lines(before), lines(after), f"base {part}", f"head {part}",
                                lineterm="")
    for line in diff:
        print("    " + line)


# Output as lines of text in which every control character but the line's
# own LF is seen, so that a CR, an ESC or a missing last LF shows.
def _text_lines(data):
    text = data.decode("utf-8", "backslashreplace")
    shown = re.sub(r"[\x00-\x09\x0b-\x1f\x7f]", lambda m: f"\\x{ord(m.group()):02x}", text)
    lines = shown.split("\n")
    if lines[-1] == "":
        lines.pop()
    else:
        lines[-1] += " (no LF at the end)"
    return lines


def _shown_args(args):
    return " ".join(repr(arg) if not re.fullmatch(r"[\w./=,+-]+", arg) else arg for arg in args)


if __name__ == "__main__":
    sys.exit(main())
