#!/bin/bash
# completions_test.sh FOLDER COMPLETIONS PROGRAM CMAKE BUILD: the completion
# scripts the build wrote, installed where each shell looks and as each shell
# reads them. bash's is driven as bash drives it,
# with COMP_WORDS and COMP_CWORD, in a folder of real files; the pages it
# offers are checked against the program's own --list-code-pages. fish's is
# asked with complete -C; zsh's must at least parse.
set -u
folder=$1 completions=$2 program=$3 cmake=$4 build=$5
# The files and folders completed: tree/, beside the installed prefix/.
rm -rf "$folder" && mkdir -p "$folder/tree/docs" && touch "$folder/tree/notes.txt" || exit 1
cd "$folder/tree" || exit 1
failures=0

# The replies, one a line and sorted, to completing the last of the words.
replies() {
  (
    source "$completions/bash/trelvane-convert"
    COMP_WORDS=(trelvane-convert "$@")
    COMP_CWORD=$#
    COMPREPLY=()
    _trelvane_convert
    printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort
  )
}

expect() {
  local what=$1 expected=$2
  shift 2
  local actual
  actual=$(replies "$@")
  if [ "$actual" != "$expected" ]; then
    echo "FAIL $what: completing '$*' gave" $actual "where" $expected "was expected"
    failures=$((failures + 1))
  fi
}

# The page names the program lists that begin with cp8.
cp8_names=$("$program" --list-code-pages | tr -s ' ' '\n' | grep '^cp8' | LC_ALL=C sort -u)
[ -n "$cp8_names" ] || { echo "FAIL --list-code-pages names no cp8 page"; exit 1; }
modes=$(printf '%s\n' cr crlf keep lf)

expect "a long option's start" --in-place --in-
expect "a short option" -r -r
expect "a page's name" "$cp8_names" --from cp8
expect "a page's name after -t" "$cp8_names" -t cp8
expect "a page's name after =" "$cp8_names" --oem-code-page = cp8
expect "a choice" "$modes" --line-ends ""
expect "a choice after =" "$modes" --line-ends = ""
expect "a folder" docs --output-dir ""
expect "a file" notes.txt -r n
expect "files and folders" "$(printf '%s\n' docs notes.txt)" ""
expect "a file after --" "" -- --in-

# Installed where bash-completion, zsh's and fish's vendor folders load from.
"$cmake" --install "$build" --prefix "$folder/prefix" >/dev/null || exit 1
for installed in bash/trelvane-convert:share/bash-completion/completions/trelvane-convert \
  zsh/_trelvane-convert:share/zsh/vendor-completions/_trelvane-convert \
  fish/trelvane-convert.fish:share/fish/vendor_completions.d/trelvane-convert.fish; do
  if ! cmp -s "$completions/${installed%%:*}" "$folder/prefix/${installed#*:}"; then
    echo "FAIL ${installed%%:*} is not installed as ${installed#*:}"
    failures=$((failures + 1))
  fi
done

# fish's, where fish is installed, as fish completes a command line: the
# candidates without their descriptions.
fish_expect() {
  local what=$1 expected=$2 line=$3 actual
  actual=$(fish --no-config -c "source '$completions/fish/trelvane-convert.fish'
    complete -C '$line'" | cut -f1 | LC_ALL=C sort)
  if [ "$actual" != "$expected" ]; then
    echo "FAIL fish, $what: completing '$line' gave" $actual "where" $expected "was expected"
    failures=$((failures + 1))
  fi
}
if command -v fish >/dev/null; then
  fish_expect "a long option's start" --in-place "trelvane-convert --in-"
  fish_expect "a page's name" "$cp8_names" "trelvane-convert --from cp8"
  fish_expect "a choice" "$modes" "trelvane-convert --line-ends "
  fish_expect "a folder" docs/ "trelvane-convert --output-dir "
  fish_expect "a file" notes.txt "trelvane-convert -r n"
fi

for shell in zsh fish; do
  if ! command -v $shell >/dev/null; then
    echo "$shell is not installed: its script is not parsed"
    continue
  fi
  case $shell in
    zsh) zsh -n "$completions/zsh/_trelvane-convert" ;;
    fish) fish --no-execute "$completions/fish/trelvane-convert.fish" ;;
  esac || { echo "FAIL $shell does not parse its script"; failures=$((failures + 1)); }
done
exit $((failures > 0))
