#!/usr/bin/env bash
# The Windows build, proven on Linux: cross-compiles the Qt-free part (the models,
# gyro_export and their tests) with MinGW-w64 into build-windows/, runs the tests
# under Wine, checks that gyro_export.exe writes for every program and variant the
# same CSV as the Linux build, and runs it from a folder with a Cyrillic name.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install_deps.sh" cmake ninja-build g++ libgtest-dev g++-mingw-w64-x86-64 wine64

export WINEDEBUG=-all
export WINEPREFIX="$root/build-windows/wine"   # Wine's own files, kept with the build
wine=/usr/lib/wine/wine64

"$root/scripts/build.sh" build-windows -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DGYRO_GUI=OFF -DGYRO_BUILD_BENCH=OFF
# A fresh prefix is set up here, once, rather than by whichever test starts first
# (a test that starts Wine while it sets up the prefix can fail at once).
"$wine" wineboot --init >/dev/null 2>&1 || true
/usr/lib/wine/wineserver -w || true
(cd "$root/build-windows" && ctest --output-on-failure)

# The Linux gyro_export to compare with: the main build's, or a Qt-free one.
linux_export="$root/build/bin/gyro_export"
if [ ! -x "$linux_export" ]; then
  "$root/scripts/build.sh" build-windows/linux -DCMAKE_BUILD_TYPE=Release -DGYRO_GUI=OFF \
    -DGYRO_BUILD_TESTS=OFF -DGYRO_BUILD_BENCH=OFF
  linux_export="$root/build-windows/linux/bin/gyro_export"
fi

bin="$root/build-windows/bin"
out="$root/build-windows/compare"
mkdir -p "$out"
compare() {   # name, arguments...
  local name="$1"; shift
  (cd "$bin" && "$wine" ./gyro_export.exe "$@" > "$out/$name.windows.csv")
  "$linux_export" "$@" > "$out/$name.linux.csv"
  if ! cmp -s "$out/$name.windows.csv" "$out/$name.linux.csv"; then
    echo "gyro_export.exe $* differs from the Linux build" >&2
    exit 1
  fi
}
while read -r program family _; do
  if [ "$family" = direction_gyro ]; then
    for variant in without with; do
      compare "${program}_$variant" "$program" --variant "$variant"
    done
  else
    compare "$program" "$program"
  fi
done < "$root/build-windows/programs.txt"

# From a student's folder: the default file beside the executable, and a file
# named on the command line, both under Cyrillic names.
cyrillic="$root/build-windows/Лаборатория Иван"
rm -rf "$cyrillic"
mkdir -p "$cyrillic"
cp "$bin/gyro_export.exe" "$bin/gimbal_sim.dat" "$cyrillic/"
cp "$bin/gyroaccel_sim.dat" "$cyrillic/параметры.dat"
(cd "$cyrillic" && "$wine" ./gyro_export.exe gimbal_sim --stats > "$out/cyrillic_default.csv")
(cd "$cyrillic" && "$wine" ./gyro_export.exe gyroaccel_sim --stats --params "параметры.dat" > "$out/cyrillic_params.csv")
"$linux_export" gimbal_sim --stats | cmp -s - "$out/cyrillic_default.csv" || { echo "default file in a Cyrillic folder: wrong result" >&2; exit 1; }
"$linux_export" gyroaccel_sim --stats | cmp -s - "$out/cyrillic_params.csv" || { echo "--params with a Cyrillic name: wrong result" >&2; exit 1; }
echo "Windows build: tests passed under Wine; gyro_export.exe agrees with Linux to the last digit."
