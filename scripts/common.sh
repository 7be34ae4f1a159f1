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
native_packages=(cmake g++ ninja-build googletest libgtest-dev qt6-base-dev fonts-liberation)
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
# 32-bit code cannot run, the same sources built for 64-bit Windows.
windows_preset() {
  if runs_32_bit_code; then echo win32; else echo win64; fi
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
# (dpkg-dev) and file; the checks read the package as a user's system would.
package_packages=(g++-mingw-w64-i686-posix binutils-mingw-w64-i686 dpkg-dev file lintian
  desktop-file-utils man-db unzip)

# Makes a preset's package with CPack from its last build into a folder of its
# own, emptied first, and prints the package's path: the .deb of native, the
# zip of a Windows preset.
make_package() {
  local preset=$1 folder=$2
  say "packaging $preset"
  rm -rf "$folder"
  mkdir -p "$folder"
  (cd "$repo_root/build/$preset" && cpack -B "$folder" >/dev/null)
  find "$folder" -maxdepth 1 -type f \( -name '*.deb' -o -name '*.zip' \)
}
