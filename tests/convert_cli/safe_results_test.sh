#!/usr/bin/env bash
# trelvane-convert's results in a folder others may write to, and stopped
# part way, tried on the real program as users meet it.
# usage: safe_results_test.sh FOLDER CASE JOBS [EMULATOR...] PROGRAM
# JOBS is the number of files converted at once (-j). The program runs as
# EMULATOR... PROGRAM (Wine for the Windows build), in
# FOLDER, with relative names, as a Windows program under Wine takes no
# Linux path apart. Under Wine, PROGRAM is run_and_wait and the program it
# runs, and RUN_MARK, in the environment, tells the program's own Linux
# process.
set -euo pipefail
folder=$1 case=$2 jobs=$3
shift 3
run=("$@" -j "$jobs")

fail() { echo "FAIL: $*" >&2; exit 1; }
expect_bytes() { [ "$(od -An -c "$1")" = "$(printf "$2" | od -An -c)" ] || fail "$1 holds [$(cat "$1")]"; }
expect_entries() { [ "$(ls -A | tr '\n' ' ')" = "$1" ] || fail "folder holds [$(ls -A | tr '\n' ' ')], not [$1]"; }

# The Linux process that is the program itself: the one started, or under
# Wine the one that carries RUN_MARK, runs the program and is not
# run_and_wait. Matched in the shell: a grep given the program's name would
# match itself.
program_pid() {
  [ -n "${RUN_MARK:-}" ] || { echo "$1"; return; }
  local process environ command
  for _ in $(seq 900); do
    for process in /proc/[0-9]*; do
      environ=$'\n'$(tr '\0' '\n' < "$process/environ" 2>/dev/null)$'\n'
      [[ $environ == *$'\n'"RUN_MARK=$RUN_MARK"$'\n'* ]] || continue
      command=$(tr '\0' ' ' < "$process/cmdline" 2>/dev/null)
      [[ $command == *trelvane-convert* && $command != *run_and_wait* ]] || continue
      echo "${process#/proc/}"
      return
    done
    kill -0 "$1" 2>/dev/null || fail "the program ended before it could be found"
    sleep 0.1
  done
  fail "the program's process never appeared"
}

# The Wine server of the program's prefix: the one working in the folder
# Wine names after the prefix's device and inode.
wine_server() {
  local prefix server
  prefix=$(tr '\0' '\n' < "/proc/$pid/environ" | sed -n 's/^WINEPREFIX=//p')
  server=$(printf 'server-%x-%x' $(stat -c '%d %i' "$prefix"))
  for process in $(pgrep -x 'wineserver(64)?'); do
    [[ $(readlink "/proc/$process/cwd") == */"$server" ]] && { echo "$process"; return; }
  done
  fail "no Wine server for $prefix"
}
hold_wine_server() {
  server=$(wine_server)
  kill -STOP "$server"
}
# Whatever ends the test lets the Wine server go and ends the program: it
# holds the FIFO open for writing itself, so a program left behind by a
# failed test would never end, and ctest would wait for it past any timeout.
end_what_is_left() {
  [ -z "${server:-}" ] || kill -CONT "$server" 2>/dev/null || true
  for process in ${pid:-} ${runner:-}; do kill -KILL "$process" 2>/dev/null || true; done
}
trap end_what_is_left EXIT
# Neither gone nor a zombie.
running() { kill -0 "$1" 2>/dev/null && ! grep -q ') Z ' "/proc/$1/stat" 2>/dev/null; }
# Once the program's Linux process has ended, the run must still be waiting
# for Windows to end the program.
release_wine_server_once_ended() {
  while running "$pid"; do sleep 0.05; done
  running "$runner" || fail "the run was over before Windows had ended the program"
  kill -CONT "$server"
}

# The same tests of other build trees may run on the machine at once: the
# mark is made this run's own.
[ -z "${RUN_MARK:-}" ] || export RUN_MARK="$RUN_MARK:$$:$folder"

rm -rf "$folder"
mkdir -p "$folder"
cd "$folder"

case $case in
  planted_links)
    # Another user plants, in a folder all may write to, a link to a file of
    # the user's and a second name of a file of their own, under the names
    # the results take. The run replaces both; what they led to stays.
    chmod 0777 .
    printf 'one\n' > a.txt
    printf 'two\n' > b.txt
    printf 'setting=1\n' > settings.conf
    setpriv --reuid=65534 --regid=65534 --clear-groups sh -c \
      'ln -s settings.conf ANSI_a.txt && printf "their own\n" > theirs.txt && ln theirs.txt ANSI_b.txt'
    "${run[@]}" a.txt b.txt 2>/dev/null || fail "the run failed"
    [ ! -L ANSI_a.txt ] || fail "ANSI_a.txt is still a link"
    [ "$(stat -c %h ANSI_b.txt)" = 1 ] || fail "ANSI_b.txt still has other names"
    expect_bytes ANSI_a.txt 'one\r\n'
    expect_bytes ANSI_b.txt 'two\r\n'
    expect_bytes settings.conf 'setting=1\n'
    expect_bytes theirs.txt 'their own\n'
    ;;
  interrupted_*)
    # Stopped while it reads a source that is still being written: the
    # unfinished result goes, and the earlier one stays. The file before it
    # is in place; the one after it, which several threads convert
    # meanwhile, never is.
    # _held_server (Wine): the Wine server is held back as the program is
    # killed, as a loaded machine may hold it; the run is over only once
    # the server has let go of the program's files.
    signal=${case#interrupted_}
    signal=${signal%_held_server}
    mkfifo src.txt
    printf 'one\n' > a.txt
    printf 'after\n' > z.txt
    printf 'earlier\r\n' > ANSI_src.txt
    exec 3<>src.txt
    printf 'first line\n' >&3
    # A shell without job control starts background commands deaf to SIGINT.
    # --force: a FIFO is looked at for Unicode only once it ends.
    env --default-signal=INT "${run[@]}" --force a.txt src.txt z.txt 2>/dev/null &
    runner=$!
    pid=$(program_pid "$runner")
    # The unfinished result has a temporary name, or on Linux none at all
    # (O_TMPFILE), showing only among the program's open files.
    unfinished() { ls -A | grep -q '^\.~' || ls -l "/proc/$pid/fd" 2>/dev/null | grep -q '(deleted)'; }
    # Waited for as long as the program runs: a Wine program on a loaded
    # machine may take many seconds to start. The bound is a last guard.
    for _ in $(seq 900); do
      unfinished && [ -e ANSI_a.txt ] && break
      kill -0 "$pid" 2>/dev/null || fail "the program ended before its result appeared"
      sleep 0.1
    done
    unfinished || fail "no unfinished result appeared"
    # Time for another thread to convert z.txt, were it to.
    sleep 0.5
    [ "$case" = "${case%_held_server}" ] || hold_wine_server
    kill -s "$signal" "$pid"
    [ "$case" = "${case%_held_server}" ] || release_wine_server_once_ended
    status=0
    wait "$runner" || status=$?
    exec 3>&-
    # Wine gives a program a signal ended the exit code 0; the FIFO, still
    # open for writing, keeps the run from ending well there too.
    [ "$status" -ne 0 ] || [ -n "${RUN_MARK:-}" ] || fail "the run ended well"
    expect_entries "ANSI_a.txt ANSI_src.txt a.txt src.txt z.txt "
    expect_bytes ANSI_a.txt 'one\r\n'
    expect_bytes ANSI_src.txt 'earlier\r\n'
    ;;
  *)
    fail "unknown case $case"
    ;;
esac
echo "passed: $case"
