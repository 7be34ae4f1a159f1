#!/usr/bin/env bash
# trelvane-convert.exe on names Windows reads its own way, as users type them
# at a command prompt: the real program under Wine, in a folder made on the
# Linux side, where files such as aux.txt or dot. are plain files.
# usage: names_win32_test.sh FOLDER CASE EMULATOR... PROGRAM
set -euo pipefail
folder=$1 case=$2
shift 2
run=("$@")

fail() { echo "FAIL: $*" >&2; exit 1; }
expect_bytes() {
  [ -f "$1" ] || fail "$1 is missing: $(cd "$(dirname "$1")" && ls -A)"
  [ "$(od -An -tx1 "$1")" = "$(printf "$2" | od -An -tx1)" ] || fail "$1 holds [$(od -An -c "$1")]"
}
# A run that hangs on a device would hold the test; this is only a last guard.
convert() { timeout 120 "${run[@]}" "$@"; }

rm -rf "$folder"
mkdir -p "$folder"
cd "$folder"
source_text='caf\202\n' converted='caf\351\r\n'
# Names Windows would read as a device, or whose final dot it would drop.
reserved=(aux.txt nul.txt con.txt dot.)
make_sources() { for name in "$@"; do printf "$source_text" > "$name"; done; }

case $case in
  reserved_named)
    make_sources "${reserved[@]}"
    for name in "${reserved[@]}"; do
      convert "$name" 2>err || fail "$name: $(cat err)"
      expect_bytes "ANSI_$name" "$converted"
    done
    convert --detect "${reserved[@]}" > detected 2>err || fail "--detect: $(cat err)"
    [ "$(cut -d: -f1 detected | tr '\n' ' ')" = "${reserved[*]} " ] || fail "$(cat detected)"
    convert --in-place "${reserved[@]}" 2>err || fail "in place: $(cat err)"
    for name in "${reserved[@]}"; do expect_bytes "$name" "$converted"; done
    ;;
  reserved_wildcards)
    # The program's own expansion of * gives the names as the folder lists
    # them, and each is the file of that name, as -r converts it.
    mkdir named walked
    (cd named && make_sources "${reserved[@]}" && convert '*' 2>../err) || fail "$(cat err)"
    (cd walked && make_sources "${reserved[@]}" && convert -r . 2>../err) || fail "$(cat err)"
    for name in "${reserved[@]}"; do
      expect_bytes "named/ANSI_$name" "$converted"
      expect_bytes "walked/ANSI_$name" "$converted"
    done
    ;;
  wildcard_names)
    # Each name a pattern matches, as the folder lists it, after the
    # pattern's folder as it was typed, in the order of the names; a file
    # the second pattern names again is reached once, and said so.
    mkdir sub
    (cd sub && make_sources b.txt a.txt dot. notes.doc)
    convert --dry-run 'sub/*' 'sub\*.txt' > out 2>err || fail "$(cat err)"
    printf '%s -> %s\n' sub/a.txt sub/ANSI_a.txt sub/b.txt sub/ANSI_b.txt sub/dot. sub/ANSI_dot. \
      sub/notes.doc sub/ANSI_notes.doc > expected
    diff expected out >&2 || fail "the patterns named other files"
    for name in 'sub\a.txt' 'sub\b.txt'; do
      grep -qF "trelvane-convert: $name: skipped: reached before in this run" err || fail "$(cat err)"
    done
    # A name a pattern matches is a file's, never an option, whatever it
    # starts with.
    mkdir dashed
    (cd dashed && make_sources -r.txt --in-place.txt && convert '*' 2>../err) || fail "$(cat err)"
    expect_bytes 'dashed/ANSI_-r.txt' "$converted"
    expect_bytes 'dashed/ANSI_--in-place.txt' "$converted"
    expect_bytes 'dashed/-r.txt' "$source_text"
    # One that matches nothing is the name of no file.
    if convert 'sub/*.none' 2>err; then fail "a pattern that matches nothing converted"; fi
    grep -q '^trelvane-convert: sub/\*\.none: ' err || fail "$(cat err)"
    ;;
  device_path)
    # A device named as one is no file to read: refused, not read or waited on.
    if convert '\\.\nul' 2>err; then fail "the NUL device was converted"; fi
    grep -q 'I/O error 105 (it is not a file)' err || fail "$(cat err)"
    [ "$(ls -A)" = err ] || fail "it left $(ls -A)"
    ;;
  slashes)
    # '/' and '\' alike, beside the source, in place and into an output folder.
    for separator in / '\'; do
      rm -rf t out
      mkdir -p t/a/sub
      make_sources t/a/sub/x.txt
      name="t${separator}a${separator}sub${separator}x.txt"
      convert "$name" 2>err || fail "$name: $(cat err)"
      expect_bytes t/a/sub/ANSI_x.txt "$converted"
      convert --output-dir "out${separator}new" "$name" 2>err || fail "$name: $(cat err)"
      expect_bytes out/new/x.txt "$converted"
      convert --in-place "$name" 2>err || fail "$name in place: $(cat err)"
      expect_bytes t/a/sub/x.txt "$converted"
      [ "$(find t out -type f | sort | tr '\n' ' ')" = \
        "out/new/x.txt t/a/sub/ANSI_x.txt t/a/sub/x.txt " ] || fail "made $(find t out -type f)"
    done
    ;;
  reserved_output_folders)
    # An output folder, and the folders made in it for a tree, named as
    # Windows would read a device or drop a final dot: made under that very
    # name, the results in it. A dry run makes none of them.
    mkdir -p t/com1
    make_sources x.txt t/com1/y.txt
    outputs=(nul aux.d sub/con dot.)
    for output in "${outputs[@]}"; do
      convert --dry-run --output-dir "$output" x.txt > /dev/null 2>err || fail "$output: $(cat err)"
      [ ! -e "$output" ] || fail "the dry run made $output"
      convert --output-dir "$output" x.txt 2>err || fail "$output: $(cat err)"
      expect_bytes "$output/x.txt" "$converted"
      convert -r --output-dir "$output" t 2>err || fail "$output -r: $(cat err)"
      expect_bytes "$output/com1/y.txt" "$converted"
    done
    ;;
  *)
    fail "unknown case $case"
    ;;
esac
echo "passed: $case"
