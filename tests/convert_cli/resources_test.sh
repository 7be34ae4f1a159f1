#!/usr/bin/env bash
# trelvane-convert within what the system lets it hold: few descriptors, a
# small disk, a very deep tree with a small stack and little memory. A run
# never fails for want of what its own files under way hold. Linux only
# (prlimit, tmpfs).
# usage: resources_test.sh FOLDER CASE PROGRAM [MEMORY]
# MEMORY is "limited" where the program may run under a ceiling of address
# space, "unlimited" for a sanitizer's build.
set -euo pipefail
folder=$(realpath -m "$1") case=$2 program=$3 memory=${4:-limited} script=$(realpath "$0")

fail() { echo "FAIL: $*" >&2; exit 1; }
skip() { echo "skipped: $case ($*)"; exit 77; }

# The cases run on a small disk come back as CASE_here, in that disk.
if [ "${case%_here}" = "$case" ]; then
  rm -rf "$folder"
  mkdir -p "$folder"
fi
cd "$folder"

# Every source beside its result, the result its source with CR LF.
check_results() {
  local count=0 source
  for source in $(find "$1" -type f ! -name 'ANSI_*'); do
    cmp -s <(sed 's/$/\r/' "$source") "$(dirname "$source")/ANSI_$(basename "$source")" ||
      fail "$source has no right result"
    count=$((count + 1))
  done
  [ "$count" = "$2" ] || fail "$count sources, not $2"
}

# A 4 MB disk of its own, in a mount namespace of the test's, so that nothing
# stays mounted; the case runs there again as CASE_here.
on_small_disk() {
  local mount_here=(unshare --mount)
  [ "$(id -u)" = 0 ] || mount_here=(unshare --user --map-root-user --mount)
  "${mount_here[@]}" true 2>/dev/null || skip "no mount namespace to be had"
  mkdir disk
  "${mount_here[@]}" bash -c 'mount -t tmpfs -o size=4m none disk && "$@"' \
    small_disk "$script" "$folder/disk" "${case}_here" "$program"
}

# 20 files of 136 KB: 2.7 MB of sources on a 4 MB disk, with room for nine
# results at once.
lines_of() { awk -v line="line $1 of a file of some size, in the OEM page${2-}" \
  'BEGIN { for (n = 0; n < 2900; n++) print line }'; }
make_sources() { for i in $(seq -w 20); do lines_of "$i" > "f$i.txt"; done; }

