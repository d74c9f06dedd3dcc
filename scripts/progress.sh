# Sourced by the scripts: what they say while they work. Each step says what
# it is doing as it starts; a long tool shows a little of its own progress;
# its whole output goes to a log, named (with its end shown) when it fails.
#
#   step TEXT...                 one line on stderr, "script: TEXT"
#   logged LOG PATTERN CMD...    runs CMD with all its output appended to LOG,
#                                shows on stderr the lines matching PATTERN
#                                (empty: none)
#                                (an extended regular expression; the build's
#                                "[ 42%]" lines only every tenth of the way or
#                                every three seconds),
#                                and on failure names LOG and shows its end
#   as_root CMD...               CMD as root: itself when root, else sudo

progress_script=$(basename "$0" .sh)

# Debian's awk, mawk, reads a pipe a block at a time, which would hold the
# lines back until the tool has written a block's worth: -W interactive reads
# them as they come. Other awks do so anyway.
if command -v mawk >/dev/null; then
  line_awk=(mawk -W interactive)
else
  line_awk=(awk)
fi

step() {
  echo "$progress_script: $*" >&2
}

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

logged() {
  local log=$1 pattern=$2 status
  shift 2
  mkdir -p "$(dirname "$log")"
  set +e
  "$@" 2>&1 | tee -a "$log" | "${line_awk[@]}" -v pattern="$pattern" '
    # CMake counts its build in per cent: a line per tenth, or after three
    # seconds without one, is enough to show that it moves.
    match($0, /^\[ *[0-9]+%\]/) {
      percent = substr($0, 2, RLENGTH - 3) + 0
      if (pattern == "" || $0 !~ pattern || percent == shown) next
      if (percent < shown + 10 && percent < 100 && systime() - printed < 3) next
      shown = percent; printed = systime()
      print "  " $0; fflush(); next
    }
    pattern != "" && $0 ~ pattern { print "  " substr($0, 1, 120); fflush() }' >&2
  status=${PIPESTATUS[0]}
  set -e
  if [ "$status" -ne 0 ]; then
    echo "$progress_script: failed (status $status); the end of its log, $log:" >&2
    tail -n 30 "$log" >&2
  fi
  return "$status"
}
