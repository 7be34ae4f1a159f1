"""Runs one case with one build in a fresh copy of the tree and records its outcome.

Both builds run each case in the very same folder, made afresh, so that even
an absolute path in a message reads the same. The program is started as
"trelvane-convert" whatever its path, with a fixed environment, no terminal
unless asked, and standard input closed to /dev/null unless the case gives it.
"""

import os
import pty
import pwd
import shutil
import signal
import subprocess
import threading
import tty
from dataclasses import dataclass

from fixture import make_tree
from snapshot import snapshot

TIMEOUT_SECONDS = 120
LIMIT_OPTIONS = {"RLIMIT_FSIZE": "fsize", "RLIMIT_NOFILE": "nofile"}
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

    # The limits a shell's ulimit sets, standard output closed (>&-) and
    # another user, by prlimit, bash and setpriv: Python's own hook for such,
    # run between fork and exec, may deadlock in a program with threads, as
    # this one has.
    def launched(self, case):
        if not case.limits and case.stdout != "closed" and not case.user:
            return self.executable(), self.command(case.args)
        limits = [f"--{LIMIT_OPTIONS[name]}={value}" for name, value in case.limits.items()]
        user = ([f"--reuid={case.user}", f"--regid={pwd.getpwnam(case.user).pw_gid}",
                 "--clear-groups"] if case.user else [])
        start = "exec " if self.wine_loader else "exec -a trelvane-convert "
        script = start + '"$0" "$@"' + (" >&-" if case.stdout == "closed" else "")
        launcher = (["prlimit"] + limits + ["--", "setpriv"] + user +
                    ["--", "bash", "-c", script, self.executable()])
        return "/usr/bin/prlimit", launcher + self.command(case.args)[1:]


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
    # No output at all where standard output was no pipe of ours.
    return Outcome(status, stdout or b"", stderr or b"", snapshot(root))


def _execute(program, case, root, env, terminal):
    if program.wine_loader:
        return _execute_into_files(program, case, root, env)
    return _execute_natively(program, case, root, env, terminal)


# The services Wine starts with a program's first run stay, holding what it
# was given as standard output and error: a pipe would never end, so under
# Wine the two go to files beside the run's folder.
def _execute_into_files(program, case, root, env):
    outputs = [os.path.join(os.path.dirname(root), name) for name in ("stdout", "stderr")]
    with open(outputs[0], "w+b") as stdout, open(outputs[1], "w+b") as stderr:
        process = _start(program, case, root, env, stdout, stderr)
        try:
            process.communicate(case.stdin, timeout=TIMEOUT_SECONDS)
            status = _status(process.returncode)
        except subprocess.TimeoutExpired:
            _end(process)
            status = "did not end"
        return status, *(_read_back(output) for output in (stdout, stderr))


def _read_back(output):
    output.seek(0)
    return output.read()


# Standard error a pipe, or a terminal of its own in raw mode so that its
# bytes come as the program wrote them; standard output a pipe. A case with
# a signal gets it once standard error has shown what the case waits for.
def _execute_natively(program, case, root, env, terminal):
    master, slave = pty.openpty() if terminal else (None, None)
    if terminal:
        tty.setraw(slave)
    try:
        process = _start(program, case, root, env, subprocess.PIPE, slave or subprocess.PIPE)
    finally:
        if terminal:
            os.close(slave)
    stdout = _Reader(process.stdout.fileno()) if process.stdout else None
    stderr = _Reader(master if terminal else process.stderr.fileno(), case.signal_after)
    _feed(process, case, stderr)
    try:
        status = _status(process.wait(timeout=TIMEOUT_SECONDS))
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()
        status = "did not end"
    outputs = stdout.all() if stdout else b"", stderr.all()
    for stream in (process.stdout, process.stderr):
        if stream:
            stream.close()
    if terminal:
        os.close(master)
    return (status, *outputs)


def _feed(process, case, stderr):
    if case.stdin:
        try:
            process.stdin.write(case.stdin)
            process.stdin.flush()
        except BrokenPipeError:  # the program was done without reading it all
            pass
    if case.signal:
        if stderr.shown.wait(TIMEOUT_SECONDS):
            process.send_signal(getattr(signal, case.signal))
    if process.stdin:
        try:
            process.stdin.close()
        except BrokenPipeError:
            pass


class _Reader:
    """Reads a pipe or a terminal to its end in a thread of its own."""

    def __init__(self, fd, awaited=None):
        self._fd, self._awaited, self._chunks = fd, awaited, []
        self.shown = threading.Event()
        self._thread = threading.Thread(target=self._read)
        self._thread.start()

    def _read(self):
        while True:
            try:
                chunk = os.read(self._fd, 65536)
            except OSError:  # EIO: every holder of a terminal's other side is gone
                chunk = b""
            if not chunk:
                self.shown.set()
                return
            self._chunks.append(chunk)
            if self._awaited and self._awaited in b"".join(self._chunks):
                self.shown.set()

    # Everything read, once the other side has closed.
    def all(self):
        self._thread.join()
        return b"".join(self._chunks)


def _start(program, case, root, env, stdout, stderr):
    full = open("/dev/full", "wb") if case.stdout == "full" else None
    executable, command = program.launched(case)
    try:
        return subprocess.Popen(
            command, executable=executable, cwd=root, env=env,
            stdin=subprocess.PIPE if case.stdin is not None else subprocess.DEVNULL,
            stdout=full or stdout, stderr=stderr, start_new_session=True)
    finally:
        if full:
            full.close()


# Whatever the program started in its own session is ended with it; output
# still held open past that by anything else is given up after a while.
def _end(process):
    os.killpg(process.pid, signal.SIGKILL)
    try:
        return process.communicate(timeout=10)
    except subprocess.TimeoutExpired:
        process.wait()
        return b"", b""


def _status(code):
    return f"signal {-code}" if code < 0 else f"exit {code}"
