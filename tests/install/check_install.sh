#!/usr/bin/env bash
# The installed suite and its packages: check_install.sh BUILD_DIR SOURCE_DIR
# Installs into a temporary prefix and checks that every program, file, menu entry
# and icon is there and that the entries are valid; makes the archive and the
# Debian package and checks their contents and dependencies; runs gyro_export from
# an unpacked, read-only copy, which must read its shipped defaults.
set -euo pipefail
build="$1"
source="$2"
work="$(mktemp -d)"
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# The programs and their shipped files, from the build's list of programs.
programs=()
shipped=(direction_gyro/textur1.bmp)
while read -r program family files; do
  programs+=("$program")
  for file in $files; do shipped+=("$program/$file"); done
done < "$build/programs.txt"
[ ${#programs[@]} -gt 0 ] || fail "no programs in $build/programs.txt"

cmake --install "$build" --prefix "$work/prefix" >/dev/null
p="$work/prefix"
for program in "${programs[@]}" gyro_export; do
  [ -x "$p/lib/gyro_suite/$program" ] || fail "no program $program"
  [ "$(readlink -f "$p/bin/$program")" = "$(readlink -f "$p/lib/gyro_suite/$program")" ] || fail "no link bin/$program"
done
for file in "${shipped[@]}"; do
  cmp -s "$p/lib/gyro_suite/$(basename "$file")" "$source/$file" || fail "shipped $file differs or is missing"
done
for program in "${programs[@]}"; do
  entry="$p/share/applications/gyro_suite-$program.desktop"
  [ -f "$entry" ] || fail "no menu entry for $program"
  desktop-file-validate "$entry" | grep -v '^.*: hint: ' && fail "$entry does not validate" || true
  grep -qx "Exec=$program" "$entry" || fail "$entry does not start $program"
  grep -qx "Icon=gyro_suite-$program" "$entry" || fail "$entry names another icon"
  grep -qx "Categories=Education;Science;Physics;" "$entry" || fail "$entry has other categories"
  LC_ALL=C grep -q $'^Name=.*[\xd0\xd1]' "$entry" || fail "$entry has no Russian name"
  for size in 16 24 32 48 64 128 256; do
    icon="$p/share/icons/hicolor/${size}x${size}/apps/gyro_suite-$program.png"
    [ -f "$icon" ] || fail "no ${size}px icon for $program"
    file "$icon" | grep -q "PNG image data, $size x $size" || fail "$icon is not a ${size}px PNG"
  done
done
[ -f "$p/share/doc/gyro_suite/guide.md" ] || fail "no guide"

# The packages.
cpack --config "$build/CPackConfig.cmake" -G "TGZ;DEB" -B "$work/packages" >/dev/null
deb="$(ls "$work"/packages/*.deb)"
tgz="$(ls "$work"/packages/*.tar.gz)"
info="$(dpkg-deb --info "$deb")"
for dependency in libqt6widgets6 libqt6opengl6 libqt6gui6 libqt6core6 libopengl0; do
  grep -q "^ Depends:.*\b$dependency\b" <<<"$info" || fail "the package does not depend on $dependency"
done
# The programs draw their round solids themselves: no GLU.
! grep -q "^ Depends:.*\blibglu" <<<"$info" || fail "the package still depends on GLU"
contents="$(dpkg-deb --contents "$deb")"
for program in "${programs[@]}"; do
  grep -q " ./usr/lib/gyro_suite/$program\$" <<<"$contents" || fail "the package lacks $program"
  grep -q " ./usr/bin/$program -> ../lib/gyro_suite/$program\$" <<<"$contents" || fail "the package lacks bin/$program"
  grep -q " ./usr/share/applications/gyro_suite-$program.desktop\$" <<<"$contents" || fail "the package lacks the entry of $program"
done

# Unpacked and made read-only, as an installed copy: it still reads the defaults.
mkdir "$work/root"
dpkg-deb -x "$deb" "$work/root"
chmod -R a-w "$work/root"
"$work/root/usr/bin/gyro_export" gimbal_sim > "$work/installed.csv"
"$build/bin/gyro_export" gimbal_sim --params "$source/gimbal_sim/gimbal_sim.dat" > "$work/built.csv"
cmp -s "$work/installed.csv" "$work/built.csv" || fail "the installed gyro_export does not read its shipped defaults"

# The archive: one top folder, the programs beside their files.
tar -xzf "$tgz" -C "$work"
top="$work/$(tar -tzf "$tgz" | awk -F/ 'NR == 1 { print $1 }')"
[ -x "$top/bin/pendulum_sim" ] && [ -f "$top/lib/gyro_suite/pendulum_sim_v.dat" ] || fail "the archive lacks its programs"
"$top/bin/gyro_export" pendulum_sim --stats > /dev/null || fail "the unpacked gyro_export does not run"
echo "install tree, entries, icons and packages: ok"
