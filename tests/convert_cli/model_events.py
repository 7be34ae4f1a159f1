"""What happens to a run from outside: signals at a random instant, and
another user swapping the tree's files and folders for links as it goes.

Run as a program, this is the swapper itself:
    model_events.py swap ROOT OUTSIDE SEED
it runs (as the user setpriv makes it) until it is ended.
"""

import os
import random
import signal
import subprocess
import sys
import time

TIMEOUT = 120  # a last guard only: a run that hangs is a fault of its own
SIGNALS = {"INT": signal.SIGINT, "TERM": signal.SIGTERM, "HUP": signal.SIGHUP, "KILL": signal.SIGKILL}
SWAPPER_USER = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"]


class Run:
    def __init__(self, status, stdout, stderr):
        self.status, self.stdout, self.stderr = status, stdout, stderr


def run(program, args, cwd, signal_name=None, delay=0.0):
    """PROGRAM (a list: emulator and program) with ARGS in CWD, signalled after DELAY seconds."""
    env = dict(os.environ, LC_ALL="C")
    child = subprocess.Popen(program + args, cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if signal_name:
        time.sleep(delay)
        if child.poll() is None:
            child.send_signal(SIGNALS[signal_name])
    try:
        out, err = child.communicate(timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        child.kill()
        out, err = child.communicate()
        err += b"\n(model: the run did not end within the timeout)\n"
        return Run("hung", out, err.decode("utf-8", "replace"))
    return Run(child.returncode, out, err.decode("utf-8", "replace"))


def open_to_swapper(scratch, work):
    """The swapper may rename and plant links anywhere in WORK, nowhere else."""
    os.chmod(scratch, 0o755)
    os.chmod(work, 0o777)
    for folder, dirs, _ in os.walk(work):
        for name in dirs:
            os.chmod(os.path.join(folder, name), 0o777)


def start_swapper(work, outside, seed):
    command = SWAPPER_USER + [sys.executable, os.path.abspath(__file__), "swap", work, outside, str(seed)]
    swapper = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    swapper.stdout.readline()  # it says when it has started swapping
    return swapper


def stop_swapper(swapper):
    swapper.kill()
    swapper.wait()


def swap_forever(work, outside, seed):
    rng = random.Random(seed)
    aims = [os.path.join(outside, "secret.txt"), os.path.join(outside, "folder")]
    print("swapping", flush=True)
    swapped = []
    while True:
        try:
            swap_once(rng, work, aims, swapped)
        except OSError:
            pass
        time.sleep(rng.random() * 0.002)


def swap_once(rng, work, aims, swapped):
    """Replace a file or folder by a link out of the tree, or put one back."""
    if swapped and rng.random() < 0.4:
        path, moved = swapped.pop(rng.randrange(len(swapped)))
        os.unlink(path)
        os.rename(moved, path)
        return
    # The program's own temporary names are left alone: a file renamed away
    # from under it is one it can no longer find to remove.
    entries = [os.path.join(f, n) for f, ds, fs in os.walk(work) for n in ds + fs
               if "swapped" not in n and not n.startswith(".~")]
    if not entries:
        return
    path = rng.choice(entries)
    moved = f"{path}.swapped{rng.randrange(10**6)}"
    os.rename(path, moved)
    os.symlink(rng.choice(aims), path)
    swapped.append((path, moved))


if __name__ == "__main__" and sys.argv[1:2] == ["swap"]:
    swap_forever(sys.argv[2], sys.argv[3], int(sys.argv[4]))
