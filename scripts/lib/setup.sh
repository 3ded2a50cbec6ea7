# Shared by the project's scripts: installs the Debian packages that are missing.
# Source it, then call `ensure_packages PACKAGE...`.
set -euo pipefail

# Without symbolic links, as the compiler and cmake see it.
TARVELO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd -P)"

# What building and running the editor needs; the DejaVu fonts carry the Greek letters, and
# the condensed faces keep the captions within their laid-out widths; Qt's translation tools
# (lupdate, lrelease and their CMake module) make tarvelo-cli's Greek texts.
TARVELO_BUILD_PACKAGES=(cmake g++ ninja-build qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins
  qt6-l10n-tools qt6-tools-dev
  libgl-dev libxkbcommon-dev fonts-dejavu-core fonts-dejavu-extra)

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
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

jobs_count() { nproc 2>/dev/null || echo 2; }

# Configures build-test/ as the tests need it: Debug with the sanitizers and warnings as errors.
configure_test_build() {
  cmake -S "$TARVELO_ROOT" -B "$TARVELO_ROOT/build-test" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DTARVELO_SANITIZE=ON -DTARVELO_WERROR=ON -DTARVELO_TESTS=ON \
    -DTARVELO_TEST_TIMEOUT="${TARVELO_TEST_TIMEOUT:-120}"
}
