# Shared by the project's scripts: installs the Debian packages that are missing.
# Source it, then call `ensure_packages PACKAGE...`.
set -euo pipefail

# Without symbolic links, as the compiler and cmake see it.
TARVELO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd -P)"

# What building and running the editor needs; the DejaVu fonts carry the Greek letters, and
# the condensed faces keep the captions within their laid-out widths; Qt's translation tools
# (lupdate, lrelease and their CMake module) make tarvelo-cli's Greek texts.
TARVELO_BUILD_PACKAGES=(cmake g++ ninja-build ccache qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins
  qt6-l10n-tools qt6-tools-dev
  libgl-dev libxkbcommon-dev fonts-dejavu-core fonts-dejavu-extra)

# What the scripts keep outside the clone, for later runs and other clones on this machine: the
# Windows Qt (scripts/lib/windows.sh) and the compiler cache.
tarvelo_cache_root() {
  if [ "$(id -u)" -eq 0 ]; then
    echo /var/cache/tarvelo
  else
    echo "${XDG_CACHE_HOME:-$HOME/.cache}/tarvelo"
  fi
}

# The compiler cache: a build folder configured while ccache is installed compiles through it
# (CMake takes the launcher from the environment when it first configures a folder), so that a
# later build of the same sources at the same path compiles only what changed. Its key holds
# each command line, absolute paths and all: a clone elsewhere compiles anew.
# CCACHE_DISABLE=1 builds without it (scripts/check-reproducible's fresh clone does).
use_compiler_cache() {
  command -v ccache >/dev/null 2>&1 || return 0
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
  export CCACHE_DIR="${CCACHE_DIR:-$(tarvelo_cache_root)/ccache}"
}

ensure_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  apt_get update -q
  apt_get install -y -q --no-install-recommends "${missing[@]}"
  use_compiler_cache
}

# apt-get as root, one at a time: CI runs steps side by side, both may install, and apt refuses
# a second apt-get while one runs.
apt_get() {
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" flock /tmp/tarvelo-apt.lock env DEBIAN_FRONTEND=noninteractive \
    apt-get -o DPkg::Lock::Timeout=600 "$@"
}
use_compiler_cache

jobs_count() { nproc 2>/dev/null || echo 2; }

# The tools that write a time into what they make (Qt's rcc into the program's resources, CPack
# and makensis into the packages) write the last commit's, so that the same commit builds the
# same bytes wherever it is built.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH="$(git -C "$TARVELO_ROOT" log -1 --format=%ct 2>/dev/null || true)"
  if [ -n "$SOURCE_DATE_EPOCH" ]; then export SOURCE_DATE_EPOCH; else unset SOURCE_DATE_EPOCH; fi
fi

# The project's version, as project() in CMakeLists.txt names it: the one place it is written.
project_version() {
  sed -n 's/^project(Tarvelo VERSION \([0-9][0-9.]*\).*/\1/p' "$TARVELO_ROOT/CMakeLists.txt"
}

# The seconds after which a test fails, as the build folder BUILD was configured with
# (tests/CMakeLists.txt holds the default; TARVELO_TEST_TIMEOUT at configure time replaces it).
# The tests' own waits for a child, a window or a file are bounded by the same value.
test_timeout() {
  sed -n 's/^TARVELO_TEST_TIMEOUT:STRING=//p' "$1/CMakeCache.txt"
}

# Configures build-test/ as the tests need it (the test preset: Debug with the sanitizers and
# warnings as errors); TARVELO_TEST_TIMEOUT in the environment replaces the default timeout,
# which comes back when it is unset.
configure_test_build() {
  local timeout=(-UTARVELO_TEST_TIMEOUT)
  [ -z "${TARVELO_TEST_TIMEOUT:-}" ] || timeout=(-DTARVELO_TEST_TIMEOUT="$TARVELO_TEST_TIMEOUT")
  (cd "$TARVELO_ROOT" && cmake --preset test "${timeout[@]}")
}
