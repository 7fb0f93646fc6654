#!/bin/bash
# Kills the game with SIGKILL at random moments, COUNT times on the same data folder, and
# checks what a player would find: every data file readable by the game's own reader
# (verotile-data dump) and no temporary file of a cut-off save left once the game starts
# again.
# usage: bench/kill-loop.sh VEROTILE VEROTILE-DATA [COUNT] [MAX-DELAY-MS] [headless|window]
#   headless: first starts, checked once at the end (a first start takes about 300 ms to
#     reach the tutorial).
#   window: window runs (under Xvfb: xvfb-run -a bench/kill-loop.sh …) of the tutorial,
#     home, the campaign and practice in turn, checked after every kill, each check
#     followed by a short headless start that must leave no temporary file.
set -u
verotile=$(realpath "$1")
data_tool=$(realpath "$2")
count=${3:-400}
max_delay_ms=${4:-350}
mode=${5:-headless}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$work/data"
failures=0
files=0

temporaries() { find "$data" -name '.*.tmp-??????' -type f 2>/dev/null | wc -l; }

# Every data file reads back; the number read is added to $files.
check_files() {
  while IFS= read -r -d '' file; do
    files=$((files + 1))
    if ! out=$("$data_tool" dump "$file" 2>&1); then
      echo "FAIL $file: $(echo "$out" | tail -1)"
      failures=$((failures + 1))
    fi
  done < <(find "$data" -type f ! -name '.*' -print0)
}

start_again() {
  "$verotile" --headless --data-dir "$data" --frames "$1" 2>"$work/next-start.log"
  local status=$?
  [[ $status -eq 0 ]] || { echo "FAIL the next start ended with status $status"; failures=$((failures + 1)); }
  [[ $(temporaries) -eq 0 ]] || { echo "FAIL temporary files are left"; failures=$((failures + 1)); }
}

scenes=(beginner home main practice)
seen=0  # temporary files found right after a kill, over the whole loop
for ((i = 0; i < count; i++)); do
  if [[ $mode == window ]]; then
    "$verotile" --data-dir "$data" --scene "${scenes[i % 4]}" --frames 600 2>/dev/null &
  else
    "$verotile" --headless --data-dir "$data" --frames 600 2>/dev/null &
  fi
  pid=$!
  delay=$(((RANDOM * 32768 + RANDOM) % max_delay_ms))
  sleep "$(printf '%d.%03d' $((delay / 1000)) $((delay % 1000)))"
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  seen=$((seen + $(temporaries)))
  if [[ $mode == window ]]; then
    check_files
    start_again 30
  fi
done
left=$(temporaries)
start_again 600
echo "$count kills ($mode); temporary files seen after kills: $seen; left after a next start: $(temporaries) (before the last: $left)"
damaged=$(find "$data" -name '*.bad*' | wc -l)
[[ $damaged -eq 0 ]] || { echo "FAIL $damaged files were set aside as damaged:"; find "$data" -name '*.bad*'; failures=$((failures + 1)); }
check_files
echo "$files data files read back; $damaged damaged; $failures failures"
exit $((failures > 0))
