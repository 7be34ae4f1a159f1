#!/usr/bin/env bash
# Standard output that is lost, to a full disk or never given (">&-"), fails
# the run with exit 1 and says so, whatever printed to it; a run that prints
# nothing there is not failed by it. The real program, started by the shell.
# usage: lost_output_test.sh FOLDER CASE [EMULATOR...] PROGRAM
# CASE is full (/dev/full) or closed.
set -euo pipefail
folder=$1 case=$2
shift 2
run=("$@")

fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$folder"
mkdir -p "$folder"
cd "$folder"
printf 'one\n' > a.txt

# Runs the program with its standard output lost; its standard error in err.
lost() {
  local status=0
  case $case in
    full) "${run[@]}" "$@" > /dev/full 2> err < /dev/null || status=$? ;;
    closed) "${run[@]}" "$@" >&- 2> err < /dev/null || status=$? ;;
  esac
  return $status
}

case $case in
  full) meaning='I/O error 112 (the disk is full).' ;;
  closed) meaning='I/O error 6 (the file was not open).' ;;
  *) fail "unknown case $case" ;;
esac

commands=('--detect a.txt' '--dry-run a.txt' '--list-code-pages' '--help' '--version'
  '--code-pages')
for command in "${commands[@]}"; do
  status=0
  # shellcheck disable=SC2086 # each command is its words
  lost $command || status=$?
  [ "$status" = 1 ] || fail "$command exited $status"
  [ "$(cat err)" = "trelvane-convert: standard output: $meaning" ] ||
    fail "$command said [$(cat err)]"
done

# A conversion writes nothing to standard output, and loses nothing there.
lost a.txt || fail "a conversion exited $? and said [$(cat err)]"
[ "$(od -An -c ANSI_a.txt)" = "$(printf 'one\r\n' | od -An -c)" ] || fail "ANSI_a.txt is wrong"

# The result of - is lost on the way: the file it is about is -, once.
status=0
printf 'two\n' > b.txt
case $case in
  full) "${run[@]}" - < b.txt > /dev/full 2> err || status=$? ;;
  closed) "${run[@]}" - < b.txt >&- 2> err || status=$? ;;
esac
[ "$status" = 1 ] || fail "- exited $status"
[ "$(cat err)" = "Converting 1 file of 1
trelvane-convert: -: $meaning" ] || fail "- said [$(cat err)]"
