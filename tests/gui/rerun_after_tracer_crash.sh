#!/usr/bin/env bash
# Runs a window test under the leak checker, once more when the checker itself
# crashed at exit. LeakSanitizer stops every thread before it scans memory; now and
# then its tracer thread dies on a thread the OpenGL driver or Qt is tearing down
# ("Tracer caught signal 11 … LeakSanitizer has encountered a fatal error"), after
# every test has passed and before any leak is looked for. That is no verdict on
# our code, so the whole test runs again (twice at most); a failed test, a leak
# found or any other crash fails at once, as before.
set -uo pipefail
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
for attempt in 1 2 3; do
  "$@" 2>&1 | tee "$log"
  status=${PIPESTATUS[0]}
  if [ "$status" -eq 0 ]; then exit 0; fi
  if ! grep -q 'Tracer caught signal' "$log" ||
     ! grep -q 'LeakSanitizer has encountered a fatal error' "$log" ||
     grep -qE '^\[  FAILED  \]|ERROR: (AddressSanitizer|LeakSanitizer): ' "$log"; then
    exit "$status"
  fi
  [ "$attempt" -lt 3 ] && echo "--- the leak checker crashed at exit, not a test: running again ---"
done
exit "$status"
