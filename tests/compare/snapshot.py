"""What a run leaves in its folder, as lines that two runs can be diffed by.

Each entry's path, kind, permission bits, number of names, owner; a file's date
(the fixed date the tree was made with, or "new") and contents: small files
as their bytes, larger ones by size and digest. A folder's date is left out:
a run of several files at once makes and removes unfinished results in
folders it then stops short of, as the moment of a failure has it. Nothing is
followed through a link.
"""

import hashlib
import os
import stat

from fixture import FIXED_TIME

SHOWN_WHOLE = 512


def snapshot(root):
    lines = []
    for folder, subfolders, names in os.walk(root):
        subfolders.sort()
        for name in sorted(subfolders + names):
            path = os.path.join(folder, name)
            lines.append(_describe(os.path.relpath(path, root), os.lstat(path), path))
    return lines


def _describe(relative, status, path):
    kind = _kind(status.st_mode)
    date = "fixed-date" if int(status.st_mtime) == FIXED_TIME else "new"
    head = (f"{relative!r} {kind} {stat.S_IMODE(status.st_mode):04o} links={status.st_nlink} "
            f"owner={status.st_uid}:{status.st_gid}")
    if kind == "dir":
        return head
    if kind == "symlink":
        return f"{head} -> {os.readlink(path)!r}"
    if kind != "file":
        return head
    return f"{head} {date} {_contents(path)}"


def _kind(mode):
    for test, name in [(stat.S_ISDIR, "dir"), (stat.S_ISLNK, "symlink"), (stat.S_ISREG, "file"),
                       (stat.S_ISFIFO, "fifo")]:
        if test(mode):
            return name
    return "other"


def _contents(path):
    with open(path, "rb") as source:
        data = source.read()
    if len(data) <= SHOWN_WHOLE:
        return repr(data)
    return f"{len(data)} bytes sha256={hashlib.sha256(data).hexdigest()[:16]}"