case $case in
  soft_limit_raised)
    # Started with a soft limit of 64 open files under a hard one of 4096,
    # the run may open 4096: seen while it waits for its standard input.
    mkfifo input
    prlimit --nofile=64:4096 "$program" - <input >/dev/null &
    pid=$!
    exec 3>input
    for _ in $(seq 300); do
      seen=$(grep '^Max open files' "/proc/$pid/limits")
      [[ $seen =~ files\ +4096\ +4096 ]] && break
      sleep 0.1
    done
    exec 3>&-
    wait "$pid" || fail "the run failed"
    [[ $seen =~ files\ +4096\ +4096 ]] || fail "the limit stayed: $seen"
    ;;
  descriptors_named)
    # 64 descriptors, 64 threads, 200 files named one by one: each file under
    # way holds its source, its folder and its result.
    mkdir files
    for i in $(seq 200); do printf 'line %s\n' "$i" > "files/$i.txt"; done
    prlimit --nofile=64:64 "$program" -j 64 files/*.txt 2>err || fail "the run failed: $(tail -1 err)"
    check_results files 200
    ;;
  descriptors_tree)
    # The same in a tree of folders five deep, each with files of its own.
    path=tree
    for depth in $(seq 5); do
      mkdir -p "$path/side"
      for i in $(seq 110); do printf 'line %s\n' "$i" > "$path/$i.txt"; done
      for i in $(seq 10); do printf 'side %s\n' "$i" > "$path/side/$i.txt"; done
      path=$path/d$depth
    done
    prlimit --nofile=64:64 "$program" -r -j 64 tree 2>err || fail "the run failed: $(tail -1 err)"
    check_results tree 600
    ;;
  descriptors_output)
    # Into an output folder, from a tree 40 folders deep with a file and a
    # side folder at each level, met on the way back up: the output folder's
    # copies are let go and opened again as the walk's are.
    path=tree
    for depth in $(seq 40); do
      mkdir -p "$path/side"
      printf 'level %s\n' "$depth" > "$path/f.txt"
      printf 'side %s\n' "$depth" > "$path/side/s.txt"
      path=$path/d
    done
    prlimit --nofile=64:64 "$program" -r -j 64 --output-dir out tree 2>err ||
      fail "the run failed: $(tail -c 300 err)"
    count=0
    while read -r source; do
      cmp -s <(sed 's/$/\r/' "tree/$source") "out/$source" || fail "out/$source is not its result"
      count=$((count + 1))
    done < <(cd tree && find . -type f)
    [ "$count" = 80 ] && [ "$(find out -type f | wc -l)" = 80 ] || fail "not 80 results"
    ;;
  disk_in_place | disk_full)
    on_small_disk || fail "the run on the small disk failed"
    ;;
  disk_in_place_here)
    # More results than the disk holds at once, each replacing its source:
    # the run waits for room it holds itself, and converts every file.
    make_sources
    "$program" --in-place -j 15 f*.txt 2>err || fail "the run failed: $(tail -1 err)"
    for i in $(seq -w 20); do
      cmp -s "f$i.txt" <(lines_of "$i" $'\r') || fail "f$i.txt is not converted"
    done
    [ "$(ls -A | wc -l)" = 21 ] || fail "the disk holds $(ls -A)"
    ;;
  disk_full_here)
    # A disk too small for every result beside its source: the files that
    # fit are converted, as with -j 1, and the rest fail, none half written.
    make_sources
    declare -A left told
    for jobs in 1 15; do
      if "$program" --keep-going -j "$jobs" f*.txt 2>../err; then fail "-j $jobs ended well"; fi
      left[$jobs]=$(ls -A)
      told[$jobs]=$(tail -1 ../err)
      rm -f ANSI_*
    done
    [ "${left[15]}" = "${left[1]}" ] || fail "-j 15 left [${left[15]}], -j 1 [${left[1]}]"
    [ "${told[15]}" = "${told[1]}" ] || fail "-j 15 ended [${told[15]}], -j 1 [${told[1]}]"
    grep -q 'disk is full' ../err || fail "no failure said the disk is full"
    ;;
  deep_tree)
    # 19,000 folders deep, its one file at the bottom: the walk takes no stack
    # a folder, memory only as deep as the tree (the folders made in an output
    # folder too), and with 64 descriptors lets go of the folders above and
    # opens them again on the way back.
    path=tree
    chunk=$(printf 'd/%.0s' $(seq 1000))
    (mkdir tree && cd tree && for _ in $(seq 19); do mkdir -p "$chunk" && cd "$chunk"; done &&
      printf 'deep\n' > bottom.txt)
    for _ in $(seq 19); do path=$path/${chunk%/}; done
    # A sanitizer's shadow memory cannot live under a ceiling of address space.
    ceiling=(--as=$((256 * 1024 * 1024)))
    [ "$memory" = limited ] || ceiling=()
    (ulimit -s 1024 && prlimit "${ceiling[@]}" "$program" -r -j 4 --dry-run tree >said 2>err) ||
      fail "the dry run failed ($?): $(head -c 300 err)"
    [ "$(cat said)" = "$path/bottom.txt -> $path/ANSI_bottom.txt" ] ||
      fail "the dry run said $(head -c 300 said)"
    (ulimit -s 1024 && prlimit "${ceiling[@]}" --nofile=64:64 "$program" -r -j 4 tree 2>err) ||
      fail "the run failed ($?): $(head -c 300 err)"
    (cd tree && for _ in $(seq 19); do cd "$chunk"; done &&
      cmp -s ANSI_bottom.txt <(printf 'deep\r\n')) || fail "no result at the bottom"
    (ulimit -s 1024 &&
      prlimit "${ceiling[@]}" --nofile=64:64 "$program" -r -j 4 --output-dir out tree 2>err) ||
      fail "the run into an output folder failed ($?): $(head -c 300 err)"
    (cd out && for _ in $(seq 19); do cd "$chunk"; done && cmp -s bottom.txt <(printf 'deep\r\n')) ||
      fail "no result at the output folder's bottom"
    ;;
  *)
    fail "unknown case $case"
    ;;
esac
echo "passed: $case"
