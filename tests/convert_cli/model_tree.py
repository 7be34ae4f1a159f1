"""Random trees of files for the model, made real in a temporary folder.

A case's scratch folder holds `outside/`, files a link may lead to and that
no run may change, and `work/`, where the program runs and the trees lie.
Paths in a tree are relative to `work/`, as the program is given them.
"""

import os
import model_text

OUTSIDE_FILES = {"secret.txt": b"secret\n", "folder/inner.txt": b"inner text\n"}


class Entry:
    def __init__(self, kind, **fields):
        self.kind = kind  # "dir", "file", "link" or "fifo"
        self.data = fields.get("data", b"")
        self.page = fields.get("page")
        self.content = fields.get("content", "")  # model_text's kind of file
        self.target = fields.get("target")  # a link's text
        self.leads_to = fields.get("leads_to")  # "file", "dir", "outside", "dangling"
        self.same_as = fields.get("same_as")  # the first name of a hard link


class Tree:
    def __init__(self):
        self.entries = {}

    def add(self, path, entry):
        parent = os.path.dirname(path)
        if parent and parent not in self.entries:
            self.add(parent, Entry("dir"))
        self.entries[path] = entry
        return path

    def files(self):
        return [p for p, e in self.entries.items() if e.kind == "file"]

    def dirs(self):
        return [p for p, e in self.entries.items() if e.kind == "dir"]

    def identity(self, path):
        """The first name of the file PATH names, links followed as far as the model goes."""
        entry = self.entries[path]
        if entry.kind == "link" and entry.leads_to == "file":
            return self.identity(self.link_path(path))
        return entry.same_as or path

    def link_path(self, path):
        return os.path.normpath(os.path.join(os.path.dirname(path), self.entries[path].target))

    def under(self, folder):
        prefix = folder.rstrip("/") + "/"
        return sorted(p for p in self.entries if p.startswith(prefix))


def add_file(tree, rng, path, content=None):
    content = content or rng.choice(model_text.KINDS)
    data, page = model_text.make(content, rng)
    return tree.add(path, Entry("file", data=data, page=page, content=content))


def random_tree(rng, root="t", files=(3, 9), big=0.0):
    """A tree under ROOT: folders two deep, files of every kind, links, FIFOs;
    a share BIG of the files big ones."""
    tree = Tree()
    tree.add(root, Entry("dir"))
    folders = [root] + [tree.add(f"{root}/{name}", Entry("dir")) for name in ("a", "b")[: rng.randint(0, 2)]]
    if rng.random() < 0.4:
        folders.append(tree.add(f"{folders[-1]}/deep", Entry("dir")))
    for n in range(rng.randint(*files)):
        add_file(tree, rng, f"{rng.choice(folders)}/f{n}.txt", "big" if rng.random() < big else None)
    return tree


def add_links(tree, rng, root="t"):
    """Symbolic links to a file, a folder, outside the tree and nowhere; a hard link; a FIFO."""
    files = [p for p in tree.files() if p.startswith(root + "/")]
    folders = [p for p in tree.dirs() if p.startswith(root)]
    choices = ["file", "dir", "outside", "dangling", "hard", "fifo"]
    for n, what in enumerate(rng.sample(choices, rng.randint(1, len(choices)))):
        where = rng.choice(folders)
        add_link(tree, f"{where}/l{n}", what, rng.choice(files) if files else None, rng.choice(folders))


def add_link(tree, path, what, file, folder):
    here = os.path.dirname(path)
    if what == "fifo":
        return tree.add(path, Entry("fifo"))
    if what == "hard" and file:
        first = tree.entries[file]
        return tree.add(path, Entry("file", data=first.data, page=first.page,
                                    content=first.content, same_as=first.same_as or file))
    aims = {"file": file, "dir": folder, "outside": "../outside/secret.txt", "dangling": f"{here}/nowhere"}
    leads = what if aims.get(what) else "dir"
    aim = aims.get(what) or folder
    return tree.add(path, Entry("link", target=os.path.relpath(aim, here), leads_to=leads))


def make_real(tree, scratch):
    """Make SCRATCH/outside and the tree under SCRATCH/work; return the work folder."""
    for name, data in OUTSIDE_FILES.items():
        os.makedirs(os.path.dirname(os.path.join(scratch, "outside", name)), exist_ok=True)
        with open(os.path.join(scratch, "outside", name), "wb") as out:
            out.write(data)
    work = os.path.join(scratch, "work")
    os.makedirs(work, exist_ok=True)
    for path in sorted(tree.entries, key=lambda p: (tree.entries[p].same_as is not None, p)):
        make_entry(work, path, tree.entries[path])
    return work


def make_entry(work, path, entry):
    full = os.path.join(work, path)
    if entry.kind == "dir":
        os.makedirs(full, exist_ok=True)
    elif entry.kind == "fifo":
        os.mkfifo(full)
    elif entry.kind == "link":
        os.symlink(entry.target, full)
    elif entry.same_as:
        os.link(os.path.join(work, entry.same_as), full)
    else:
        with open(full, "wb") as out:
            out.write(entry.data)
