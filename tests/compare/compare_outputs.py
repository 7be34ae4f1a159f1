"""Runs every case of cases.py with two builds and says where they differ.

scripts/compare-outputs builds the two programs and calls this. Each case runs
with standard error a pipe, and natively once more with standard error a
terminal, where status lines are written otherwise. A case whose outcome
differs gets one line and a unified diff of each part that differs; the exit
status is 1 if any does. Cases run side by side, each in a folder of its own
that both builds use in turn.
"""

import argparse
import difflib
import os
import re
import sys
import tempfile
import traceback
from concurrent.futures import ThreadPoolExecutor

from cases import all_cases
from run import Program, run_case

PARTS = ["status", "stdout", "stderr", "files"]
# A program under Wine that has done its work now and then runs on under
# QEMU; such a case is tried once more before it counts.
WINE_TRIES = 2


def main():
    options = _parse()
    cases = [case for case in all_cases() if re.search(options.only, case.name)]
    if options.names_in:
        with open(options.names_in, encoding="utf-8") as names:
            wanted = set(names.read().splitlines())
        cases = [case for case in cases if case.name in wanted]
    if options.wine:
        cases = [case for case in cases if not case.linux]
    if options.list:
        for case in cases:
            print(f"{case.name}: trelvane-convert {_shown_args(case.args)}")
        return 0
    os.umask(0o022)
    prefix = options.wine_prefix and os.path.abspath(options.wine_prefix)
    base, head = (Program(path and os.path.abspath(path), options.wine, prefix)
                  for path in (options.base, options.head))
    runs = [(case, terminal) for terminal in ([False] if options.wine else [False, True])
            for case in cases if case.terminal or not terminal]
    if options.show:
        return _show(head, runs, options.jobs)
    outcomes = _run_all(lambda case: [base, head], runs, options.jobs)
    differing = [case.name for (case, terminal), (before, after) in zip(runs, outcomes)
                 if not _report(case, terminal, before, after)]
    if options.names_out:
        with open(options.names_out, "w", encoding="utf-8") as names:
            names.writelines(name + "\n" for name in dict.fromkeys(differing))
    passes = "stderr a pipe" if options.wine else "stderr a pipe, then a terminal"
    print(f"compare-outputs: {len(differing)} of {len(runs)} runs differ "
          f"({len(cases)} commands, {passes})")
    return 1 if differing else 0


def _parse():
    parser = argparse.ArgumentParser(prog="compare-outputs")
    parser.add_argument("--base", help="the program as it was")
    parser.add_argument("--head", help="the program as it is")
    parser.add_argument("--wine", help="the Wine loader the programs run under")
    parser.add_argument("--wine-prefix")
    parser.add_argument("--only", default="", help="only the cases whose name matches this")
    parser.add_argument("--names-in", help="only the cases named in this file, one a line")
    parser.add_argument("--names-out", help="write the names of the cases that differ here")
    parser.add_argument("--jobs", type=int, default=4, help="cases run at once")
    parser.add_argument("--list", action="store_true", help="print the cases, run nothing")
    parser.add_argument("--show", action="store_true",
                        help="print what --head does in each case, and compare nothing")
    options = parser.parse_args()
    if not options.list and not (options.head and (options.base or options.show)):
        parser.error("--base and --head are needed (--head alone with --show)")
    return options


# Each run's outcome with each program, in the order of runs.
def _run_all(programs_of, runs, jobs):
    with tempfile.TemporaryDirectory(prefix="compare-outputs.") as scratch:
        os.chmod(scratch, 0o755)  # for the cases run as another user
        def outcomes(numbered):
            number, (case, terminal) = numbered
            folder = os.path.join(scratch, str(number))
            return [_outcome(program, case, folder, terminal)
                    for program in programs_of(case)]
        with ThreadPoolExecutor(max_workers=jobs) as pool:
            return list(pool.map(outcomes, enumerate(runs)))


def _outcome(program, case, folder, terminal):
    outcome = run_case(program, case, folder, terminal)
    for _ in range(WINE_TRIES - 1 if program.wine_loader else 0):
        if outcome.status != "did not end":
            break
        outcome = run_case(program, case, folder, terminal)
    return outcome


def _show(program, runs, jobs):
    for (case, terminal), (outcome,) in zip(runs, _run_all(lambda _: [program], runs, jobs)):
        print(f"== {case.name} ({_where(terminal)}): trelvane-convert {_shown_args(case.args)}: "
              f"{outcome.status}")
        for part in ["stdout", "stderr"]:
            for line in _text_lines(getattr(outcome, part)):
                print(f"  {part}: {line}")
    return 0


def _report(case, terminal, before, after):
    differing = [part for part in PARTS if getattr(before, part) != getattr(after, part)]
    if differing:
        print(f"DIFFERS: {case.name} ({_where(terminal)}): {', '.join(differing)}: "
              f"trelvane-convert {_shown_args(case.args)}")
        for part in differing:
            _print_diff(part, getattr(before, part), getattr(after, part))
    return not differing


def _where(terminal):
    return "stderr a terminal" if terminal else "stderr a pipe"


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
    return " ".join(arg if re.fullmatch(r"[\w./=,+-]+", arg) else repr(arg) for arg in args)


# 1 says the builds differ, so a fault of the harness itself says 2.
if __name__ == "__main__":
    try:
        sys.exit(main())
    except BrokenPipeError:  # its reader has seen enough, as with `| head`
        sys.exit(0)
    except Exception:  # pylint: disable=broad-except
        traceback.print_exc()
        sys.exit(2)
