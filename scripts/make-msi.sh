#!/usr/bin/env bash
# The Windows installer from a built Windows tree: make-msi.sh BUILD_FOLDER.
# Installs the tree as the portable archive holds it, lists its files for wixl,
# adds a Start-menu folder "Гироскопические тренажёры" with each program (named as
# in its Linux menu entry) and the guide, and prints the MSI's path.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "$1" && pwd)"
"$root/scripts/install_deps.sh" wixl msitools >&2

version="$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")"
work="$build/msi"
rm -rf "$work"
mkdir -p "$work/tree"
cmake --install "$build" --prefix "$work/tree" > /dev/null

suite="Гироскопические тренажёры"
# Start-menu entries: Windows resolves [INSTALLDIR] to wherever the package went.
# Each is named in ASCII for wixl and renamed below: id, short name, Russian name.
entries=()
shortcuts=""
add_entry() {
  shortcuts+="        <Shortcut Id=\"$1\" Name=\"$1\" Target=\"[INSTALLDIR]$3\" WorkingDirectory=\"INSTALLDIR\"/>"$'\n'
  entries+=("$1|$2|$4")
}
while read -r program _; do
  short="$(printf '%s' "$program" | tr -cd 'a-z' | cut -c1-6 | tr a-z A-Z)~1"
  add_entry "menu_$program" "$short" "$program.exe" "$(sed -n 's/^Name=//p' "$root/$program/menu_entry.desktop.in")"
done < "$build/programs.txt"
add_entry menu_guide "GUIDE~1" 'doc\guide.html' "Руководство пользователя"

python3 - "$root/cmake/gyro-suite.wxs.in" "$work/gyro-suite.wxs" "$version" "$shortcuts" <<'EOF'
import sys
template, target, version, shortcuts = sys.argv[1:]
text = open(template, encoding="utf-8").read()
open(target, "w", encoding="utf-8").write(text.replace("@VERSION@", version).replace("@SHORTCUTS@", shortcuts))
EOF

# wixl reads the files relative to the folder it runs in.
cd "$work"
find tree -type f | sort |
  wixl-heat --prefix tree/ --directory-ref INSTALLDIR --component-group InstalledFiles \
            --var var.SourceDir --win64 > files.wxs
msi="$build/gyro-suite-$version-win64.msi"
wixl --arch x64 -D SourceDir=tree -D Win64=yes -o "$msi" gyro-suite.wxs files.wxs >&2

# The Russian texts, in code page 1251 (Windows Installer reads a package's text
# in the package's code page).
printf '\r\n\r\n1251\t_ForceCodepage\r\n' > _ForceCodepage.idt
queries=(-i _ForceCodepage.idt)
# set_value TABLE COLUMN VALUE KEY [KEY_COLUMN]: most tables' key column is named
# after the table.
set_value() { queries+=(-q "UPDATE \`$1\` SET \`$2\` = '$3' WHERE \`${5:-$1}\` = '$4'"); }
set_value Property Value "$suite $version" ProductName
set_value Property Value "Учебные тренажеры гироскопических приборов" ARPCOMMENTS
set_value Directory DefaultDir "GYROSU~1|$suite" INSTALLDIR
set_value Directory DefaultDir "GYROSU~1|$suite" MenuFolder
set_value CustomAction Target "[LocalAppDataFolder]Programs\\$suite\\" PerUserFolder Action
set_value Feature Title "Тренажеры" Programs
# wixl writes the root "per user or per machine" (HKMU) as 4, which Windows
# Installer does not know; it is -1.
queries+=(-q "UPDATE \`Registry\` SET \`Root\` = -1 WHERE \`Root\` = 4")
for entry in "${entries[@]}"; do
  IFS='|' read -r id short name <<< "$entry"
  set_value Shortcut Name "$short|$name" "$id"
done
msibuild "$msi" "${queries[@]}"
echo "$msi"
