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

# Like window_of, for a window that has settled: Wine may replace a program's X
# window while the program starts (the one found first then vanishes, and keys sent
# to it fail), so the window is looked up again until the same one is found twice,
# two seconds apart.
settled_window_of() {
  local found again
  found="$(window_of "$1" "$2" "$3")"
  for _ in $(seq 10); do
    [ -n "$found" ] || break
    sleep 2
    again="$(window_of "$1" "$2" 10)"
    [ "$again" = "$found" ] && break
    found="$again"
  done
  echo "$found"
}

keys_to() { xdotool windowfocus --sync "$1" key --delay 200 "${@:2}"; }

# A visible window of program $1 other than the windows $3...; waits up to $2 seconds.
new_window() {
  local program="$1" seconds="$2" found="" excluded=()
  shift 2
  for window in "$@"; do excluded+=(-e "$window"); done
  for _ in $(seq $((seconds * 4))); do
    found="$(xdotool search --onlyvisible --class "$(window_class "$program")" 2> /dev/null |
             grep -vx "${excluded[@]}" | head -1 || true)"
    [ -n "$found" ] && break
    sleep 0.25
  done
  echo "$found"
}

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
    opened="$(new_window "$program" 40 "$main")"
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

# Walks the focus of window $2 of program $1 forward, pressing each control in turn
# (Tab, then space), until a window whose title matches $3 opens; at most $4 steps.
# A window whose title matches $5 (a dialog on the way, such as a chooser) gets the
# keys $6 (default Return); other windows opened on the way are closed with Escape.
open_by_tabs() {
  local program="$1" window="$2" wanted="$3" accepted="${5:-^$}" opened name
  local accept_keys=(${6:-Return})
  for _ in $(seq "$4"); do
    keys_to "$window" Tab space
    opened="$(new_window "$program" 2 "$window" "${KEEP_WINDOWS:-none}")"
    [ -n "$opened" ] || continue
    # A window that went again at once (a tooltip, a menu) is passed over.
    name="$(xdotool getwindowname "$opened" 2> /dev/null || true)"
    [ -n "$name" ] || continue
    [[ "$name" =~ $wanted ]] && { echo "$opened"; return; }
    if [[ "$name" =~ $accepted ]]; then
      keys_to "$opened" "${accept_keys[@]}" 2> /dev/null || true
      opened="$(window_of "$program" "$wanted" 10)"
      [ -n "$opened" ] && { echo "$opened"; return; }
      continue
    fi
    keys_to "$opened" Escape 2> /dev/null || true
    sleep 1
  done
}
