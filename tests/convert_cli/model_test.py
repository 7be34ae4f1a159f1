#!/usr/bin/env python3
"""A model-based test of trelvane-convert: random trees, random option sets,
signals and another user's swaps, each run checked against what the model
expects of it (model_promises).

usage: model_test.py [--seed S] [--cases N] [--row ROW] [--wine] -- PROGRAM...
Without --row: every row at its fixed seeds, then N cases of random rows.
With --row: that row at seed S alone (the replay a failure prints), or with
--cases N, N seeds from S on. PROGRAM... is the program, after its emulator
for the Windows build; it runs in the case's folder with relative names.
"""

import argparse
import difflib
import os
import random
import shlex
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import model_events  # noqa: E402
import model_plan  # noqa: E402
import model_promises  # noqa: E402
import model_rows  # noqa: E402
import model_tree  # noqa: E402

FIXED_SEEDS = (1, 2, 3)
WINE_FIXED_SEEDS = (1, 2)  # each start of the Windows program costs a Wine process


def arguments():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--cases", type=int, default=None)
    parser.add_argument("--row", choices=sorted(model_rows.ROWS))
    parser.add_argument("--rows", help="comma-separated: the rows to run, fixed seeds and random cases alike")
    parser.add_argument("--wine", action="store_true", help="the Windows build: no signals, links or swapper")
    parser.add_argument("--keep", action="store_true", help="keep the folders of failed cases")
    parser.add_argument("program", nargs="+")
    return parser.parse_args()


def cases(args):
    """(row, seed) pairs to run."""
    if args.row:
        seed = 1 if args.seed is None else args.seed
        return [(args.row, seed + n) for n in range(args.cases or 1)]
    rows = model_rows.rows(args.wine)
    if args.rows:
        chosen = args.rows.split(",")
        unknown = set(chosen) - set(model_rows.ROWS)
        if unknown:
            sys.exit(f"model_test.py: no such row: {', '.join(sorted(unknown))}")
        rows = [row for row in rows if row in chosen]
    fixed = [(row, seed) for row in rows for seed in (WINE_FIXED_SEEDS if args.wine else FIXED_SEEDS)]
    if args.seed is None:
        args.seed = random.randrange(10**6)
    base = args.seed
    rng = random.Random(base)
    extra = [(rng.choice(rows), rng.randrange(10**6)) for _ in range(args.cases or 0)]
    return fixed + extra


def build(row, seed, wine):
    return model_rows.make(row, random.Random(f"{row}:{seed}"), wine)


def time_alone(program, case):
    """How long the case's run takes with nothing befalling it."""
    scratch = tempfile.mkdtemp(prefix="model-time-")
    try:
        work = model_tree.make_real(case.tree, scratch)
        start = time.monotonic()
        model_events.run(program, case.plan.command(), work)
        return time.monotonic() - start
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


def run_case(program, case, seed):
    """The broken promises of one case, with its folder (removed if none)."""
    if case.signal:
        case.delay = case.instant * time_alone(program, case)
    scratch = tempfile.mkdtemp(prefix="model-")
    work = model_tree.make_real(case.tree, scratch)
    outside = os.path.join(scratch, "outside")
    before, outside_before = model_promises.snapshot(work), model_promises.snapshot(outside)
    swapper = None
    if case.swap:
        model_events.open_to_swapper(scratch, work)
        before = model_promises.snapshot(work)
        swapper = model_events.start_swapper(work, outside, seed)
    try:
        run = model_events.run(program, case.plan.command(), work, case.signal, case.delay)
    finally:
        if swapper:
            model_events.stop_swapper(swapper)
    after = model_promises.snapshot(work)
    problems = [] if run.status != "hung" else ["the run did not end"]
    problems += model_promises.check_unchanged(outside_before, model_promises.snapshot(outside), "outside")
    if case.signal == "KILL":
        problems += model_promises.check_kill_leftovers(after, model_plan.expect(case.tree, case.plan), case.plan)
    else:
        problems += model_promises.check_leftovers(after)
    problems += check_run(program, case, work, before, after, run)
    if case.compare_jobs and not problems:
        problems += compare_jobs(program, case, run, after)
    return problems, scratch, run


