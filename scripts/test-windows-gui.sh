#!/usr/bin/env bash
# The Windows programs proven under Wine on a virtual X server: the portable archive
# unpacked into a folder with a Cyrillic name; every program shows its main window
# with its Russian title and opens its scene by keys, and the scene is drawn;
# gyroaccel_sim accepts its parameters, which are written beside it with Windows
# line breaks; the archive's
# gyro_export.exe computes what the Linux build does. Screenshots of the main
# windows and scenes are left in build-windows-gui/wine-test/shots.
# Needs Qt for Windows, built once by scripts/build-windows-gui.sh (35 to 80
# minutes); without it this step says so and passes.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if ! "$root/scripts/build-qt-windows.sh" --cached > /dev/null 2>&1; then
  echo "Windows programs under Wine: skipped, Qt for Windows is not built on this machine" \
       "(bash scripts/build-windows-gui.sh builds it once)."
  exit 0
fi
"$root/scripts/install_deps.sh" wine64 xvfb xauth xdotool x11-utils x11-apps unzip python3
zip="$("$root/scripts/build-windows-gui.sh" | tail -1)"
fail() { echo "FAIL: $*" >&2; exit 1; }

work="$root/build-windows-gui/wine-test"
rm -rf "$work"
mkdir -p "$work/shots"
folder="$work/Лаборатория Иван"
unzip -q "$zip" -d "$folder"
app="$(find "$folder" -mindepth 1 -maxdepth 1 -type d | head -1)"

# A fresh prefix for every run (a few seconds; the add-on installers skipped).
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=/usr/lib/wine/wine64
# -noreset: by default the server resets when its last client leaves, and a program
# started during that reset (between two programs, slow under load) cannot connect.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3> "$work/display" 2> "$work/xvfb.log" &
xvfb=$!
cleanup() {
  /usr/lib/wine/wineserver -k 2> /dev/null || true
  kill "$xvfb" 2> /dev/null || true
}
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$work/display")"
"$wine" wineboot --init > "$work/wineboot.log" 2>&1 || fail "Wine does not start (see $work/wineboot.log)"
/usr/lib/wine/wineserver -w

# Wine names a window's class after its .exe.
WINDOW_CLASS_SUFFIX='\.exe'
# shellcheck source=../tests/install/window_keys.sh
source "$root/tests/install/window_keys.sh"
shot() { xwd -silent -id "$1" > "$work/shots/$2.xwd"; }
# A program of the archive started under Wine, not as a child of this shell (whose
# notices of its end would mix with the output), and every program ended.
start() { (cd "$app" && setsid -f "$wine" "./$1" > "$2" 2>&1); }
stop() {
  /usr/lib/wine/wineserver -k
  /usr/lib/wine/wineserver -w
}

while read -r program _; do
  start "$program.exe" "$work/$program.log"
  main="$(window_of "$program" . 60)"
  [ -n "$main" ] || fail "$program.exe shows no window (see $work/$program.log)"
  title="$(xdotool getwindowname "$main")"
  echo "$program.exe: «$title»"
  # Cyrillic letters are two bytes in UTF-8, the first 0xD0 or 0xD1.
  printf '%s' "$title" | LC_ALL=C grep -q $'[\xd0\xd1]' || fail "$program.exe's title is not Russian: $title"
  sleep 2   # keys pressed as the window maps are lost
  shot "$main" "main_$program"
  scene="$(open_by_keys "$program" "$main" '^Визуализация$' "Tab space" "Tab space")"
  [ -n "$scene" ] || fail "$program.exe opens no scene window"
  sleep 2
  shot "$scene" "scene_$program"
  read -r coloured shades < <(python3 "$root/tests/install/coloured_pixels.py" 0.6 < "$work/shots/scene_$program.xwd")
  echo "$program.exe: scene drawn with $coloured coloured pixels in $shades shades"
  [ "$coloured" -ge 500 ] && [ "$shades" -ge 10 ] || fail "$program.exe's scene is not drawn ($coloured pixels)"
  stop
done < "$root/build-windows-gui/programs.txt"

# Parameters accepted in the parameter window are written beside the program.
before="$(stat -c %Y "$app/gyroaccel_sim.dat")"
sleep 1.1
start gyroaccel_sim.exe "$work/save.log"
main="$(window_of gyroaccel_sim . 60)"
sleep 2
parameters="$(open_by_keys gyroaccel_sim "$main" '^Исходные данные$' space "Tab space" "Tab space")"
[ -n "$parameters" ] || fail "gyroaccel_sim.exe opens no parameter window"
keys_to "$parameters" Return
for _ in $(seq 40); do [ "$(stat -c %Y "$app/gyroaccel_sim.dat")" != "$before" ] && break; sleep 0.25; done
[ "$(stat -c %Y "$app/gyroaccel_sim.dat")" != "$before" ] || fail "gyroaccel_sim.exe did not write its parameters"
# The same values, with Windows line breaks as the original programs wrote them.
sed 's/$/\r/' "$root/gyroaccel_sim/gyroaccel_sim.dat" | cmp -s - "$app/gyroaccel_sim.dat" ||
  fail "gyroaccel_sim.exe wrote its unchanged parameters differently"
stop

# The archive's gyro_export.exe, beside the Qt DLLs, runs to the same results.
linux_export="$root/build/bin/gyro_export"
[ -x "$linux_export" ] || linux_export="$root/build-windows/linux/bin/gyro_export"
for program in gimbal_sim orthodrome_sim; do
  (cd "$app" && "$wine" ./gyro_export.exe "$program") > "$work/$program.windows.csv"
  "$linux_export" "$program" > "$work/$program.linux.csv"
  cmp -s "$work/$program.windows.csv" "$work/$program.linux.csv" || fail "gyro_export.exe $program differs from Linux"
done
echo "Windows programs under Wine: all five started from a Cyrillic folder and drew their scenes; archive $(du -h "$zip" | cut -f1)."
