# Shared by scripts/run and scripts/test: installing what is missing and building.
# Sourced, not run.

repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

say() { printf '==> %s\n' "$*" >&2; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs the Debian packages among "$@" that are not installed yet; a
# machine that has them all is left alone (no apt-get update either).
ensure_packages() {
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  say "installing ${missing[*]}"
  case " ${missing[*]} " in
    *:i386*) dpkg --print-foreign-architectures | grep -qx i386 || as_root dpkg --add-architecture i386 ;;
  esac
  as_root apt-get update -qq
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
}

# The window on Linux is Qt's; Liberation Sans is the font nearest the design's.
# Qt's CMake files look for xkbcommon and say so when it is missing.
# acl and attr set what a file converted in place must keep; dos2unix's
# unix2dos and time's /usr/bin/time are what bench/run-batch-bench measures
# against and with. zsh and fish parse the completion scripts the build writes.
native_packages=(cmake g++ ninja-build googletest libgtest-dev qt6-base-dev libxkbcommon-dev
  fonts-liberation acl attr dos2unix time zsh fish)
# The fuzz preset: clang 14's compiler, libFuzzer and its sanitizer runtimes.
fuzz_packages=(clang libfuzzer-14-dev libclang-rt-14-dev)
windows_packages=(g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-i686
  binutils-mingw-w64-x86-64 wine wine32:i386 wine64 fonts-wine xvfb xauth)

# Configures a preset once, then builds it (a no-op when nothing changed).
build_preset() {
  local preset=$1
  if [ ! -f "$repo_root/build/$preset/CMakeCache.txt" ]; then
    (cd "$repo_root" && cmake --preset "$preset" >/dev/null)
  fi
  say "building $preset"
  (cd "$repo_root" && cmake --build --preset "$preset" -- --quiet)
}

# The Windows build this machine can run: the shipped 32-bit one, or where
# 32-bit code cannot run even emulated, the same sources built for 64-bit
# Windows. Call ensure_32_bit_code first to set up the emulation.
windows_preset() {
  if runs_32_bit_code; then echo win32; else echo win64; fi
}

# Where the kernel runs no 32-bit x86 code (some virtual machines' kernels,
# this project's CI among them), has it hand such programs to QEMU's
# user-mode emulator, under which 32-bit Wine runs unchanged. Needs root; a
# machine that runs 32-bit code already is left alone. Fails, saying why,
# where the emulation cannot be had.
ensure_32_bit_code() {
  runs_32_bit_code && return 0
  [ "$(dpkg --print-architecture)" = amd64 ] || return 1
  say "this kernel runs no 32-bit code: registering QEMU's i386 emulator with binfmt_misc"
  ensure_recent_qemu && register_i386_emulator && runs_32_bit_code
}

# QEMU before 8.1 walks the whole 32-bit address space page by page whenever
# the guest maps memory without a fixed address, which Wine does thousands of
# times: about 70 s of CPU per Wine start, against a third of a second since.
# Debian 12 has 7.2, so there the emulator comes from Debian's backports.
ensure_recent_qemu() {
  qemu_is_recent && return 0
  local suite=()
  if [ "$(os_codename)" = bookworm ]; then
    ensure_backports bookworm-backports
    suite=(-t bookworm-backports)
  fi
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends \
    "${suite[@]}" qemu-user >/dev/null || return 1
  qemu_is_recent || { say "qemu-i386 is older than 8.1, too slow for Wine"; return 1; }
}

qemu_is_recent() {
  local version
  version=$(/usr/bin/qemu-i386 --version 2>/dev/null | sed -n 's/^qemu-i386 version \([0-9.]*\).*/\1/p')
  [ -n "$version" ] && printf '8.1\n%s\n' "$version" | sort -C -V
}

os_codename() {
  (. /etc/os-release && echo "${VERSION_CODENAME:-}")
}

