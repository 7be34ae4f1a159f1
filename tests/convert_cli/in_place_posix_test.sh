#!/usr/bin/env bash
# What a file converted in place keeps on Linux, and how a file size limit
# fails it, tried on the real program: set-ID bits, for root and for a user
# who is not (setpriv); exactly the source's access list, whatever the
# folder's default one; a limit that stops the result part way (ulimit -f).
# usage: in_place_posix_test.sh FOLDER CASE PROGRAM
set -euo pipefail
folder=$1 case=$2 program=$3

fail() { echo "FAIL: $*" >&2; exit 1; }
as_user() { setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; }
expect_entries() { [ "$(ls -A | tr '\n' ' ')" = "$1" ] || fail "folder holds [$(ls -A | tr '\n' ' ')], not [$1]"; }
converted() { [ "$(od -An -c "$1" | tr -s ' ')" = " c a f 351 \r \n" ] || fail "$1 not converted"; }
[ "$(id -u)" = 0 ] || { echo "passed: $case (skipped: needs root to act as another user)"; exit 0; }

rm -rf "$folder"
mkdir -p "$folder"
folder=$(cd "$folder" && pwd)
cd "$folder"

# Each mode with a set-ID bit, in place, for the files' owner: converted,
# and every bit as it was.
setid_bits() {
  local owner=$1
  shift
  for mode in 4755 2755 6755 0755; do
    printf 'caf\x82\n' > "m$mode.txt"
    chown "$owner:$owner" "m$mode.txt"
    chmod "$mode" "m$mode.txt"
  done
  chown "$owner:$owner" .
  "$@" "$program" --in-place m4755.txt m2755.txt m6755.txt m0755.txt || fail "the run failed"
  for mode in 4755 2755 6755 0755; do
    [ "$(stat -c %a "m$mode.txt")" = "${mode#0}" ] || fail "m$mode.txt is now $(stat -c %a "m$mode.txt")"
    converted "m$mode.txt"
  done
  expect_entries "m0755.txt m2755.txt m4755.txt m6755.txt "
}

case $case in
  setid_bits_as_root)
    setid_bits 0 env
    ;;
  setid_bits_as_user)
    setid_bits 65534 as_user
    ;;
  default_access_list_none)
    # A file of no access list gets none from its folder's default one.
    printf 'caf\x82\n' > a.txt
    chmod 0640 a.txt
    setfacl -d -m u:65534:rw .
    "$program" --in-place a.txt || fail "the run failed"
    [ "$(stat -c %a a.txt)" = 640 ] || fail "the mode is now $(stat -c %a a.txt)"
    ! getfacl -cpn a.txt | grep -q '^user:65534' || fail "the folder's default list leaked: $(getfacl -cp a.txt)"
    ! getfattr -m - -d a.txt 2>/dev/null | grep -q posix_acl_access || fail "it has an access list"
    converted a.txt
    ;;
  default_access_list_own)
    # A file of its own access list keeps exactly that one.
    printf 'caf\x82\n' > a.txt
    chmod 0640 a.txt
    setfacl -m u:65534:r a.txt
    acl_before=$(getfacl -cp a.txt)
    setfacl -d -m u:65534:rw,g::rwx .
    "$program" --in-place a.txt || fail "the run failed"
    [ "$(getfacl -cp a.txt)" = "$acl_before" ] || fail "the access list is now $(getfacl -cp a.txt)"
    [ "$(stat -c %a a.txt)" = 640 ] || fail "the mode is now $(stat -c %a a.txt)"
    converted a.txt
    ;;
  file_size_limit_*)
    # A result that would outgrow the limit fails with a message, in place
    # and beside its source; the source stays as it was and nothing is left.
    how=${case#file_size_limit_}
    head -c 150000 /dev/zero | tr '\0' 'a' | fold -w 9 > big.txt
    before=$(md5sum big.txt)
    options=(--in-place)
    [ "$how" = in_place ] || options=()
    status=0
    err=$(ulimit -f 100 && "$program" "${options[@]}" big.txt 2>&1) || status=$?
    [ "$status" = 1 ] || fail "exit $status, not 1: $err"
    grep -q 'big.txt.*the file is too large' <<<"$err" || fail "no message: $err"
    [ "$(md5sum big.txt)" = "$before" ] || fail "the source changed"
    expect_entries "big.txt "
    ;;
  *)
    fail "unknown case $case"
    ;;
esac
echo "passed: $case"
