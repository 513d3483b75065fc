#!/usr/bin/env bash
# The rerun wrapper: runs again only after the leak checker's own crash at exit.
set -uo pipefail
wrapper="$(dirname "$0")/rerun_after_tracer_crash.sh"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# A fake test: prints its first argument's lines on its first $2 runs, then passes.
cat > "$dir/fake" <<'FAKE'
#!/usr/bin/env bash
count_file="$3"
n=$(( $(cat "$count_file" 2>/dev/null || echo 0) + 1 )); echo "$n" > "$count_file"
if [ "$n" -le "$2" ]; then printf '%b\n' "$1"; exit 1; fi
echo "[  PASSED  ] 2 tests."
FAKE
chmod +x "$dir/fake"
tracer='[  PASSED  ] 2 tests.\nTracer caught signal 11: addr=0x2220\n==1==LeakSanitizer has encountered a fatal error.'
leak='[  PASSED  ] 2 tests.\n==1==ERROR: LeakSanitizer: detected memory leaks\nTracer caught signal 11\n==1==LeakSanitizer has encountered a fatal error.'
failed='[  FAILED  ] Some.Test\nTracer caught signal 11\n==1==LeakSanitizer has encountered a fatal error.'

run() { rm -f "$dir/count"; bash "$wrapper" "$dir/fake" "$1" "$2" "$dir/count" > "$dir/out" 2>&1; echo $?; }

[ "$(run "$tracer" 1)" = 0 ] || fail "one tracer crash then a pass must pass"
[ "$(cat "$dir/count")" = 2 ] || fail "the test must run twice"
[ "$(run "$tracer" 5)" = 1 ] || fail "tracer crashes every time must fail"
[ "$(cat "$dir/count")" = 3 ] || fail "three runs at most"
[ "$(run "$leak" 1)" = 1 ] || fail "a leak found must fail at once"
[ "$(cat "$dir/count")" = 1 ] || fail "a leak must not be run again"
[ "$(run "$failed" 1)" = 1 ] || fail "a failed test must fail at once"
[ "$(cat "$dir/count")" = 1 ] || fail "a failed test must not be run again"
[ "$(run 'Segmentation fault' 1)" = 1 ] || fail "another crash must fail at once"
echo "rerun wrapper: all cases behave"
