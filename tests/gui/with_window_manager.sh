#!/usr/bin/env bash
# Runs a command on the X server of $DISPLAY with a small window manager (openbox)
# framing its windows, as on a student's desktop: started first, waited for until
# it has taken the screen, ended after the command.
set -u
openbox --sm-disable > /dev/null 2>&1 &
manager=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id' || { echo "openbox did not start" >&2; kill "$manager"; exit 1; }
"$@"
status=$?
kill "$manager" 2> /dev/null
wait "$manager" 2> /dev/null
exit $status
