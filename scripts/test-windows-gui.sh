#!/usr/bin/env bash
# The Windows programs proven under Wine on a virtual X server.
# The portable archive, unpacked into a folder with a Cyrillic name: every program
# shows its main window with its Russian title, opens its scene and its graphs by
# keys, and both are drawn: with the OpenGL Wine offers, with the shipped software
# OpenGL forced (--opengl=software), and with a driver that offers only OpenGL 1.1,
# where the programs must fall back to the software OpenGL by themselves; each
# reports the renderer it drew with, and playback is measured with the first two.
# gyroaccel_sim accepts its parameters, which are written beside it with Windows
# line breaks; the archive's gyro_export.exe computes what the Linux build does.
# The installer: installed per user and per machine, every program starts from its
# Start-menu entry, an installed program whose folder cannot be written saves its
# parameters in the user's own folder, and uninstalling removes what was installed
# and leaves the user's files.
# Screenshots and logs are left in build-windows-gui/wine-test.
# Needs Qt for Windows and Mesa's software OpenGL, built once by
# scripts/build-windows-gui.sh (about 1 to 2 hours); without them this step says so
# and passes.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
for part in qt mesa; do
  if ! "$root/scripts/build-$part-windows.sh" --cached > /dev/null 2>&1; then
    echo "Windows programs under Wine: skipped, $([ $part = qt ] && echo Qt || echo "Mesa's software OpenGL")" \
         "for Windows is not built on this machine (bash scripts/build-windows-gui.sh builds it once)."
    exit 0
  fi
done
"$root/scripts/install_deps.sh" wine64 xvfb xauth xdotool x11-utils x11-apps unzip python3 msitools locales
{ read -r zip; read -r msi; } < <("$root/scripts/build-windows-gui.sh")
fail() { echo "FAIL: $*" >&2; exit 1; }

work="$root/build-windows-gui/wine-test"
rm -rf "$work"
mkdir -p "$work/shots"
grep -qx '[^/]*/opengl32sw\.dll' <<< "$(unzip -Z1 "$zip")" || fail "the archive holds no opengl32sw.dll"
folder="$work/Лаборатория Иван"
unzip -q "$zip" -d "$folder"
app="$(find "$folder" -mindepth 1 -maxdepth 1 -type d | head -1)"
# A program that imported the system's opengl32.dll would draw nothing with the
# software OpenGL: every OpenGL call must go through the library Qt chose.
while read -r program _; do
  ! x86_64-w64-mingw32-objdump -p "$app/$program.exe" | grep -qiE 'DLL Name: (opengl32|glu32)' ||
    fail "$program.exe imports the system's OpenGL"
done < "$root/build-windows-gui/programs.txt"

# A fresh prefix for every run (a few seconds; the add-on installers skipped).
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=/usr/lib/wine/wine64
# -noreset: by default the server resets when its last client leaves, and a program
# started during that reset (between two programs, slow under load) cannot connect.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3> "$work/display" 2> "$work/xvfb.log" &
xvfb=$!
mounted=""
cleanup() {
  /usr/lib/wine/wineserver -k 2> /dev/null || true
  [ -z "$mounted" ] || umount "$mounted" 2> /dev/null || true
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
# Whether the window $1 shows a drawing (at least 500 coloured pixels in at least $3
# shades: a lit scene has many, a graph's curve one), saved as $2.
check_drawn() {
  local coloured shades
  shot "$1" "$2"
  read -r coloured shades < <(python3 "$root/tests/install/coloured_pixels.py" 0.6 < "$work/shots/$2.xwd")
  echo "  $2: $coloured coloured pixels in $shades shades"
  [ "$coloured" -ge 500 ] && [ "$shades" -ge "$3" ] || fail "$2 is not drawn ($coloured pixels; see $work/shots)"
}
# A program under Wine, not as a child of this shell (whose notices of its end
# would mix with the output), and every program ended.
start() { (cd "$app" && setsid -f env "${@:3}" "$wine" "./$1" $OPENGL_OPTION > "$2" 2>&1); }
stop() {
  /usr/lib/wine/wineserver -k
  /usr/lib/wine/wineserver -w
}

# One program in one OpenGL: $1 program, $2 the case's name, $3 the renderer its
# log must name (a regular expression), $4 whether to measure playback; the
# environment after that.
prove_program() {
  local program="$1" case="$2" renderer="$3" measure="$4" log="$work/$1-$2.log" main scene graphs
  start "$program.exe" "$log" GYRO_PLAYBACK_REPORT=1 "${@:5}"
  main="$(settled_window_of "$program" . 60)"
  [ -n "$main" ] || fail "$program.exe shows no window (see $log)"
  title="$(xdotool getwindowname "$main")"
  # Cyrillic letters are two bytes in UTF-8, the first 0xD0 or 0xD1.
  printf '%s' "$title" | LC_ALL=C grep -q $'[\xd0\xd1]' || fail "$program.exe's title is not Russian: $title"
  [ "$case" = system ] && shot "$main" "main_$program"
  scene="$(open_by_keys "$program" "$main" '^Визуализация$' "Tab space" "Tab space")"
  [ -n "$scene" ] || fail "$program.exe opens no scene window"
  sleep 2
  check_drawn "$scene" "scene_${program}_$case" 10
  if [ "$measure" = yes ]; then
    # The start button has the focus: five seconds of playback at the shipped speed.
    keys_to "$scene" space
    sleep 5
    keys_to "$scene" space
  fi
  # The graphs button asks which curves first: the first one ticked.
  graphs="$(KEEP_WINDOWS="$main" open_by_tabs "$program" "$scene" '^Графики$' 40 '^Выбор графиков$' "space Return")"
  [ -n "$graphs" ] || fail "$program.exe opens no graphs window from its scene"
  sleep 2
  # Looked up again: Wine may have replaced the X window as the window settled.
  graphs="$(window_of "$program" '^Графики$' 10)"
  [ -n "$graphs" ] || fail "$program.exe's graphs window closed"
  check_drawn "$graphs" "graphs_${program}_$case" 1
  stop
  grep -E "^OpenGL: " "$log" | head -1 | sed "s/^/  $program, $case: /"
  grep -qE "^OpenGL: $renderer" "$log" || fail "$program.exe drew with another OpenGL than $renderer (see $log)"
  if [ "$measure" = yes ]; then
    grep -E "^Воспроизведение" "$log" | head -1 | sed "s/^/  $program, $case: /" | tee -a "$work/playback.txt"
  fi
}

while read -r program _; do
  echo "$program.exe:"
  OPENGL_OPTION="" prove_program "$program" system "" yes
  OPENGL_OPTION="--opengl=software" prove_program "$program" software "softpipe .*Mesa" yes
  # A driver of OpenGL 1.1 only, as Windows offers without a vendor's driver.
  OPENGL_OPTION="" prove_program "$program" opengl-1.1 "softpipe .*Mesa" no MESA_GL_VERSION_OVERRIDE=1.1
done < "$root/build-windows-gui/programs.txt"

OPENGL_OPTION=""
# Parameters accepted in the parameter window are written beside the program.
before="$(stat -c %Y "$app/gyroaccel_sim.dat")"
sleep 1.1
start gyroaccel_sim.exe "$work/save.log"
main="$(settled_window_of gyroaccel_sim . 60)"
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
echo "Windows archive under Wine: all five started from a Cyrillic folder and drew their scenes and graphs" \
     "with each OpenGL; archive $(du -h "$zip" | cut -f1)."

bash "$root/tests/install/check_msi_under_wine.sh" "$msi" "$work/msi"
