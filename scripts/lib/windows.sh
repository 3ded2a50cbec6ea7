# Where the Windows build keeps its static Qt for MinGW-w64, and what the Windows build needs
# from this machine; shared by scripts/build-windows, scripts/test-windows and
# scripts/package-windows. Source it after scripts/lib/setup.sh.
#
# The cache lives outside the clone so that later runs and fresh clones on the same machine reuse
# it: /var/cache/tarvelo/qt-mingw when root, else ${XDG_CACHE_HOME:-~/.cache}/tarvelo/qt-mingw;
# TARVELO_WINDOWS_CACHE replaces that root (a fresh folder measures an uncached build).
# Each Qt build sits in <root>/<key>, the key being the Qt version and a hash of the configure
# options and of the toolchain file, so a changed configuration builds anew beside the old one.
# A finished build leaves <root>/<key>/env.sh, which sets
#   TARVELO_QT_MINGW        the static Qt prefix (pass it as CMAKE_PREFIX_PATH)
#   TARVELO_MINGW_TOOLCHAIN the toolchain file that Qt was built with (a copy kept in the cache)

TARVELO_WINDOWS_QT_VERSION=6.4.2
# What cross-building needs from this machine: MinGW-w64, the host's Qt tools of the same version
# (moc, rcc, lrelease), everything the host build of the project's own tools needs (the build
# packages: windows_host_tools below), and dpkg-dev for apt's source download of Qt. What runs
# the programs is TARVELO_WINE_PACKAGES (scripts/lib/wine.sh); NSIS, scripts/package-windows
# installs.
TARVELO_WINDOWS_PACKAGES=("${TARVELO_BUILD_PACKAGES[@]}" dpkg-dev
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64)
# The toolchain file in the clone; the cache keeps its own copy, which Qt's CMake files name.
TARVELO_MINGW_TOOLCHAIN_SOURCE="$TARVELO_ROOT/cmake/mingw-w64-x86_64.cmake"

# Qt configure options, without the toolchain and host paths (those are added at build time).
# The editor needs widgets, the mime database and the gif, png and ico image formats; it needs
# no network, SQL, XML, printing, OpenGL or D-Bus. wintab is not in Debian's tarball, hence no
# tablet events; direct2d stays, the windows platform plugin links against it.
TARVELO_WINDOWS_QT_OPTIONS=(-xplatform win32-g++ -release -static -static-runtime -no-opengl
  -no-feature-vulkan -no-dbus -no-feature-sql -no-feature-network -no-feature-xml
  -no-feature-concurrent -no-feature-printsupport -no-feature-tabletevent -no-feature-jpeg -no-icu
  -qt-zlib -qt-libpng -qt-pcre -qt-harfbuzz -qt-freetype -qt-doubleconversion
  -nomake examples -nomake tests -nomake benchmarks)

windows_cache_root() {
  if [ -n "${TARVELO_WINDOWS_CACHE:-}" ]; then
    echo "$TARVELO_WINDOWS_CACHE"
  else
    echo "$(tarvelo_cache_root)/qt-mingw"
  fi
}

windows_cache_key() {
  local hash
  hash="$({
    printf '%s\n' "${TARVELO_WINDOWS_QT_OPTIONS[@]}"
    cat "$TARVELO_MINGW_TOOLCHAIN_SOURCE"
  } | sha256sum | cut -c1-12)"
  echo "qt-$TARVELO_WINDOWS_QT_VERSION-$hash"
}

windows_cache_dir() { echo "$(windows_cache_root)/$(windows_cache_key)"; }

# The toolchain file to build against the cached Qt with.
windows_toolchain_file() { echo "$(windows_cache_dir)/mingw-w64-x86_64.cmake"; }

# Loads TARVELO_QT_MINGW and TARVELO_MINGW_TOOLCHAIN; fails when the cache is not built yet.
windows_env() {
  local env_file
  env_file="$(windows_cache_dir)/env.sh"
  if [ ! -f "$env_file" ]; then
    echo "No Windows Qt in $(windows_cache_dir) yet: run scripts/build-windows first." >&2
    return 1
  fi
  # shellcheck source=/dev/null
  . "$env_file"
}

# The project's own tools that the Windows build runs on this machine (the icon scaler, the
# sample ROM maker and the bubble sprites' pixel maker), built for it in build/ by the release
# preset; the windows presets find them there (TARVELO_HOST_TOOLS).
windows_host_tools() {
  (cd "$TARVELO_ROOT" && cmake --preset release >/dev/null &&
    cmake --build --preset release -j "$(jobs_count)" \
      --target scale-icon make-sample-rom make-bubble-pixels >/dev/null)
}
