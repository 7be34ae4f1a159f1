"""What every run must keep, checked against the model after it.

Each check returns a list of broken promises, one line each. The switches
first: where the manual leaves a behaviour open, the outcomes the model
accepts.
"""

import os
import re
import stat

# A symbolic link named on the command line meets the guard a link found in a
# folder meets: passed over, whether it leads to a file, a folder or nowhere
# (--follow-symlinks, which would follow it, is not among the model's options).
NAMED_LINK_OUTCOMES = {"skip"}
DANGLING_NAMED_LINK_OUTCOMES = {"skip"}
FOLDER_NAMED_LINK_OUTCOMES = {"skip"}
# Another name of a file reached already (a hard link, or a named link to it).
SECOND_NAME_OUTCOMES = {"skip", "convert"}
# --dry-run --in-place on a file whose text the line rules would drop: the
# dry run reads it as the real run does, and passes it over as that does.
DRY_RUN_DROPPED_TEXT_OUTCOMES = {"skip"}
GUARD_REASONS = ("already converted", "unsure of its code page", "text would be lost")
SUMMARY = re.compile(r"^trelvane-convert: (\d+) converted(?:, (\d+) skipped \((.*)\))?"
                     r"(?:, (\d+) failed)?(?:, (\d+) not started)?$")


def snapshot(root):
    """Every entry under ROOT: its type and what it holds, links not followed."""
    found = {}
    for folder, dirs, files in os.walk(root):
        for name in dirs + files:
            full = os.path.join(folder, name)
            found[os.path.relpath(full, root)] = entry_state(full)
    return found


def entry_state(full):
    info = os.lstat(full)
    if stat.S_ISLNK(info.st_mode):
        return ("link", os.readlink(full))
    if stat.S_ISDIR(info.st_mode):
        return ("dir", stat.S_IMODE(info.st_mode))
    if stat.S_ISREG(info.st_mode):
        with open(full, "rb") as source:
            return ("file", source.read(), stat.S_IMODE(info.st_mode))
    return ("other", stat.S_IFMT(info.st_mode))


def summary(stderr):
    """(converted, skipped, failed, not started, skip reasons) of the summary line, or None."""
    for line in reversed(stderr.splitlines()):
        match = SUMMARY.match(line)
        if match:
            counts = [int(g or 0) for g in match.group(1, 2, 4, 5)]
            reasons = dict(_reason(r) for r in (match.group(3) or "").split(", ") if r)
            return counts + [reasons]
    return None


def _reason(text):
    count, _, reason = text.partition(" ")
    return reason, int(count)


def announced_pages(stderr):
    """The page -f auto read each file as: {path: codec name or "ascii"}."""
    names = {"1252": "cp1252", "866": "cp866", "1251": "cp1251", "65001": "utf-8", "ascii": "cp1252",
             "1200": "utf-16-le"}
    pages = {}
    for line in stderr.splitlines():
        match = re.match(r"^trelvane-convert: (.*): read as (\w+)", line)
        if match:
            # The Windows build shows a path with Windows' separator.
            pages[match.group(1).replace("\\", "/")] = names.get(match.group(2), match.group(2))
    return pages


def check_exit(expectation, status):
    allowed = expectation.exit_status()
    return [] if status in allowed else [f"exit status {status}, the model expects {sorted(allowed)}"]


def check_summary(stderr, status, expectation):
    """The exit status agrees with the summary, and the summary with the model."""
    found = summary(stderr)
    if found is None or expectation.usage:
        return []
    converted, skipped, failed, _, reasons = found
    guarded = any(r in reasons for r in GUARD_REASONS)
    problems = []
    if (failed or guarded) and status == 0:
        problems.append(f"exit status 0 after a summary of failures or guards: {reasons}, {failed} failed")
    if status == 1 and not failed and not guarded:
        problems.append("exit status 1, but the summary names no failure and no guard")
    return problems + _counts_against_model(expectation, converted, skipped, failed)


def _counts_against_model(expectation, converted, skipped, failed):
    problems = []
    for what, count in (("convert", converted), ("skip", skipped), ("fail", failed)):
        low = sum(1 for r in expectation.reaches if r.what == {what})
        high = sum(1 for r in expectation.reaches if what in r.what)
        if not low <= count <= high:
            problems.append(f"{count} {what} in the summary, the model expects {low} to {high}")
    return problems


def check_unchanged(before, after, what):
    """Nothing under a folder changed: OUTSIDE always, everything after --dry-run."""
    changed = sorted(set(before) ^ set(after) | {p for p in before if p in after and before[p] != after[p]})
    return [f"{what}: {p} changed ({_show(before.get(p))} -> {_show(after.get(p))})" for p in changed[:5]]


def _show(state):
    if state is None:
        return "absent"
    return state[0] + (" " + repr(state[1][:40]) if state[0] != "dir" else "")


