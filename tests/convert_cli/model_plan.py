"""Option sets, and what the model expects of each file a run reaches.

`expect(tree, plan)` walks the model's tree as the program walks the real one
(arguments in order, folders in sorted order) and gives each reach an
Outcome: converted (with the bytes, when the model can tell them), passed
over (a guard or not), failed, or one of several where the manual leaves it
open (model_promises' switches).
"""

import os
import model_promises
import model_text

SOURCES = ["cp1252", "cp866", "cp1251", "utf-8", "auto"]
TARGETS = ["utf-8", "utf-8", "cp1251", "cp1252", "cp866"]


class Plan:
    def __init__(self, args, **options):
        self.args = list(args)
        self.recursive = options.get("recursive", False)
        self.mode = options.get("mode", "beside")  # "beside", "in-place" or "output"
        self.out = options.get("out", "out")
        self.jobs = options.get("jobs", 1)
        self.force = options.get("force", False)
        self.keep_going = options.get("keep_going", False)
        self.dry_run = options.get("dry_run", False)
        self.source = options.get("source", "cp1252")
        self.target = options.get("target", "utf-8")
        self.line_ends = options.get("line_ends")
        self.extra = options.get("extra", [])  # arguments the model takes as a usage error

    def command(self, jobs=None):
        words = ["-f", self.source, "-t", self.target, "-j", str(jobs or self.jobs)]
        flags = [("-r", self.recursive), ("--force", self.force), ("--keep-going", self.keep_going),
                 ("--dry-run", self.dry_run), ("--in-place", self.mode == "in-place")]
        words += [flag for flag, on in flags if on]
        words += ["--output-dir", self.out] if self.mode == "output" else []
        words += ["--line-ends", self.line_ends] if self.line_ends else []
        return words + self.extra + ["--"] + self.args

    def describe(self):
        return " ".join(self.command())


def random_plan(rng, args, **fixed):
    options = dict(
        recursive=True, mode=rng.choice(["beside", "in-place", "output"]), jobs=rng.randint(1, 16),
        force=rng.random() < 0.3, keep_going=rng.random() < 0.5, dry_run=rng.random() < 0.1,
        source=rng.choice(SOURCES), target=rng.choice(TARGETS),
        line_ends=rng.choice([None, None, "crlf", "lf", "cr", "keep"]))
    options.update(fixed)
    return Plan(args, **options)


class Outcome:
    def __init__(self, what, result=None, data=None, guard=False, source=None, page=None):
        self.what = what  # set of "convert", "skip", "fail"; or "usage", "unreached"
        self.result = result  # the result's path, relative to work/
        self.data = data  # the source's bytes
        self.guard = guard  # a pass-over that makes the exit status 1
        self.source = source  # the path the file was reached by
        self.page = page  # the page to read it in; "auto": the one the program names


class Expectation:
    def __init__(self):
        self.reaches = []
        self.usage = False

    def exit_status(self):
        if self.usage:
            return {2}
        reached = [r for r in self.reaches if r.what != {"unreached"}]
        sure_bad = any(r.what == {"fail"} or (r.what == {"skip"} and r.guard) for r in reached)
        may_bad = any("fail" in r.what or r.guard for r in reached)
        return {1} if sure_bad else ({0, 1} if may_bad else {0})


def expect(tree, plan):
    expectation = Expectation()
    if usage_error(tree, plan):
        expectation.usage = True
        return expectation
    walk = Walk(tree, plan, expectation)
    for arg in plan.args:
        walk.argument(arg)
    return expectation


def usage_error(tree, plan):
    if plan.extra:
        return True
    folders = [a for a in plan.args if tree.entries.get(a) and tree.entries[a].kind == "dir"]
    if folders and not plan.recursive:
        return True
    out = plan.out.rstrip("/")
    return plan.mode == "output" and any(out == f or out.startswith(f + "/") for f in folders)


