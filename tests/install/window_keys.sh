# Finding a program's windows on an X server and driving them by keys (xdotool), for
# the scripts that start the real programs. Source it; where a program's window
# class is not its name alone, set WINDOW_CLASS_SUFFIX (Wine names the class after
# the .exe: '\.exe').

window_class() { echo "^$1${WINDOW_CLASS_SUFFIX:-}\$"; }

# The first visible window of program $1 whose title matches $2; waits up to $3
# seconds.
window_of() {
  local found=""
  for _ in $(seq $(($3 * 4))); do
    for candidate in $(xdotool search --onlyvisible --class "$(window_class "$1")" 2> /dev/null || true); do
      [[ "$(xdotool getwindowname "$candidate" 2> /dev/null)" =~ $2 ]] && { found="$candidate"; break; }
    done
    [ -n "$found" ] && break
    sleep 0.25
  done
  echo "$found"
}

keys_to() { xdotool windowfocus --sync "$1" key --delay 200 "${@:2}"; }

# Presses each group of keys in the program's main window in turn until a window
# whose title matches opens: open_by_keys PROGRAM MAIN TITLE KEYS... Another window
# opened on the way (the focus starts on a different button in the two families) is
# closed with Escape.
open_by_keys() {
  local program="$1" main="$2" wanted="$3" opened name
  shift 3
  for keys in "$@"; do
    # shellcheck disable=SC2086
    keys_to "$main" $keys
    opened=""
    for _ in $(seq 160); do
      opened="$(xdotool search --onlyvisible --class "$(window_class "$program")" 2> /dev/null | grep -vx "$main" | head -1 || true)"
      [ -n "$opened" ] && break
      sleep 0.25
    done
    [ -n "$opened" ] || continue
    name="$(xdotool getwindowname "$opened")"
    [[ "$name" =~ $wanted ]] && { echo "$opened"; return; }
    keys_to "$opened" Escape
    for _ in $(seq 40); do
      xdotool search --onlyvisible --class "$(window_class "$program")" 2> /dev/null | grep -qx "$opened" || break
      sleep 0.25
    done
    sleep 1
  done
}
