#!/usr/bin/env bash
# trelvane-convert run by root over a tree in which another user owns a
# folder, as in a shared folder under /srv or /home: whatever that user does
# meanwhile, nothing outside the tree changes, nothing of root's reaches the
# user, and no unfinished file stays. Linux only (setpriv, links, ACLs).
# usage: hostile_tree_test.sh FOLDER CASE PROGRAM
set -euo pipefail
folder=$1 case=$2 program=$3

fail() { echo "FAIL: $*" >&2; exit 1; }
as_user() { setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; }
[ "$(id -u)" = 0 ] || { echo "passed: $case (skipped: needs root to act as another user)"; exit 0; }

rm -rf "$folder"
mkdir -p "$folder"
folder=$(cd "$folder" && pwd)
cd "$folder"

# A root-only folder outside the tree, which the user may name but not read.
secret=$folder/root-only
mkdir -m 0700 "$secret"
printf 'root:SECRET-ROOT-LINE:0:0\n' > "$secret/passwd"
printf 'root:SECRET-SHADOW-LINE\n' > "$secret/shadow"
chmod 0600 "$secret"/*
secret_state() { (cd "$secret" && ls -lA --time-style=+%s.%N && stat -c %Y . && cat ./*) | md5sum; }
before=$(secret_state)

# The tree: root's own files, and a folder of the user's with a subfolder
# and files in it.
make_tree() {
  rm -rf tree out
  mkdir -p tree/user/sub
  for i in $(seq 40); do printf 'caf\x82 %s\n' "$i" > "tree/root-$i.txt"; done
  # Named as the root-only files are, so that a run led there would find them.
  for name in passwd shadow $(seq 40); do printf 'user \x82 %s\n' "$name" > "tree/user/sub/$name"; done
  chown -R 65534:65534 tree/user
}

# After any run: the root-only folder as it was, no root-only text anywhere
# in the tree or the output folder, and no unfinished file anywhere.
check_nothing_escaped() {
  [ "$(secret_state)" = "$before" ] || fail "the root-only folder changed"
  if grep -rl 'SECRET-' tree out 2>/dev/null | grep -q .; then
    fail "root-only text left its folder: $(grep -rl 'SECRET-' tree out)"
  fi
  if find tree out -name '.~*' 2>/dev/null | grep -q .; then
    fail "an unfinished file stayed: $(find tree out -name '.~*')"
  fi
}

# The user swaps their subfolder for a link to the root-only folder and back,
# again and again, while root converts; a bounded number of rounds.
swap_loop() {
  as_user bash -c '
    cd tree/user
    for _ in $(seq 120); do
      mv sub sub.real 2>/dev/null && ln -s "$1" sub 2>/dev/null
      rm -f sub 2>/dev/null; mv sub.real sub 2>/dev/null
    done' swapper "$secret" &
  swapper=$!
}

case $case in
  swap_in_place)
    make_tree
    swap_loop
    while kill -0 "$swapper" 2>/dev/null; do
      "$program" -r --in-place --keep-going -f cp850 -t utf-8 tree >/dev/null 2>&1 || true
      check_nothing_escaped
    done
    wait "$swapper" || true
    ;;
  swap_output_dir)
    make_tree
    swap_loop
    while kill -0 "$swapper" 2>/dev/null; do
      "$program" -r --output-dir out --keep-going tree >/dev/null 2>&1 || true
      check_nothing_escaped
      rm -rf out
    done
    wait "$swapper" || true
    ;;
  planted_output_link)
    # The output folder is shared too: a link the user planted inside it is
    # met, not followed, and the file whose result would go there fails.
    make_tree
    mkdir -p out/user
    chown 65534:65534 out/user
    as_user ln -s "$secret" out/user/sub
    status=0
    err=$("$program" -r --output-dir out --keep-going tree 2>&1 >/dev/null) || status=$?
    [ "$status" = 1 ] || fail "exit $status, not 1"
    grep -q 'out/user/sub: I/O error 681 (a symbolic link stands there)' <<<"$err" ||
      fail "no clear message: $err"
    [ -f out/root-1.txt ] || fail "the other results were not written"
    check_nothing_escaped
    ;;
  unreadable_folder)
    # A folder the user running the conversion cannot read is a failure.
    make_tree
    mkdir -m 0700 tree/private
    chown -R 65534:65534 tree
    chown root:root tree/private
    status=0
    err=$(as_user "$program" -r --keep-going tree 2>&1) || status=$?
    [ "$status" = 1 ] || fail "exit $status, not 1"
    grep -q 'tree/private: File access denied.' <<<"$err" || fail "no message: $err"
    [ -f tree/ANSI_root-1.txt ] || fail "the rest was not converted"
    ;;
  access_list_and_attributes)
    # In place, a file keeps who else may write it and what is noted on it.
    mkdir tree
    printf 'caf\x82\n' > tree/a.txt
    chmod 0640 tree/a.txt
    setfacl -m u:65534:rw tree/a.txt
    setfattr -n user.origin -v 'scanned 1994' tree/a.txt
    acl_before=$(getfacl -cp tree/a.txt) mode_before=$(stat -c %a tree/a.txt)
    "$program" --in-place tree/a.txt 2>/dev/null || fail "the run failed"
    [ "$(getfacl -cp tree/a.txt)" = "$acl_before" ] || fail "the access list changed: $(getfacl -cp tree/a.txt)"
    [ "$(stat -c %a tree/a.txt)" = "$mode_before" ] || fail "the mode changed"
    [ "$(getfattr --only-values -n user.origin tree/a.txt)" = 'scanned 1994' ] || fail "the attribute went"
    [ "$(od -An -c tree/a.txt | tr -s ' ')" = " c a f 351 \r \n" ] || fail "not converted"
    ;;
  killed)
    # Killed outright while it writes, a run leaves nothing behind: its
    # result has no name until it is complete.
    mkdir tree
    mkfifo tree/src.txt
    exec 3<>tree/src.txt
    printf 'first line\n' >&3
    "$program" --force tree/src.txt 2>/dev/null &
    pid=$!
    for _ in $(seq 100); do
      ls -l "/proc/$pid/fd" 2>/dev/null | grep -q '(deleted)' && break
      sleep 0.1
    done
    ls -l "/proc/$pid/fd" | grep -q '(deleted)' || fail "no unfinished result appeared"
    kill -KILL "$pid"
    wait "$pid" || true
    exec 3>&-
    [ "$(ls -A tree)" = "src.txt" ] || fail "left behind: $(ls -A tree)"
    ;;
  *)
    fail "unknown case $case"
    ;;
esac
echo "passed: $case"
