#!/bin/sh
# Configures the project afresh in FOLDER with the window, the tests and the
# benchmarks off, Qt 6 hidden: the configure must pass without looking for
# Qt, and the build must hold trelvane-convert and not the window. With the
# window on, the same configure must fail.
# Arguments: SOURCE FOLDER CMAKE GENERATOR COMPILER.
set -eu
source=$1 folder=$2 cmake=$3 generator=$4 compiler=$5

fail() { echo "without_gui_test: $*" >&2; exit 1; }

rm -rf "$folder"
"$cmake" -S "$source" -B "$folder" -G "$generator" -DCMAKE_CXX_COMPILER="$compiler" \
  -DTRELVANE_BUILD_GUI=OFF -DTRELVANE_BUILD_TESTS=OFF -DTRELVANE_BUILD_BENCH=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON >"$folder.log" 2>&1 ||
  { cat "$folder.log" >&2; fail "the configure without the window failed"; }
! grep -q '^Qt6[A-Za-z]*_DIR:' "$folder/CMakeCache.txt" || fail "Qt 6 was looked for"
! grep -q '^GTest_DIR:' "$folder/CMakeCache.txt" || fail "GoogleTest was looked for"
# What the build would do, asked of the build tool without doing it (-n, as
# Ninja and make both read it): a target that is not there is an error.
has_target() { "$cmake" --build "$folder" --target "$1" -- -n >/dev/null 2>&1; }
has_target trelvane-convert || fail "no trelvane-convert"
! has_target trelvane || fail "the window is built"
! has_target codec-bench || fail "a benchmark is built"

# The same with the window on must fail for want of Qt: Qt 6 is required
# where the window is built, and hidden here as it was above.
rm -rf "$folder"
! "$cmake" -S "$source" -B "$folder" -G "$generator" -DCMAKE_CXX_COMPILER="$compiler" \
  -DTRELVANE_BUILD_TESTS=OFF -DTRELVANE_BUILD_BENCH=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON >"$folder.log" 2>&1 || fail "the window built without Qt 6"
grep -q 'Qt6' "$folder.log" || { cat "$folder.log" >&2; fail "the failure does not name Qt 6"; }
rm -rf "$folder" "$folder.log"
