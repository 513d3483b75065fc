#!/usr/bin/env bash
# Builds and runs every test twice: an optimised build, then one under
# AddressSanitizer and UndefinedBehaviorSanitizer (with the seeded monkey in every
# program's windows); fuzzes every reader for a short while (libFuzzer, Clang);
# then the Windows cross-build's tests under Wine, and the five windowed programs of
# the Windows archive and installer under Wine (where Qt and Mesa for Windows have
# been built on this machine). The install tree and packages are checked among the
# tests, and the user guide's screenshots are made once.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install_deps.sh"

"$root/scripts/build.sh" build -DCMAKE_BUILD_TYPE=Release
(cd "$root/build" && ctest --output-on-failure -j "$(nproc)")
# The user guide's screenshots can still be made (into a scratch folder).
"$root/scripts/guide-screenshots.sh" "$(mktemp -d)"

"$root/scripts/build.sh" build-sanitize -DCMAKE_BUILD_TYPE=Debug -DGYRO_SANITIZE=ON -DGYRO_BUILD_BENCH=OFF
(cd "$root/build-sanitize" && ctest --output-on-failure -j "$(nproc)")

"$root/scripts/fuzz.sh" 10

"$root/scripts/test-windows.sh"
"$root/scripts/test-windows-gui.sh"
