#!/usr/bin/env bash
# The Windows installer under Wine, as a lab's administrator and a student use it:
# check_msi_under_wine.sh MSI WORK_FOLDER, with DISPLAY set to a running X server.
#  - installed per user, quietly, into the user's own programs folder
#    (AppData\Local\Programs): the Start-menu folder "Гироскопические тренажёры"
#    holds the five programs and the guide, every program starts from its entry
#    and keeps its parameter files beside it, the suite is listed among the
#    installed programs; uninstalled, nothing of it is left;
#  - installed per machine (ALLUSERS=1) into a folder a student cannot write (made
#    read-only here): every program started from the menu finds its parameter files
#    copied into the student's own folder, gyroaccel_sim names that folder in its
#    parameter window and saves there; uninstalled, the programs are gone and the
#    student's files stay.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
msi="$1"
work="$2"
fail() { echo "FAIL (installer): $*" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work"
# A Russian Windows, as in the lab: Wine takes its ANSI code page (1251) from the
# locale, and writes the Start-menu entries' Cyrillic paths in it; under the C
# locale they became question marks and no entry started its program.
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
locale -a | grep -qix 'ru_RU.utf8' || $sudo localedef -i ru_RU -f UTF-8 ru_RU.UTF-8
export LANG=ru_RU.UTF-8
unset LC_ALL
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=/usr/lib/wine/wine64
"$wine" wineboot --init > "$work/wineboot.log" 2>&1 || fail "Wine does not start (see $work/wineboot.log)"
/usr/lib/wine/wineserver -w
WINDOW_CLASS_SUFFIX='\.exe'
# shellcheck source=window_keys.sh
source "$root/tests/install/window_keys.sh"
stop() {
  /usr/lib/wine/wineserver -k 2> /dev/null || true
  /usr/lib/wine/wineserver -w
}
readonly_folder=""
cleanup() {
  /usr/lib/wine/wineserver -k 2> /dev/null || true
  [ -z "$readonly_folder" ] || umount "$readonly_folder" 2> /dev/null || true
}
trap cleanup EXIT

suite="Гироскопические тренажёры"
drive="$WINEPREFIX/drive_c"
user="${USER:-$(id -un)}"
user_menu="$drive/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/$suite"
common_menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/$suite"
own="$drive/users/$user/AppData/Roaming/gyro-suite"
programs="$(cut -d' ' -f1 "$root/build-windows-gui/programs.txt")"

installed_folder() { dirname "$(find "$drive" -name gyroaccel_sim.exe -path "*/$suite/*" | head -1)"; }
# Listed among the installed programs (Wine prints the Russian name as question
# marks, so the package's product code is looked for).
product="$(msiinfo export "$msi" Property | sed -n 's/^ProductCode\t\(.*\)\r\?$/\1/p' | tr -d '\r')"
[ -n "$product" ] || fail "the package has no product code"
listed() { grep -qiF "$product|||" <<< "$("$wine" uninstaller --list 2> /dev/null)"; }

# Every program of a menu folder starts from its entry with its main window, and
# finds its parameter files in FOLDER: start_from_menu MENU FOLDER.
start_from_menu() {
  local menu="$1" folder="$2" program main file
  [ "$(find "$menu" -name '*.lnk' | wc -l)" -eq 6 ] || fail "the menu folder does not hold six entries: $(ls "$menu")"
  for program in $programs; do
    local entry
    entry="$(sed -n 's/^Name=//p' "$root/$program/menu_entry.desktop.in").lnk"
    [ -f "$menu/$entry" ] || fail "no menu entry «$entry» in $menu"
    (setsid -f "$wine" start /unix "$menu/$entry" > "$work/$program-menu.log" 2>&1)
    main="$(window_of "$program" . 60)"
    [ -n "$main" ] || fail "the menu entry «$entry» starts no $program.exe"
    echo "  «$entry» starts $program.exe: «$(xdotool getwindowname "$main")»"
    stop
    for file in $(grep "^$program " "$root/build-windows-gui/programs.txt" | cut -d' ' -f3-); do
      [ -f "$folder/$file" ] || fail "$program.exe started from the menu has no $file in $folder"
    done
  done
  [ -f "$menu/Руководство пользователя.lnk" ] || fail "no guide in the menu"
}

uninstall() {
  "$wine" msiexec /x "$msi" /qn || fail "msiexec /x failed"
  /usr/lib/wine/wineserver -w
  [ -z "$(find "$drive" -path "*/$suite/*" -type f)" ] || fail "uninstalling left: $(find "$drive" -path "*/$suite/*" -type f)"
  ! listed || fail "the suite is still listed among the installed programs"
}

echo "per user:"
"$wine" msiexec /i "$msi" /qn || fail "msiexec /i failed"
/usr/lib/wine/wineserver -w
app="$(installed_folder)"
[ -n "$app" ] && [ "$app" != . ] || fail "msiexec /i installed no gyroaccel_sim.exe"
echo "  installed into ${app#"$drive"/}"
# Into the user's own programs folder, which needs no administrator rights.
[ "$app" = "$drive/users/$user/AppData/Local/Programs/$suite" ] || fail "a per-user install went into $app"
# and nothing of it among the machine's settings either.
remembered() { "$wine" reg query "$1\\Software\\gyro_suite\\gyro-suite" /v folder > /dev/null 2>&1; }
remembered HKCU && ! remembered HKLM || fail "a per-user install did not keep to the user's registry"
listed || fail "the suite is not listed among the installed programs"
# A folder the user may write: the programs keep their files beside them.
start_from_menu "$user_menu" "$app"
[ ! -e "$own" ] || fail "programs in a folder they may write made the user's folder $own"
uninstall
echo "  uninstalled: nothing left"

echo "per machine:"
"$wine" msiexec /i "$msi" ALLUSERS=1 /qn || fail "msiexec /i ALLUSERS=1 failed"
/usr/lib/wine/wineserver -w
app="$(installed_folder)"
[ -n "$app" ] && [ "$app" != . ] || fail "msiexec /i ALLUSERS=1 installed no gyroaccel_sim.exe"
echo "  installed into ${app#"$drive"/}"
[ "$app" = "$drive/Program Files/$suite" ] || fail "a per-machine install went into $app"
# Windows puts a per-machine install's entries into the menu of all users; Wine's
# msiexec puts them into the installing user's.
machine_menu="$common_menu"
[ -d "$machine_menu" ] || machine_menu="$user_menu"
# Program Files as a student sees it: closed for writing. Each program's first run
# copies its shipped files into the user's own folder.
mount --bind "$app" "$app"
readonly_folder="$app"
mount -o remount,bind,ro "$app"
start_from_menu "$machine_menu" "$own"
shipped="$(md5sum < "$app/gyroaccel_sim.dat")"
# The copy is the shipped file as it is; accepted, the parameters are written anew,
# with Windows line breaks.
saved="$work/gyroaccel_sim.saved"
sed 's/$/\r/' "$root/gyroaccel_sim/gyroaccel_sim.dat" > "$saved"
! cmp -s "$saved" "$own/gyroaccel_sim.dat" || fail "the copied parameter file already looks saved"
(setsid -f "$wine" start /unix "$machine_menu/$(sed -n 's/^Name=//p' "$root/gyroaccel_sim/menu_entry.desktop.in").lnk" \
   > "$work/save.log" 2>&1)
main="$(settled_window_of gyroaccel_sim . 60)"
[ -n "$main" ] || fail "gyroaccel_sim.exe does not start from a read-only folder"
parameters="$(open_by_keys gyroaccel_sim "$main" '^Исходные данные — файлы в .*gyro-suite$' space "Tab space" "Tab space")"
[ -n "$parameters" ] || fail "gyroaccel_sim's parameter window does not name the user's folder"
echo "  «$(xdotool getwindowname "$parameters")»"
keys_to "$parameters" Return
for _ in $(seq 40); do cmp -s "$saved" "$own/gyroaccel_sim.dat" && break; sleep 0.25; done
cmp -s "$saved" "$own/gyroaccel_sim.dat" || fail "gyroaccel_sim.exe did not save its parameters in the user's folder"
[ "$(md5sum < "$app/gyroaccel_sim.dat")" = "$shipped" ] || fail "the installed parameter file changed"
stop
umount "$app"
readonly_folder=""
echo "  saved in the user's folder ${own#"$drive"/}"
uninstall
[ -f "$own/gyroaccel_sim.dat" ] || fail "uninstalling removed the user's parameter files"
echo "  uninstalled: the program is gone, the user's files stay"
echo "Windows installer under Wine: ok ($(du -h "$msi" | cut -f1))"