def check_run(program, case, work, before, after, run):
    expectation = model_plan.expect(case.tree, case.plan)
    if case.swap:
        return model_promises.check_swapped(before, after, expectation, case.plan)
    if case.signal:
        left = {p for p in after if os.path.basename(p).startswith(".~")}
        killed = {p: s for p, s in after.items() if p not in left}
        problems = model_promises.check_results(before, killed, expectation, case.plan, run.stderr, True)
        return problems + (rerun(program, case, work, before, expectation, left) if case.signal == "KILL" else [])
    problems = model_promises.check_exit(expectation, run.status)
    problems += model_promises.check_summary(run.stderr, run.status, expectation)
    problems += model_promises.check_collisions(run.stderr, expectation)
    if expectation.usage or case.plan.dry_run:
        return problems + model_promises.check_unchanged(before, after, "with nothing to do")
    return problems + model_promises.check_results(before, after, expectation, case.plan, run.stderr)


def rerun(program, case, work, before, expectation, killed_left):
    """After SIGKILL the same run again ends as a whole run would. What the
    killed run left may stay: it goes only once an hour has passed since it
    last changed (its status change time, which no test can set back)."""
    again = model_events.run(program, case.plan.command(), work)
    after = model_promises.snapshot(work)
    problems = model_promises.check_leftovers({p: s for p, s in after.items() if p not in killed_left})
    after = {p: s for p, s in after.items() if p not in killed_left}
    problems += model_promises.check_exit(expectation, again.status)
    return problems + model_promises.check_results(before, after, expectation, case.plan, again.stderr)


def compare_jobs(program, case, run, after):
    """-j N gives the files, output and exit status -j 1 gives."""
    scratch = tempfile.mkdtemp(prefix="model-j1-")
    try:
        work = model_tree.make_real(case.tree, scratch)
        one = model_events.run(program, case.plan.command(jobs=1), work)
        problems = []
        for what, n, first in (("exit status", run.status, one.status), ("stdout", run.stdout, one.stdout),
                               ("stderr", run.stderr, one.stderr)):
            if n != first:
                problems.append(f"-j {case.plan.jobs} and -j 1 differ in {what}: {_difference(n, first)}")
        return problems + model_promises.check_unchanged(model_promises.snapshot(work), after, "-j 1 against -j N")
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


def _difference(many, one):
    """The first lines where -j N's output and -j 1's part."""
    if not isinstance(many, (str, bytes)):
        return f"{many!r} against {one!r}"
    many, one = (t.decode("utf-8", "replace") if isinstance(t, bytes) else t for t in (many, one))
    lines = difflib.unified_diff(one.splitlines(), many.splitlines(), "-j 1", "-j N", n=1, lineterm="")
    return "\n    " + "\n    ".join(list(lines)[:12])


def report(row, seed, case, problems, run, scratch, args):
    replay = ["python3", os.path.abspath(__file__), "--row", row, "--seed", str(seed)]
    replay += ["--wine"] if args.wine else []
    print(f"FAIL: row '{row}' seed {seed}: {case.describe()}")
    for problem in problems[:12]:
        print(f"  {problem}")
    print("  tree: " + ", ".join(f"{p} ({e.content or e.kind}{' -> ' + e.target if e.target else ''})"
                                 for p, e in sorted(case.tree.entries.items()) if e.kind != "dir"))
    print(f"  exit status {run.status}; stderr:\n    " + "\n    ".join(run.stderr.splitlines()[-(200 if args.keep else 15):]))
    print("  replay: " + shlex.join(replay + ["--"] + args.program))
    if args.keep:
        print(f"  kept: {scratch}")


def hung(problems, run):
    return run.status == "hung" or any("'hung'" in problem for problem in problems)


def main():
    args = arguments()
    # The program runs in each case's folder: a relative path is taken from here.
    args.program = [os.path.abspath(p) if os.path.exists(p) else p for p in args.program]
    failed = 0
    todo = cases(args)
    for row, seed in todo:
        case = build(row, seed, args.wine)
        problems, scratch, run = run_case(args.program, case, seed)
        if problems and args.wine and hung(problems, run):
            # Wine under QEMU now and then leaves a program that has done its
            # work and said so running on: the case is tried once more, and
            # said to be; a second hang fails it.
            print(f"model: row '{row}' seed {seed}: a run under Wine did not end; tried once more")
            shutil.rmtree(scratch, ignore_errors=True)
            problems, scratch, run = run_case(args.program, case, seed)
        if problems:
            failed += 1
            report(row, seed, case, problems, run, scratch, args)
        if not (problems and args.keep):
            shutil.rmtree(scratch, ignore_errors=True)
    print(f"model: {len(todo) - failed} of {len(todo)} cases kept every promise (seed {args.seed})")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
