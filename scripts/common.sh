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

native_packages=(cmake g++ ninja-build googletest libgtest-dev)
windows_packages=(g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-i686
  binutils-mingw-w64-x86-64 wine wine32:i386 wine64 xvfb)

# Configures a preset once, then builds it (a no-op when nothing changed).
build_preset() {
  local preset=$1
  if [ ! -f "$repo_root/build/$preset/CMakeCache.txt" ]; then
    (cd "$repo_root" && cmake --preset "$preset" >/dev/null)
  fi
  say "building $preset"
  (cd "$repo_root" && cmake --build --preset "$preset" -- --quiet)
}

# Whether this machine can execute 32-bit x86 programs, which 32-bit Wine
# needs: some kernels are built or booted without that.
runs_32_bit_code() {
  /usr/lib/wine/wine --version >/dev/null 2>&1
}
