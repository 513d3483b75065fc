#!/usr/bin/env bash
# Builds everything and starts a program: scripts/run.sh [PROGRAM [ARGS...]]
# PROGRAM is gyroaccel_sim (the default), gimbal_sim, dadidavi, orthodrome_sim,
# pendulum_sim, or gyro_export.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install_deps.sh"
"$root/scripts/build.sh" build -DCMAKE_BUILD_TYPE=Release
program="${1:-gyroaccel_sim}"
[ $# -gt 0 ] && shift
exec "$root/build/bin/$program" "$@"
