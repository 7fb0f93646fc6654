#!/bin/bash
# Kills a first start with SIGKILL at random moments, COUNT times on the same data folder,
# then starts once more and checks what a player would find: every data file readable by
# the game's own reader (verotile-data dump) and no temporary file of a cut-off save left.
# usage: bench/kill-loop.sh VEROTILE VEROTILE-DATA [COUNT] [MAX-DELAY-MS]
set -u
verotile=$(realpath "$1")
data_tool=$(realpath "$2")
count=${3:-400}
max_delay_ms=${4:-350}  # a first start takes about 300 ms to reach the tutorial
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$work/data"

temporaries() { find "$data" -name '.*.tmp-??????' -type f | wc -l; }

seen=0  # temporary files found right after a kill, over the whole loop
for ((i = 0; i < count; i++)); do
  "$verotile" --headless --data-dir "$data" --frames 600 2>/dev/null &
  pid=$!
  sleep "$(printf '0.%03d' $((RANDOM % max_delay_ms)))"
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  seen=$((seen + $(temporaries)))
done
left=$(temporaries)

"$verotile" --headless --data-dir "$data" --frames 600 2>"$work/next-start.log"
status=$?
failures=0
echo "$count kills; temporary files seen after kills: $seen; before the next start: $left; after it: $(temporaries)"
[[ $status -eq 0 ]] || { echo "FAIL the next start ended with status $status"; failures=$((failures + 1)); }
[[ $(temporaries) -eq 0 ]] || { echo "FAIL temporary files are left"; failures=$((failures + 1)); }
damaged=$(find "$data" -name '*.bad*' | wc -l)
[[ $damaged -eq 0 ]] || { echo "FAIL $damaged files were set aside as damaged:"; find "$data" -name '*.bad*'; failures=$((failures + 1)); }
files=0
while IFS= read -r -d '' file; do
  files=$((files + 1))
  if ! out=$("$data_tool" dump "$file" 2>&1); then
    echo "FAIL $file: $(echo "$out" | tail -1)"
    failures=$((failures + 1))
  fi
done < <(find "$data" -type f ! -name '.*' -print0)
echo "$files data files read back; $failures failures"
exit $((failures > 0))
