#!/usr/bin/env bash
# Builds Qt for 64-bit Windows once, with MinGW-w64, from Debian's own source of the
# host's Qt (the host's moc, rcc and uic serve as its tools), and installs it into a
# cache folder outside the build trees. Prints the installed Qt's folder. A cache
# that is already complete is reused; its name carries the Qt source version, the
# MinGW compiler's version and a hash of the options and the toolchain file, and the
# installed Qt names its own folder by absolute path, so it stays where it was made.
#   GYRO_QT_CACHE   the cache's parent folder (default ~/.cache/gyro-suite)
#   GYRO_QT_JOBS    parallel build jobs (default: the number of cores)
# With --cached, only says where a complete cache is (status 1 when there is none).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install_deps.sh" cmake ninja-build dpkg-dev xz-utils patch g++-mingw-w64-x86-64-posix \
  gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 qt6-base-dev qt6-base-dev-tools >&2

cache_parent="${GYRO_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/gyro-suite}"
toolchain_source="$root/cmake/mingw-w64-qt.cmake"
qt_version="$(dpkg-query -W -f='${Version}' qt6-base-dev)"
gcc_version="$(x86_64-w64-mingw32-g++-posix -dumpfullversion)"
options=(
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
  # Whole modules the programs do not use.
  -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_concurrent=OFF
  -DFEATURE_printsupport=OFF -DFEATURE_testlib=OFF -DFEATURE_xml=OFF
  # Debian's +dfsg source has no src/3rdparty/wintab, which tablet input needs.
  -DFEATURE_tabletevent=OFF
)
key="$( (echo "$qt_version $gcc_version ${options[*]}"; cat "$toolchain_source") | sha256sum | cut -c1-12)"
prefix="$cache_parent/qt6-mingw-${qt_version%%+*}-gcc$gcc_version-$key"
# shellcheck source=windows_cache.sh
source "$root/scripts/windows_cache.sh"
use_cache_or_lock "$prefix" "$cache_parent/.lock" "${1:-}"

# An interrupted build goes on where it stopped.
work="$cache_parent/work-$key"
mkdir -p "$work" "$prefix"
cp "$toolchain_source" "$prefix/toolchain.cmake"   # the installed Qt refers to it
start=$(date +%s)
if [ ! -f "$work/build/build.ninja" ]; then   # fetched and configured once
  source_dir="$(fetch_debian_source "$work" qt6-base "$qt_version")"
  # dpkg-source applied Debian's patches; take back the two that only make sense for
  # Debian's own host build.
  for patch in cross.patch force_shared_libzstd.patch; do
    if [ -f "$source_dir/debian/patches/$patch" ]; then
      patch -d "$source_dir" -R -p1 -s < "$source_dir/debian/patches/$patch" >&2
    fi
  done
  cmake -S "$source_dir" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$prefix/toolchain.cmake" \
    -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" >&2
fi
nice -n 19 cmake --build "$work/build" -j "${GYRO_QT_JOBS:-$(nproc)}" >&2
cmake --install "$work/build" --strip >&2
echo "Qt for Windows built in $(( ($(date +%s) - start) / 60 )) minutes: $prefix" >&2
rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix"
