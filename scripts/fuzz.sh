#!/usr/bin/env bash
# Fuzzes every reader with libFuzzer: scripts/fuzz.sh [SECONDS_PER_TARGET]
# (20 s each when not told; the test command uses that, run it longer by hand).
# Each target first replays its kept regression inputs, then starts from its seed
# corpus of real files (copied: the seeds in the repository stay as they are). An
# input that makes a target fail is kept in tests/fuzz/regressions/<target>/ and
# the script fails.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-20}"
CXX=clang++ "$root/scripts/build.sh" build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGYRO_GUI=OFF \
  -DGYRO_BUILD_TESTS=OFF -DGYRO_BUILD_BENCH=OFF -DGYRO_FUZZ=ON

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=0
for target in table_parameters variant_file editable_text number; do
  binary="$root/build-fuzz/bin/${target}_fuzz"
  kept="$root/tests/fuzz/regressions/$target"
  mkdir -p "$kept"
  if compgen -G "$kept/*" >/dev/null; then
    "$binary" "$kept"/* >"$work/$target.replay.log" 2>&1 || {
      echo "fuzz: $target fails on a kept regression input"; tail -30 "$work/$target.replay.log"; failed=1; continue; }
  fi
  mkdir -p "$work/$target"
  cp "$root/tests/fuzz/corpus/$target"/* "$work/$target/"
  if "$binary" -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$kept/" "$work/$target" >"$work/$target.log" 2>&1; then
    echo "fuzz: $target held for $seconds s ($(grep -o 'stat::number_of_executed_units: [0-9]*' "$work/$target.log" | grep -o '[0-9]*' || echo '?') runs)"
  else
    echo "fuzz: $target FAILED; the input is kept in tests/fuzz/regressions/$target/"
    grep -E "ERROR|SUMMARY|==[0-9]+==|#[0-9]+ 0x" "$work/$target.log" | head -30
    failed=1
  fi
done
exit $failed
