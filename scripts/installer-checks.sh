# shellcheck shell=bash
# The Windows installer's checks, sourced by scripts/check-package (which
# defines work, say and fail). The installer runs under 32-bit Wine, silently,
# in prefixes made fresh, so nothing of an earlier run is found installed;
# each prefix starts as a Windows 10 or 11 account does, with the user's own
# PATH a REG_EXPAND_SZ naming %USERPROFILE%\bin, where a tool of the user's
# lives. What is checked is harm the installer must never do:
#   - the PATH, the user's and the system's, keeps its type and every entry:
#     after an install and after an uninstall, a new command prompt still
#     finds the user's tool and Windows' own programs, and finds nothing of
#     Trelvane's but trelvane-convert;
#   - an update over the earlier installer's install gives the PATH back the
#     type that installer took from it;
#   - a reinstall into another folder leaves one copy, and the old folder's
#     uninstaller cannot touch the new install;
#   - a running window stops a silent update (exit code 32) and a silent
#     uninstall, and neither changes anything;
#   - an older installer does not replace a newer install (exit code 1638)
#     unless told to with /ALLOWDOWNGRADE;
#   - the PATH opt-out (/NOPATH) is remembered by the next install, until
#     /PATH;
#   - uninstalling leaves nothing behind, once Windows has restarted (which
#     deletes the uninstaller's copy of itself in %TEMP%);
# and what a user sees: the licence, the 256 px icon, and one version
# everywhere.

# Wine's menu builder is off: it would copy the shortcuts the installer makes
# into this machine's own desktop menu.
prefix=$work/wine
in_prefix() {
  WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d" "$@"
}

run_windows() {
  in_prefix /usr/lib/wine/wine "$@"
}

# Waits until every program of the prefix has ended, the uninstaller's copy
# of itself too, and the registry is on disk.
settle() {
  in_prefix wineserver -w
}

user_environment='HKCU\Environment'
system_environment='HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\Environment'
user_entry='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Trelvane'
system_entry='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Trelvane'

# A value of the prefix's registry as reg.exe prints it ("" for the
# default value); nothing when there is none, which for a key's default
# value reg.exe prints as "(value not set)".
registry_value() {
  local key=$1 name=$2 shown=$2 listing
  local option=(/v "$name")
  [ -n "$name" ] || { shown='(Default)'; option=(/ve); }
  listing=$(run_windows reg query "$key" "${option[@]}" 2>/dev/null) || return 0
  tr -d '\r' <<<"$listing" | sed -n "s/^    $shown    REG_[A-Z_]*    //p" |
    sed 's/^(value not set)$//'
}

# A value's type and text, as "REG_EXPAND_SZ text".
registry_typed_value() {
  local listing
  listing=$(run_windows reg query "$1" /v "$2" 2>/dev/null) || return 0
  tr -d '\r' <<<"$listing" | sed -n "s/^    $2    \(REG_[A-Z_]*\)    /\1 /p"
}

registry_key_exists() {
  run_windows reg query "$1" >/dev/null 2>&1
}