class Walk:
    def __init__(self, tree, plan, expectation):
        self.tree, self.plan, self.expectation = tree, plan, expectation
        self.seen, self.names, self.results, self.stopped = set(), set(), {}, False

    def add(self, outcome):
        """After a failure that stops the run, no later file is reached; after one
        that may, a later file may be."""
        if self.stopped == "surely":
            outcome.what = {"unreached"}
        elif self.stopped:
            outcome.what = outcome.what | {"unreached"}
        self.expectation.reaches.append(outcome)
        if "fail" in outcome.what and not self.plan.keep_going and self.stopped != "surely":
            self.stopped = "surely" if outcome.what == {"fail"} else "maybe"

    def argument(self, arg):
        entry = self.tree.entries.get(arg)
        if entry is None:
            return self.add(Outcome({"fail"}, source=arg))
        if entry.kind == "dir":
            return self.folder(arg, arg)
        if entry.kind == "link":
            return self.named_link(arg, entry)
        return self.file(arg, arg, named=True)

    def folder(self, folder, given):
        """The folder's entries in sorted order, with the results put in it
        earlier in the run (as -j 1 puts them), which are named like one."""
        made = {r for r in self.results if self.plan.mode == "beside" and not self.plan.dry_run}
        for path in sorted(set(self.tree.entries) | made):
            if os.path.dirname(path) != folder:
                continue
            if path not in self.tree.entries:
                self.add(Outcome({"skip"}, source=path))
                continue
            entry = self.tree.entries[path]
            if entry.kind == "dir":
                self.folder(path, given)
            elif entry.kind in ("link", "fifo"):
                self.add(Outcome({"skip"}, source=path))
            else:
                self.file(path, given, named=False)

    def named_link(self, path, entry):
        if self.plan.mode == "in-place":
            return self.add(Outcome({"skip"}, source=path))
        if entry.leads_to in ("dangling", "dir"):
            whats = {"dangling": model_promises.DANGLING_NAMED_LINK_OUTCOMES,
                     "dir": model_promises.FOLDER_NAMED_LINK_OUTCOMES}[entry.leads_to]
            return self.add(Outcome(set(whats), source=path))
        whats = model_promises.NAMED_LINK_OUTCOMES
        if entry.leads_to == "outside":
            data = model_text_outside()
            return self.add(self.converted(path, path, data, "cp1252", whats))
        return self.file(path, path, named=True, whats=whats)

    def file(self, path, given, named, whats=None):
        """A file reached: the same name again is passed over; another name of it may be."""
        identity = self.tree.identity(path)
        if path in self.names:
            return self.add(Outcome({"skip"}, source=path))
        whats = set(whats or {"convert"})
        if identity in self.seen:
            whats |= model_promises.SECOND_NAME_OUTCOMES
        self.seen.add(identity)
        self.names.add(path)
        self.add(self.judge(path, given, self.tree.entries[identity], whats))

    def judge(self, path, given, entry, whats):
        plan, data = self.plan, entry.data
        if "convert" not in whats:
            return Outcome(whats, source=path)
        byte_page = plan.source not in ("utf-8", "auto")
        if entry.content == "utf-16" and plan.source == "auto":
            return self.converted(path, given, data, "utf-16-le", whats)
        if model_text.is_binary(data) and plan.source == "auto":
            # Binary bytes may read as UTF-16 or UTF-32, which is then judged
            # by its characters: whatever the detector makes of it.
            return Outcome({"skip", "fail", "convert"}, source=path, result=self.result_path(path, given))
        if model_text.is_binary(data) and not plan.force:
            return Outcome({"skip"}, source=path)
        if entry.content == "utf-16" or (model_text.is_binary(data) and plan.source == "auto"):
            return Outcome({"skip", "fail", "convert"}, source=path, result=self.result_path(path, given))
        if byte_page and model_text.looks_converted(data) and not plan.force:
            return Outcome({"skip"}, source=path, guard=True)
        page = plan.source if plan.source != "auto" else "auto"
        if plan.mode == "in-place" and not plan.force and plan.line_ends != "keep":
            if model_text.convert(data, "cp866" if page == "auto" else page, "utf-8", None)[1]:
                dry = model_promises.DRY_RUN_DROPPED_TEXT_OUTCOMES if plan.dry_run else {"skip"}
                return Outcome(set(dry), source=path, guard=True)
        outcome = self.converted(path, given, data, page, whats)
        if page == "auto":
            outcome.what = outcome.what | {"skip"}
            outcome.guard = True
        return outcome

    def converted(self, path, given, data, page, whats):
        result = self.result_path(path, given)
        if result in self.results and "convert" in whats and self.plan.mode == "output":
            failure = Outcome({"fail"}, source=path, result=result)
            failure.collides_with = self.results[result]
            return failure
        self.results[result] = path
        return Outcome(set(whats), result=result, data=data, source=path, page=page)

    def result_path(self, path, given):
        folder, name = os.path.split(path)
        if self.plan.mode == "in-place":
            return path
        if self.plan.mode == "output":
            inside = os.path.relpath(path, given) if given != path else name
            return os.path.normpath(os.path.join(self.plan.out, inside))
        return os.path.join(folder, "ANSI_" + name)


def model_text_outside():
    import model_tree
    return model_tree.OUTSIDE_FILES["secret.txt"]


def expected_bytes(outcome, plan, announced=None):
    """The result's bytes for a converted OUTCOME, or None where the model cannot tell."""
    page = outcome.page if outcome.page != "auto" else announced
    if page not in model_text.PAGES or outcome.data is None:
        return None
    return model_text.convert(outcome.data, page, plan.target, plan.line_ends)[0]
