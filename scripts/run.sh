#!/usr/bin/env bash
# Builds everything and starts a program: scripts/run.sh [PROGRAM] (default gyroaccel_sim).
# For now the programs run headless through gyro_export, which prints the run as CSV.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install_deps.sh"
"$root/scripts/build.sh" build -DCMAKE_BUILD_TYPE=Release
exec "$root/build/bin/gyro_export" "${1:-gyroaccel_sim}"
