#!/usr/bin/env bash
# Photographs the real windows for the user guide: scripts/guide-screenshots.sh [OUTDIR]
# (docs/images by default). Installs what is missing, builds, starts every program's
# windows under a virtual X server, and checks that every picture docs/guide.md
# shows was made.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/docs/images}"
"$root/scripts/install_deps.sh"
"$root/scripts/build.sh" build -DCMAKE_BUILD_TYPE=Release
mkdir -p "$out"
xvfb-run -a -s "-screen 0 1600x1200x24" env QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 \
  "$root/build/bin/guide_shots" "$out" >/dev/null
missing=0
for picture in $(grep -o 'images/[a-z_]*\.png' "$root/docs/guide.md" | sort -u); do
  [ -s "$out/${picture#images/}" ] || { echo "the guide shows $picture, which was not made" >&2; missing=1; }
done
[ "$missing" -eq 0 ]
echo "screenshots in $out"
