"""Runs one case with one build in a fresh copy of the tree and records its outcome.

Both builds run each case in the very same folder, made afresh, so that even
an absolute path in a message reads the same. The program is started as
"trelvane-convert" whatever its path, with a fixed environment, no terminal
unless asked, and standard input closed to /dev/null unless the case gives it.
"""

import os
import pty
import shutil
import signal
import subprocess
import threading
import tty
from dataclasses import dataclass

from fixture import make_tree
from snapshot import snapshot

TIMEOUT_SECONDS = 120
WINE_ENVIRONMENT = {"WINEDEBUG": "-all", "WINEDLLOVERRIDES": "mscoree=;mshtml="}


@dataclass
class Outcome:
    status: str
    stdout: bytes
    stderr: bytes
    files: list


@dataclass
class Program:
    path: str
    wine_loader: str = None
    wine_prefix: str = None

    def command(self, args):
        if self.wine_loader:
            return [self.wine_loader, self.path] + args
        return ["trelvane-convert"] + args

    def executable(self):
        return self.wine_loader or self.path


def environment(program, case, home):
    env = {"PATH": "/usr/bin:/bin", "HOME": home, "TZ": "UTC", "LC_ALL": "C"}
    if program.wine_loader:
        env.update(WINE_ENVIRONMENT, WINEPREFIX=program.wine_prefix)
    for name, value in case.env.items():
        if value is None:
            env.pop(name, None)
        else:
            env[name] = value
    return env


def run_case(program, case, scratch, terminal):
    """The outcome of case run by program in scratch/run, made afresh."""
    root = os.path.join(scratch, "run")
    home = os.path.join(scratch, "home")
    shutil.rmtree(root, ignore_errors=True)
    os.makedirs(home, exist_ok=True)
    make_tree(root, linux=program.wine_loader is None)
    status, stdout, stderr = _execute(program, case, root, environment(program, case, home),
                                      terminal)
    return Outcome(status, stdout, stderr, snapshot(root))


def _execute(program, case, root, env, terminal):
    if terminal:
        return _execute_on_terminal(program, case, root, env)
    process = _start(program, case, root, env, subprocess.PIPE)
    try:
        stdout, stderr = process.communicate(case.stdin, timeout=TIMEOUT_SECONDS)
    except subprocess.TimeoutExpired:
        stdout, stderr = _end(process)
        return "did not end", stdout, stderr
    return _status(process.returncode), stdout, stderr


# Standard error on a terminal of its own, in raw mode so that its bytes come
# as the program wrote them; standard output stays a pipe.
def _execute_on_terminal(program, case, root, env):
    master, slave = pty.openpty()
    tty.setraw(slave)
    try:
        process = _start(program, case, root, env, slave)
    finally:
        os.close(slave)
    chunks = []
    reader = threading.Thread(target=_read_terminal, args=(master, chunks))
    reader.start()
    try:
        stdout, _ = process.communicate(case.stdin, timeout=TIMEOUT_SECONDS)
        status = _status(process.returncode)
    except subprocess.TimeoutExpired:
        stdout, _ = _end(process)
        status = "did not end"
    reader.join()
    os.close(master)
    return status, stdout, b"".join(chunks)


def _read_terminal(master, chunks):
    while True:
        try:
            chunk = os.read(master, 65536)
        except OSError:  # EIO: every holder of the terminal's other side is gone
            return
        if not chunk:
            return
        chunks.append(chunk)


def _start(program, case, root, env, stderr):
    return subprocess.Popen(
        program.command(case.args), executable=program.executable(), cwd=root, env=env,
        stdin=subprocess.PIPE if case.stdin is not None else subprocess.DEVNULL,
        stdout=subprocess.PIPE, stderr=stderr, start_new_session=True)


def _end(process):
    os.killpg(process.pid, signal.SIGKILL)
    return process.communicate()


def _status(code):
    return f"signal {-code}" if code < 0 else f"exit {code}"
