#!/usr/bin/env bash
# The Debian package on a fresh system: check_deb_in_chroot.sh BUILD_DIR SOURCE_DIR CACHE_DIR
# Bootstraps a minimal Debian of the host's release into a scratch folder, installs the
# package there with apt as a teacher would (its dependencies from the archive), and,
# as an ordinary user on a virtual X server, starts every program: each shows its main
# window, runs on "Визуализация" and draws its scene through the installed system's
# OpenGL, having copied its files into the user's own folder (the installed folder
# is read-only); one table program saves its parameters there. The installed
# gyro_export reads the shipped defaults.
# Needs root (chroot, mounts) and the Debian archive; exits 77 (skipped) without root.
# CACHE_DIR keeps the bootstrapped base and apt's downloads between runs; every run
# starts from the pristine base.
set -euo pipefail
build="$1"
source="$2"
cache="$3"

if [ -z "${GYRO_PRIVATE_MOUNTS:-}" ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: installing into a chroot needs root"
    exit 77
  fi
  # Every mount below lives in a private namespace and goes with it.
  GYRO_PRIVATE_MOUNTS=1 exec unshare --mount --propagation private bash "$0" "$@"
fi

programs=()
while read -r program _; do programs+=("$program"); done < "$build/programs.txt"
work="$(mktemp -d)"
root="$work/root"
cleanup() {
  local status=$?
  # shellcheck disable=SC2046
  kill $(jobs -p) 2>/dev/null || true   # programs left by a failed check, the X server
  wait 2>/dev/null || true
  # After a failure the X server's log and the programs' output are kept for a look.
  if [ "$status" -ne 0 ]; then
    mkdir -p "$build/package-test-logs"
    cp "$work"/*.log "$build/package-test-logs/" 2>/dev/null || true
    echo "logs kept in $build/package-test-logs" >&2
  fi
  for mounted in tmp/.X11-unix var/cache/apt/archives proc; do
    umount "$root/$mounted" 2>/dev/null || true
  done
  rm -rf --one-file-system "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The base system: the host's release from the host's mirror, bootstrapped once.
. /etc/os-release
mirror="$(awk '/^URIs:/ && $2 !~ /security/ { print $2; exit }' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)"
mirror="${mirror:-http://deb.debian.org/debian}"
base="$cache/base-$VERSION_CODENAME.tar"
mkdir -p "$cache/archives/partial" "$root"
if [ ! -f "$base" ]; then
  debootstrap --variant=minbase "$VERSION_CODENAME" "$root" "$mirror" > "$work/debootstrap.log" 2>&1 ||
    { tail -20 "$work/debootstrap.log"; fail "debootstrap of $VERSION_CODENAME from $mirror"; }
  tar -C "$root" -cf "$base.part" . && mv "$base.part" "$base"
else
  tar -C "$root" -xf "$base"
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
mount --bind "$cache/archives" "$root/var/cache/apt/archives"

# The package, installed as `apt install ./gyro-suite_….deb` would.
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/packages" > /dev/null 2>&1
cp "$work"/packages/*.deb "$root/tmp/gyro-suite.deb"
chroot "$root" apt-get update -q > "$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get update"; }
chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q /tmp/gyro-suite.deb >> "$work/apt.log" 2>&1 ||
  { tail -30 "$work/apt.log"; fail "the package does not install"; }
chroot "$root" useradd -m student
as_student() { chroot --userspec=student:student "$root" env HOME=/home/student "$@"; }
# In the background: the job's pid is then the program's own.
start_as_student() { exec chroot --userspec=student:student "$root" env HOME=/home/student "$@"; }

# gyro_export reads the shipped defaults beside it.
as_student /usr/bin/gyro_export gimbal_sim > "$work/installed.csv"
"$build/bin/gyro_export" gimbal_sim --params "$source/gimbal_sim/gimbal_sim.dat" > "$work/built.csv"
cmp -s "$work/installed.csv" "$work/built.csv" || fail "the installed gyro_export does not read its shipped defaults"

# A virtual X server on the host; the programs in the chroot reach it through its socket.
# -noreset: by default the server resets when its last client leaves, and a program
# started during that reset (between two programs, slow under load) cannot connect.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3> "$work/display" 2> "$work/xvfb.log" &
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$work/display")"
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"

# shellcheck source=window_keys.sh
source "$source/tests/install/window_keys.sh"

for program in "${programs[@]}"; do
  start_as_student "/usr/bin/$program" > "$work/$program.log" 2>&1 &
  pid=$!
  main="$(window_of "$program" . 30)"
  [ -n "$main" ] || { cat "$work/$program.log"; fail "$program shows no window"; }
  sleep 1   # keys pressed as the window maps are lost

  scene="$(open_by_keys "$program" "$main" '^Визуализация$' "Tab space" "Tab space")"
  [ -n "$scene" ] || { cat "$work/$program.log"; fail "$program opens no scene window"; }
  sleep 1
  read -r coloured shades < <(xwd -silent -id "$scene" | python3 "$source/tests/install/coloured_pixels.py" 0.6)
  echo "$program: scene drawn with $coloured coloured pixels in $shades shades"
  [ "$coloured" -ge 500 ] && [ "$shades" -ge 10 ] || fail "$program's scene is not drawn ($coloured pixels)"
  if grep -Ei "failed|could not|cannot|error" "$work/$program.log"; then
    fail "$program reports errors"
  fi
  kill "$pid"
  wait "$pid" 2> /dev/null || true
done
# The programs cannot write into /usr/lib/gyro_suite: the first run copied each
# program's files into the student's own folder, where they are read and saved.
own="/home/student/.local/share/gyro-suite"
while read -r program _ files; do
  for file in $files; do
    [ -f "$root$own/$file" ] || fail "$program did not copy $file into $own"
    [ "$(chroot "$root" stat -c %U "$own/$file")" = student ] || fail "$own/$file does not belong to the student"
  done
done < "$build/programs.txt"
before="$(stat -c %i "$root$own/gyroaccel_sim.dat")"
start_as_student /usr/bin/gyroaccel_sim > "$work/save.log" 2>&1 &
pid=$!
main="$(window_of gyroaccel_sim . 30)"
sleep 1
parameters="$(open_by_keys gyroaccel_sim "$main" "^Исходные данные — файлы в $own\$" space "Tab space" "Tab space")"
[ -n "$parameters" ] || fail "gyroaccel_sim's parameter window does not name the student's folder"
keys_to "$parameters" Return
sleep 1
[ -z "$(window_of gyroaccel_sim '^Параметры не сохранены$' 2)" ] || fail "gyroaccel_sim refused to save in $own"
[ "$(stat -c %i "$root$own/gyroaccel_sim.dat")" != "$before" ] || fail "gyroaccel_sim did not save its parameters"
kill -0 "$pid" 2> /dev/null || fail "gyroaccel_sim ended after saving"
kill "$pid"
wait "$pid" 2> /dev/null || true
echo "the package installs on a fresh $PRETTY_NAME and every program works there: ok"
