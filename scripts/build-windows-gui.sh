#!/usr/bin/env bash
# The five programs for Windows, their portable archive and their installer: builds
# Qt for MinGW and Mesa's software OpenGL once (scripts/build-qt-windows.sh and
# scripts/build-mesa-windows.sh, 35 to 80 and about 30 to 60 minutes the first
# time, then cached), cross-compiles the programs and gyro_export against Qt into
# build-windows-gui/, and makes build-windows-gui/gyro-suite-1.0.0-win64.zip and
# build-windows-gui/gyro-suite-1.0.0-win64.msi. Prints the two paths.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
qt="$("$root/scripts/build-qt-windows.sh" "$@")"
mesa="$("$root/scripts/build-mesa-windows.sh" "$@")"
"$root/scripts/install_deps.sh" cmake ninja-build g++-mingw-w64-x86-64-posix qt6-base-dev-tools \
  qt6-translations-l10n zip python3-markdown >&2
"$root/scripts/build.sh" build-windows-gui -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DGYRO_BUILD_TESTS=OFF -DGYRO_BUILD_BENCH=OFF -DCMAKE_EXE_LINKER_FLAGS=-s \
  -DGYRO_SOFTWARE_OPENGL="$mesa" >&2
(cd "$root/build-windows-gui" && rm -f gyro-suite-*-win64.zip && cpack -G ZIP >/dev/null)
ls "$root"/build-windows-gui/gyro-suite-*-win64.zip
"$root/scripts/make-msi.sh" "$root/build-windows-gui"