# A Windows path (C:\...) of the prefix as a path of this machine.
unix_path() {
  local path=${1//\\//}
  echo "$prefix/drive_c/${path#[Cc]:/}"
}

# The files of the prefix's drive C: (but Windows' own folder), the keys of
# its registry and the values that name Trelvane, with their keys: what
# check_nothing_left compares before and after. Left out are the keys that
# Windows keeps of its own as a user works with a program, Explorer's (the
# open dialog's recent folders among them), which no uninstaller touches,
# and HKCU\Software\Classes, the user's half of HKEY_CLASSES_ROOT, which
# Windows always has and Wine makes only when something is first put there.
windows_own_keys='^\[Software\\\\(Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer(\\\\.*)?|Classes)\]'
snapshot() {
  (cd "$prefix" && find drive_c -path drive_c/windows -prune -o -print | sort) >"$1.files"
  grep -h '^\[' "$prefix"/*.reg | sed 's/\] [0-9]*$/]/' | grep -Ev "$windows_own_keys" | sort >"$1.keys"
  awk '/^\[/ { key = $0; sub(/\] [0-9]*$/, "]", key) } !/^\[/ && tolower($0) ~ /trelvane/ { print key " " $0 }' "$prefix"/*.reg |
    grep -Ev "$windows_own_keys" | sort >"$1.values" || true
}

# What a new command prompt finds on the PATH for each name, one NAME=PATH a
# line (NAME= when none): cmd's %~$PATH:f looks in the PATH's folders alone.
# The names are the user's tool, a program of Windows, and Trelvane's files.
path_names='mine.cmd regedit.exe trelvane-convert.exe trelvane.exe uninstall.exe README.txt LICENSE.txt'
found_on_path() {
  run_windows cmd /c "for %f in ($path_names) do @echo %f=%~\$PATH:f" | tr -d '\r'
}

# A prefix as a Windows 10 or 11 account has it: the user's PATH is
# REG_EXPAND_SZ and names %USERPROFILE%\bin, which holds the user's own
# mine.cmd. Sets the folders the checks name, what the PATHs and "Open with"
# hold before any install, and what is found on the PATH then.
make_fresh_prefix() {
  local folders
  say "making a fresh Wine prefix for the installer"
  # The last checks' reg.exe and cmd leave Wine's server and services
  # running a little while, writing into the old prefix.
  if [ -d "$prefix" ]; then in_prefix wineserver -k 2>/dev/null || true; fi
  settle
  rm -rf "$prefix"
  "$repo_root/cmake/make-wine-prefix" "$prefix" /usr/lib/wine/wine
  folders=$(run_windows cmd /c 'echo %LOCALAPPDATA%;%APPDATA%;%ProgramFiles%;%ProgramData%;%USERPROFILE%' |
    tr -d '\r')
  IFS=';' read -r local_app_data app_data program_files program_data user_profile <<<"$folders"
  run_windows reg add "$user_environment" /v Path /t REG_EXPAND_SZ /d '%USERPROFILE%\bin' /f >/dev/null
  mkdir -p "$(unix_path "$user_profile\\bin")"
  printf '@echo mine\r\n' >"$(unix_path "$user_profile\\bin\\mine.cmd")"
  user_path=$(registry_typed_value "$user_environment" Path)
  system_path=$(registry_typed_value "$system_environment" Path)
  [ "$user_path" = 'REG_EXPAND_SZ %USERPROFILE%\bin' ] || fail "the user's PATH could not be set up: $user_path"
  [[ "$system_path" == 'REG_EXPAND_SZ %SystemRoot%\system32;'* ]] ||
    fail "Wine's system PATH is not a REG_EXPAND_SZ naming %SystemRoot%: $system_path"
  txt_program=$(registry_value 'HKCR\.txt' "")
  found_before=$(found_on_path)
  grep -qxF "mine.cmd=$user_profile\\bin\\mine.cmd" <<<"$found_before" ||
    fail "a command prompt does not find the user's own tool before any install: $found_before"
  grep -q '^regedit\.exe=.' <<<"$found_before" ||
    fail "a command prompt does not find regedit before any install: $found_before"
  settle
  snapshot "$work/before"
}

# The PATH value of a key, type and text, is as expected.
check_path_value() {
  local key=$1 expected=$2 actual
  actual=$(registry_typed_value "$key" Path)
  [ "$actual" = "$expected" ] || fail "$key's Path is \"$actual\", not \"$expected\""
}

# A new command prompt finds what it found before any install, and
# trelvane-convert in the bin folder named ("" when it must find none).
check_found_on_path() {
  local bin=$1 expected found
  expected=$found_before
  [ -z "$bin" ] ||
    expected=${expected/trelvane-convert.exe=/trelvane-convert.exe=$bin\\trelvane-convert.exe}
  found=$(found_on_path)
  [ "$found" = "$expected" ] || {
    diff -u <(echo "$expected") <(echo "$found") >&2
    fail "a new command prompt does not find on the PATH what it should"
  }
}

# Installs silently, as an administrator would with /S, and waits for it.
install_silently() {
  local installer=$1
  shift
  say "installing $(basename "$installer") $*"
  run_windows "$installer" /S "$@" || fail "$(basename "$installer") /S $* failed"
  settle
}

# Runs a Windows program that must end with the exit code given. Wine hands
# on the low 8 bits of it only (1638 arrives as 102).
expect_exit_code() {
  local code=$1 status=0
  shift
  say "running $(basename "$1") ${*:2}: it must end with $code"
  run_windows "$@" || status=$?
  [ "$status" -eq $((code % 256)) ] || fail "$(basename "$1") ${*:2} ended with $status, not $code"
}

# Runs the uninstall entry's QuietUninstallString, as an administrator's
# tools do. The uninstaller copies itself to the temporary folder and goes
# on from there, so settle waits for that copy.
uninstall_silently() {
  local key=$1 quiet program arguments
  quiet=$(registry_value "$key" QuietUninstallString)
  [ -n "$quiet" ] || fail "$key has no QuietUninstallString"
  say "uninstalling: $quiet"
  program=${quiet#\"}
  program=${program%%\"*}
  arguments=${quiet##*\" }
  # shellcheck disable=SC2086 # the arguments are separate words, as Windows reads them
  run_windows "$program" $arguments || fail "$quiet failed"
  settle
}

# Everything an install in the folder puts in place: its files, with
# trelvane-convert.exe alone in bin; for a per-user install, its shortcuts,
# entry, "Open with" and the user's PATH, the earlier entries kept as they
# were and with their type.
check_installed_per_user() {
  local folder=$1 version=$2 file shortcut
  say "checking the per-user install in $folder"
  check_install_folder "$folder"
  for shortcut in "$app_data\\Microsoft\\Windows\\Start Menu\\Programs\\Trelvane.lnk" \
    "$app_data\\Microsoft\\Windows\\SendTo\\Trelvane.lnk"; do
    [ -f "$(unix_path "$shortcut")" ] || fail "no shortcut $shortcut"
    strings -a "$(unix_path "$shortcut")" | grep -qxF "$folder\\trelvane.exe" ||
      fail "$shortcut does not start $folder\\trelvane.exe"
  done
  check_start_in "$app_data\\Microsoft\\Windows\\Start Menu\\Programs\\Trelvane.lnk" \
    "$user_profile\\Documents"
  check_uninstall_entry "$user_entry" "$folder" "$version" ""
  check_open_with HKCU "$folder"
  check_path_value "$user_environment" "$user_path;$folder\\bin"
  check_path_value "$system_environment" "$system_path"
}

# The folder a shortcut starts its program in, which the window's file
# dialog opens first: the .lnk keeps it among its strings, in UTF-16.
check_start_in() {
  local shortcut=$1 folder=$2
  strings -a -el "$(unix_path "$shortcut")" | grep -qxF "$folder" ||
    fail "$shortcut does not start in $folder"
}

# The program files, the licence and trelvane-convert.exe alone in bin, which
# is what goes on the PATH.
check_install_folder() {
  local folder=$1 file
  for file in trelvane.exe README.txt LICENSE.txt uninstall.exe; do
    [ -f "$(unix_path "$folder\\$file")" ] || fail "no $file in $folder"
  done
  [ "$(ls -A "$(unix_path "$folder\\bin")")" = trelvane-convert.exe ] ||
    fail "$folder\\bin holds not just trelvane-convert.exe: $(ls -A "$(unix_path "$folder\\bin")")"
  [ ! -e "$(unix_path "$folder\\trelvane-convert.exe")" ] ||
    fail "trelvane-convert.exe is in $folder too, beside the window"
  cmp -s "$(unix_path "$folder\\LICENSE.txt")" "$license" || fail "$folder\\LICENSE.txt is not the zip's"
}

# The entry in "Apps & features": name, version, publisher, icon, size and
# the uninstaller, silent and not. The key is read once: each reg.exe is a
# Wine start.
check_uninstall_entry() {
  local key=$1 folder=$2 version=$3 mode=$4 entry
  entry=$(run_windows reg query "$key" 2>/dev/null | tr -d '\r') || fail "no uninstall entry $key"
  entry_value() { sed -n "s/^    $1    REG_[A-Z_]*    //p" <<<"$entry"; }
  [ "$(entry_value DisplayName)" = Trelvane ] || fail "$key names no Trelvane"
  [ "$(entry_value DisplayVersion)" = "$version" ] || fail "$key's version is not $version"
  [ "$(entry_value Publisher)" = "Trelvane maintainers" ] || fail "$key names no publisher"
  [ "$(entry_value InstallLocation)" = "$folder" ] || fail "$key's InstallLocation is not $folder"
  [ "$(entry_value DisplayIcon)" = "$folder\\trelvane.exe,0" ] || fail "$key shows no icon"
  [ $(($(entry_value EstimatedSize))) -gt 100 ] ||
    fail "$key's size is $(entry_value EstimatedSize) KB"
  [ "$(entry_value UninstallString)" = "\"$folder\\uninstall.exe\"$mode" ] ||
    fail "$key's UninstallString is not $folder\\uninstall.exe$mode"
  [ "$(entry_value QuietUninstallString)" = "\"$folder\\uninstall.exe\"$mode /S" ] ||
    fail "$key's QuietUninstallString is not $folder\\uninstall.exe$mode /S"
}

# Trelvane is offered for .txt files, and the type's default program is
# left as it was.
check_open_with() {
  local root=$1 folder=$2
  [ "$(registry_value "$root\\Software\\Classes\\Applications\\trelvane.exe\\shell\\open\\command" "")" = \
    "\"$folder\\trelvane.exe\" \"%1\"" ] || fail "trelvane.exe is not registered to open files"
  registry_key_exists "$root\\Software\\Classes\\.txt\\OpenWithList\\trelvane.exe" ||
    fail "Trelvane is not in the \"Open with\" list of .txt files"
  [ "$(registry_value 'HKCR\.txt' "")" = "$txt_program" ] || fail "the default program of .txt changed"
}

# Every place the installed Trelvane shows its version reads the build's:
# the uninstall entry (check_uninstall_entry), trelvane-convert --version run
# by name from a new command prompt, the programs' version blocks and the
# README; the window's caption is read while it runs (start_window).
check_versions_agree() {
  local folder=$1 version=$2 shown
  shown=$(run_windows cmd /c 'trelvane-convert --version' | tr -d '\r')
  [ "$shown" = "trelvane-convert $version" ] ||
    fail "trelvane-convert --version in a new command prompt says \"$shown\", not $version"
  check_version_info "$(unix_path "$folder\\trelvane.exe")" "Trelvane: converts text files" "$version"
  check_version_info "$(unix_path "$folder\\bin\\trelvane-convert.exe")" \
    "Trelvane: command-line conversion" "$version"
  [ "$(head -1 "$(unix_path "$folder\\README.txt")" | tr -d '\r')" = "Trelvane $version for Windows" ] ||
    fail "$folder\\README.txt does not begin \"Trelvane $version for Windows\""
}

# The end-to-end driver works the installed window, as the Windows tests do
# with the built one: among its steps it starts the window with two files
# named on its command line, as Send To starts it, and reads the status
# "2 file(s) selected". It needs a display and the Russian code pages its
# expected bytes are written in.
check_installed_window() {
  local folder=$1 driver=$repo_root/build/win32/tests/e2e/window_driver.exe
  [ -f "$driver" ] || fail "no $driver: build win32 first"
  say "working the installed window with the end-to-end driver"
  settle
  if ! LC_ALL=ru_RU.UTF-8 xvfb-run -a -s "-screen 0 1024x768x24" \
    "$repo_root/cmake/run-under-wine" "$prefix" /usr/lib/wine/wine "$driver" \
    "$folder\\trelvane.exe" "$work/window" >"$work/window.log" 2>&1; then
    cat "$work/window.log" >&2
    fail "the installed window does not work as it should"
  fi
  grep -F 'ok: the status reads "2 file(s) selected"' "$work/window.log" >&2 ||
    fail "the driver did not start the window with two files"
  settle
}

# Starts the installed window on an X display of its own, and waits until
# it shows, captioned with the version: Windows then holds its program file
# open, as while a user works with it. stop_window ends it.
start_window() {
  local program=$1 version=$2 display
  say "starting $program and leaving it open"
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  display=:$(cat "$work/display")
  (exec env DISPLAY="$display" WINEPREFIX="$prefix" WINEDEBUG=-all \
    WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d" /usr/lib/wine/wine "$program" \
    >/dev/null 2>&1) &
  window_pid=$!
  for _ in $(seq 120); do
    DISPLAY=$display xwininfo -root -tree 2>/dev/null | grep -qF "\"Trelvane $version\": (\"trelvane.exe\"" &&
      return 0
    sleep 1
  done
  fail "the installed window did not show a caption \"Trelvane $version\" within two minutes"
}

stop_window() {
  say "closing the window"
  kill "$window_pid" 2>/dev/null || true
  wait "$window_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  window_pid='' xvfb_pid=''
  settle
}

# Everything of an install that an update or an uninstall could change: the
# files and their contents, the uninstall entry and the PATH. (Read through
# the running Wine, since the window keeps it from writing its registry out.)
install_state() {
  local folder=$1
  (cd "$(unix_path "$folder")" && find . -type f -print0 | sort -z | xargs -0 sha256sum)
  run_windows reg query "$user_entry" | tr -d '\r'
  registry_typed_value "$user_environment" Path
}

# Nothing of ours is left, once Windows has restarted (NSIS's uninstaller
# runs from a copy of itself in %TEMP%, which Windows deletes as it starts,
# with the copy's folder): no file, shortcut, registry key or value, and the
# PATHs are as before, type and all. A file or key that was not there before
# the install is left by it, whatever its name (but Windows' own, see
# snapshot).
check_nothing_left() {
  local left
  say "restarting Windows, then checking that nothing is left"
  run_windows wineboot -r
  settle
  snapshot "$work/after"
  left=$(comm -13 "$work/before.files" "$work/after.files")
  [ -z "$left" ] || fail "uninstalling left files behind: $left"
  left=$(comm -13 "$work/before.keys" "$work/after.keys")
  [ -z "$left" ] || fail "uninstalling left registry keys behind: $left"
  left=$(comm -13 "$work/before.values" "$work/after.values")
  [ -z "$left" ] || fail "uninstalling left registry values naming Trelvane: $left"
  check_path_value "$user_environment" "$user_path"
  check_path_value "$system_environment" "$system_path"
  check_found_on_path ""
}

# Where the entry of each mode is, and how many there are in both.
uninstall_entries() {
  grep -ci '^\[Software\\\\\(Wow6432Node\\\\\)\?Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\Trelvane\]' \
    "$prefix"/*.reg | awk -F: '{ n += $2 } END { print n + 0 }'
}

# A first install per user, the window, and the uninstall.
check_first_install() {
  local installer=$1 version=$2 folder=$local_app_data'\Programs\Trelvane'
  install_silently "$installer"
  check_installed_per_user "$folder" "$version"
  check_found_on_path "$folder\\bin"
  check_versions_agree "$folder" "$version"
  check_installed_window "$folder"
  uninstall_silently "$user_entry"
  check_nothing_left
}

# An install over one of the earlier installer, set up as it left the
# folder and the registry: trelvane-convert.exe beside the window, the whole
# folder on the PATH, and the PATH written back as REG_SZ, so that the user's
# %USERPROFILE%\bin was no longer found. The update gives the PATH its type
# back and puts only bin on it.
check_over_earlier_installer() {
  local installer=$1 version=$2 folder=$local_app_data'\Programs\Trelvane' file value
  say "setting up the install the earlier installer left"
  mkdir -p "$(unix_path "$folder")"
  for file in trelvane.exe trelvane-convert.exe README.txt; do
    cp "$(dirname "$license")/$file" "$(unix_path "$folder\\$file")"
  done
  run_windows reg add "$user_environment" /v Path /t REG_SZ /d "%USERPROFILE%\\bin;$folder" /f >/dev/null
  for value in "DisplayName=Trelvane" "DisplayVersion=1.0" "InstallLocation=$folder" "PathEntry=$folder"; do
    run_windows reg add "$user_entry" /v "${value%%=*}" /d "${value#*=}" /f >/dev/null
  done
  found_on_path | grep -qx 'mine.cmd=' || fail "the earlier installer's REG_SZ PATH still finds the user's tool"
  install_silently "$installer"
  check_installed_per_user "$folder" "$version"
  check_found_on_path "$folder\\bin"
  uninstall_silently "$user_entry"
  check_nothing_left
}

# While the window runs, a silent update and a silent uninstall stop with
# exit code 32 and change nothing; once it is closed, the update goes
# through. The uninstaller is run in its folder (_?=), as scripts run it to
# wait for its exit code.
check_running_window() {
  local installer=$1 version=$2 next=$3 next_version=$4 folder=$local_app_data'\Programs\Trelvane'
  install_silently "$installer"
  start_window "$folder\\trelvane.exe" "$version"
  install_state "$folder" >"$work/state-before"
  expect_exit_code 32 "$next" /S
  install_state "$folder" >"$work/state-after"
  diff -u "$work/state-before" "$work/state-after" >&2 ||
    fail "the update stopped by the running window changed the install"
  expect_exit_code 32 "$folder\\uninstall.exe" /S "_?=$folder"
  install_state "$folder" >"$work/state-after"
  diff -u "$work/state-before" "$work/state-after" >&2 ||
    fail "the uninstall stopped by the running window changed the install"
  stop_window
  install_silently "$next"
  check_installed_per_user "$folder" "$next_version"
}

# Over a newer install (left by check_running_window): an older installer
# refuses with exit code 1638 and changes nothing, unless /ALLOWDOWNGRADE.
# An update leaves one entry and the folder on the PATH once.
check_downgrade() {
  local installer=$1 version=$2 next_version=$3 folder=$local_app_data'\Programs\Trelvane'
  [ "$(uninstall_entries)" -eq 1 ] ||
    fail "installing $next_version over $version left $(uninstall_entries) uninstall entries"
  install_state "$folder" >"$work/state-before"
  expect_exit_code 1638 "$installer" /S
  install_state "$folder" >"$work/state-after"
  diff -u "$work/state-before" "$work/state-after" >&2 ||
    fail "the refused downgrade changed the install"
  install_silently "$installer" /ALLOWDOWNGRADE
  check_installed_per_user "$folder" "$version"
}

# /NOPATH takes the entry off, and the next install, with no switch,
# remembers that choice; /PATH puts it back.
check_path_choice_remembered() {
  local installer=$1 version=$2 folder=$local_app_data'\Programs\Trelvane'
  install_silently "$installer" /NOPATH
  check_path_value "$user_environment" "$user_path"
  check_found_on_path ""
  install_silently "$installer"
  check_path_value "$user_environment" "$user_path"
  check_found_on_path ""
  install_silently "$installer" /PATH
  check_installed_per_user "$folder" "$version"
  uninstall_silently "$user_entry"
  check_nothing_left
}

# A reinstall into another folder moves the install there: one copy, one
# entry, the PATH naming the new bin alone. The old folder's uninstaller,
# put back there as a user may still have it, removes only its own files.
check_move() {
  local installer=$1 version=$2 folder=$local_app_data'\Programs\Trelvane' other='C:\Trelvane'
  install_silently "$installer"
  cp "$(unix_path "$folder\\uninstall.exe")" "$work/old-uninstall.exe"
  install_silently "$installer" "/D=$other"
  [ ! -e "$(unix_path "$folder")" ] || fail "the reinstall in $other left $folder: $(ls "$(unix_path "$folder")")"
  [ "$(uninstall_entries)" -eq 1 ] || fail "the reinstall in $other left $(uninstall_entries) uninstall entries"
  check_installed_per_user "$other" "$version"
  check_found_on_path "$other\\bin"
  say "running the old folder's uninstaller"
  mkdir -p "$(unix_path "$folder")"
  cp "$work/old-uninstall.exe" "$(unix_path "$folder\\uninstall.exe")"
  run_windows "$folder\\uninstall.exe" /S || fail "the old folder's uninstaller failed"
  settle
  [ ! -e "$(unix_path "$folder")" ] || fail "the old folder's uninstaller left its folder"
  check_installed_per_user "$other" "$version"
  check_found_on_path "$other\\bin"
  uninstall_silently "$user_entry"
  check_nothing_left
}

# For all users, in a prefix of its own: Program Files, HKLM's keys, the
# common Start menu and the system's PATH, which keeps its type and its
# %SystemRoot% entries; the user's own PATH is left alone.
check_all_users() {
  local installer=$1 version=$2 folder
  make_fresh_prefix
  folder=$program_files'\Trelvane'
  install_silently "$installer" /ALLUSERS
  say "checking the install for all users in $folder"
  check_install_folder "$folder"
  [ -f "$(unix_path "$program_data\\Microsoft\\Windows\\Start Menu\\Programs\\Trelvane.lnk")" ] ||
    fail "no Trelvane in the Start menu of all users"
  check_start_in "$program_data\\Microsoft\\Windows\\Start Menu\\Programs\\Trelvane.lnk" \
    '%USERPROFILE%\Documents'
  check_uninstall_entry "$system_entry" "$folder" "$version" " /ALLUSERS"
  check_open_with HKLM "$folder"
  check_path_value "$system_environment" "$system_path;$folder\\bin"
  check_path_value "$user_environment" "$user_path"
  check_found_on_path "$folder\\bin"
  uninstall_silently "$system_entry"
  check_nothing_left
}

# The installer and a later version's, made from the same programs; license
# is the zip's LICENSE.txt.
check_installer() {
  local installer=$1 version=$2 next=$3 next_version=$4
  make_fresh_prefix
  check_first_install "$installer" "$version"
  check_over_earlier_installer "$installer" "$version"
  check_running_window "$installer" "$version" "$next" "$next_version"
  check_downgrade "$installer" "$version" "$next_version"
  check_path_choice_remembered "$installer" "$version"
  check_move "$installer" "$version"
  check_all_users "$installer" "$version"
}