# Adds Debian's backports suite to apt's sources unless one names it. Its
# packages are pinned below the release's, so only what asks for it by name
# comes from there.
ensure_backports() {
  local suite=$1
  grep -rqs -- "$suite" /etc/apt/sources.list /etc/apt/sources.list.d && return 0
  say "adding Debian's $suite to apt's sources, for qemu-user"
  printf '%s\n' 'Types: deb' 'URIs: http://deb.debian.org/debian' "Suites: $suite" \
    'Components: main' 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' |
    as_root tee "/etc/apt/sources.list.d/$suite.sources" >/dev/null
  as_root apt-get update -qq
}

# One binfmt_misc entry for 32-bit little-endian x86 ELF executables and
# shared objects (e_machine 3). Flag F opens the emulator now, so it serves
# programs in any mount namespace or chroot too. An earlier entry of the same
# name that does not work (an old or missing emulator) is replaced.
register_i386_emulator() {
  local misc=/proc/sys/fs/binfmt_misc
  [ -e "$misc/register" ] || as_root mount -t binfmt_misc binfmt_misc "$misc" || return 1
  [ -e "$misc/qemu-i386" ] && { echo -1 | as_root tee "$misc/qemu-i386" >/dev/null; }
  local magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
  local mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
  printf '%s' ":qemu-i386:M::$magic:$mask:/usr/bin/qemu-i386:F" | as_root tee "$misc/register" >/dev/null
}

# Whether this machine can execute 32-bit x86 programs, which 32-bit Wine
# needs: some kernels are built or booted without that.
runs_32_bit_code() {
  /usr/lib/wine/wine --version >/dev/null 2>&1
}

# The Wine loader for a Windows preset's programs.
wine_loader() {
  if [ "$1" = win64 ]; then echo /usr/lib/wine/wine64; else echo /usr/lib/wine/wine; fi
}

# scripts/package and scripts/check-package: CPack's .deb needs dpkg-shlibdeps
# (dpkg-dev) and file, its .rpm rpmbuild (rpm); makensis (nsis) makes the
# Windows installer. The checks read the packages as a user's system would:
# icoutils reads the programs' icons and manifests, x11-utils' xwininfo sees
# the installed window open.
package_packages=(g++-mingw-w64-i686-posix binutils-mingw-w64-i686 dpkg-dev file lintian
  desktop-file-utils xdg-utils man-db unzip rpm rpmlint rpm2cpio cpio nsis icoutils x11-utils)

# Makes a preset's packages with CPack from its last build into a folder of
# its own, emptied first, and prints their paths, one a line: the .deb and
# the .rpm of native, the zip of a Windows preset.
make_package() {
  local preset=$1 folder=$2
  say "packaging $preset"
  rm -rf "$folder"
  mkdir -p "$folder"
  (cd "$repo_root/build/$preset" && cpack -B "$folder" >/dev/null)
  find "$folder" -maxdepth 1 -type f \( -name '*.deb' -o -name '*.rpm' -o -name '*.zip' \) | sort
}

# Makes the Windows installer with makensis from the win32 zip's files, so
# that the two hold the same programs, into a folder of its own, emptied
# first, and prints its path. Further arguments go to makensis: a
# -DTRELVANE_VERSION=... makes the same programs' installer of another version.
# Warnings are errors, so that a mistake in the script stops the build.
make_installer() {
  local zip=$1 folder=$2
  shift 2
  say "making the installer from $(basename "$zip")"
  rm -rf "$folder"
  mkdir -p "$folder/files"
  unzip -q "$zip" -d "$folder/files"
  makensis -V2 -WX -INPUTCHARSET UTF8 -DSETTINGS="$repo_root/build/win32/installer.nsh" \
    -DFILES="$folder/files/$(basename "$zip" .zip)" -DOUTPUT="$folder" "$@" \
    "$repo_root/packaging/trelvane.nsi" >&2
  find "$folder" -maxdepth 1 -type f -name '*-setup.exe'
}