def check_results(before, after, expectation, plan, stderr, interrupted=False):
    """Each result and each source holds what the model allows, and nothing else changed."""
    import model_plan
    announced = announced_pages(stderr)
    allowed, problems = {}, []
    made_folders = _output_folders(after, plan)
    for reach in expectation.reaches:
        if reach.result is None or "convert" not in reach.what or reach.result in allowed:
            continue
        data = model_plan.expected_bytes(reach, plan, announced.get(reach.source))
        sure = reach.what == {"convert"} and not interrupted
        allowed[reach.result] = (data, sure, reach.source)
    for path in sorted(set(before) | set(after)):
        if os.path.basename(path).startswith(".~"):
            continue  # check_leftovers names it
        if path in allowed:
            problems += _check_result(path, before.get(path), after.get(path), *allowed[path])
        elif path in made_folders and path not in before:
            continue
        elif before.get(path) != after.get(path):
            problems.append(f"{path} changed, the model expects it as it was "
                            f"({_show(before.get(path))} -> {_show(after.get(path))})")
    return problems


def _check_result(path, old, new, data, sure, source):
    if new == old and not sure:
        return []
    if new is None or new[0] != "file":
        return [f"{path}: no result of {source} ({_show(new)})"]
    if data is not None and new[1] != data:
        return [f"{path}: result of {source} holds {new[1][:60]!r}, the model expects {data[:60]!r}"]
    if old is not None and old[0] == "file" and path == source and old[2] != new[2]:
        return [f"{path}: permission bits {old[2]:o} became {new[2]:o} in place"]
    return []


def check_leftovers(after):
    """No temporary name stays after a run, whatever ended it."""
    return [f"{p}: a temporary file stayed" for p in after if os.path.basename(p).startswith(".~")]


def check_swapped(before, after, expectation, plan):
    """With the swapper at work: every file holds a source's text or a whole result."""
    import model_plan
    known = {s[1] for s in before.values() if s[0] == "file"}
    if "convert" in NAMED_LINK_OUTCOMES:
        # A folder given may be swapped for a link to a file outside before
        # the run opens it: a named link is followed.
        import model_text
        import model_tree
        for data in model_tree.OUTSIDE_FILES.values():  # ASCII: alike in every page
            known |= {data, model_text.convert(data, "cp1252", "cp1252", plan.line_ends)[0]}
    unknown_names = set()
    for reach in expectation.reaches:
        if reach.result is None or "convert" not in reach.what:
            continue
        data = model_plan.expected_bytes(reach, plan)
        if data is None:
            unknown_names.add(os.path.basename(reach.result))
        known.add(data)
    return [f"{p}: holds {s[1][:60]!r}, neither a source nor a whole result" for p, s in sorted(after.items())
            if s[0] == "file" and s[1] not in known and os.path.basename(p).split(".swapped")[0] not in unknown_names]


def _output_folders(after, plan):
    """The folders an output folder may gain: itself and those below it."""
    if plan.mode != "output" or plan.dry_run:
        return set()
    out = os.path.normpath(plan.out)
    return {p for p, s in after.items() if s[0] == "dir" and (p == out or p.startswith(out + "/"))}


# What a run killed outright may leave, as the manual states it: under a
# temporary name (.~ and hex digits) beside its final name, a complete result,
# at most one for each file converted at once. (A later run reading the folder
# removes such a file once it has not changed for an hour.)
KILL_LEFTOVER = re.compile(r"^\.~[0-9a-f]+$")


def check_kill_leftovers(after, expectation, plan):
    """The temporary files a SIGKILL left: each a whole result, beside where it goes."""
    import model_plan
    wholes = {}
    for reach in expectation.reaches:
        if reach.result and "convert" in reach.what:
            folder = os.path.dirname(reach.result)
            wholes.setdefault(folder, set()).add(model_plan.expected_bytes(reach, plan))
    left = [p for p in after if os.path.basename(p).startswith(".~")]
    problems = [f"{len(left)} temporary files stayed, more than the {plan.jobs} files converted at once"] \
        if len(left) > plan.jobs else []
    for path in left:
        known = wholes.get(os.path.dirname(path), set())
        if not KILL_LEFTOVER.match(os.path.basename(path)) or after[path][0] != "file":
            problems.append(f"{path}: a temporary file of another form stayed")
        elif not known or (None not in known and after[path][1] not in known):
            problems.append(f"{path}: a temporary file stayed that is no whole result of a file of its folder")
    return problems



def check_collisions(stderr, expectation):
    """The second of two results of one name fails naming both sources."""
    lines = stderr.replace("\\", "/").splitlines()
    problems = []
    for reach in expectation.reaches:
        first = getattr(reach, "collides_with", None)
        if first and reach.what == {"fail"} and not any(reach.source in l and first in l for l in lines):
            problems.append(f"{reach.source}: its failure does not name {first}, whose result it would replace")
    return problems
