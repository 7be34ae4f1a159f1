#!/usr/bin/env bash
# trelvane-convert on files named in any script and on paths of any length,
# as users name them: the real program, given the names on its command line.
# usage: names_test.sh FOLDER CASE PROGRAM [EMULATOR...]
# On Windows (under Wine, with a UTF-8 locale) the names reach the program in
# UTF-16, whatever the ANSI code page holds; on Linux they are bytes.
set -euo pipefail
folder=$1 case=$2
shift 2
run=("$@")

fail() { echo "FAIL: $*" >&2; exit 1; }
expect_bytes() {
  [ -f "$1" ] || fail "$1 is missing: $(ls -A "$(dirname "$1")")"
  [ "$(od -An -tx1 "$1")" = "$(printf "$2" | od -An -tx1)" ] || fail "$1 holds [$(od -An -c "$1")]"
}

rm -rf "$folder"
mkdir -p "$folder"
cd "$folder"
names=('Δοκιμή.txt' '文件.txt' 'note 😀.txt')
source_text='caf\202\n' converted='caf\351\r\n'

case $case in
  one_by_one)
    for name in "${names[@]}"; do printf "$source_text" > "$name"; done
    for name in "${names[@]}"; do "${run[@]}" "$name" 2>/dev/null || fail "$name failed"; done
    for name in "${names[@]}"; do expect_bytes "ANSI_$name" "$converted"; done
    ;;
  tree)
    mkdir -p tree/中文 out
    for name in "${names[@]}"; do printf "$source_text" > "tree/中文/$name"; done
    "${run[@]}" -r --output-dir out tree 2>/dev/null || fail "--output-dir failed"
    "${run[@]}" -r --in-place tree 2>/dev/null || fail "--in-place failed"
    for name in "${names[@]}"; do
      expect_bytes "out/中文/$name" "$converted"
      expect_bytes "tree/中文/$name" "$converted"
    done
    ;;
  look_alikes)
    # Windows' ANSI calls would take α.txt for a.txt by best fit; each is
    # converted once, and by its own name.
    mkdir tree
    printf 'a\202\n' > tree/a.txt
    printf 'alpha\202\n' > tree/α.txt
    "${run[@]}" -r --in-place tree 2>/dev/null || fail "the run failed"
    expect_bytes tree/a.txt 'a\351\r\n'
    expect_bytes tree/α.txt 'alpha\351\r\n'
    ;;
  deep)
    # A tree deeper than 300 characters, as archives of old documents are.
    deep=tree
    for i in 1 2 3 4 5 6 7; do deep=$deep/folder-$i-with-a-name-long-enough-to-make-it-deep; done
    mkdir -p "$deep" out
    printf "$source_text" > "$deep/note.txt"
    [ "${#deep}" -gt 300 ] || fail "the tree is only ${#deep} characters deep"
    "${run[@]}" -r --output-dir out tree 2>/dev/null || fail "--output-dir failed"
    "${run[@]}" -r --in-place tree 2>/dev/null || fail "--in-place failed"
    expect_bytes "$deep/note.txt" "$converted"
    expect_bytes "out/${deep#tree/}/note.txt" "$converted"
    ;;
  *)
    fail "unknown case $case"
    ;;
esac
echo "passed: $case"
