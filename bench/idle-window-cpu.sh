#!/usr/bin/env bash
# CPU share of one core taken by an idle window: the demo scene under Xvfb for 10 s
# (600 frames at 60 a second), less the cost of starting and stopping (the same run of
# 60 frames), as the median of three runs.
#   bench/idle-window-cpu.sh [path/to/verotile]
set -euo pipefail
binary=$(realpath "${1:-build/test/app/verotile}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpu_seconds() {
    xvfb-run -a /usr/bin/time -o "$work/time" -f "%U %S" \
        "$binary" --scene ui-demo --frames "$1" --data-dir "$work/data" >/dev/null 2>&1
    awk '{ print $1 + $2 }' "$work/time"
}

shares=()
for _ in 1 2 3; do
    long=$(cpu_seconds 660)
    short=$(cpu_seconds 60)
    shares+=("$(awk -v l="$long" -v s="$short" 'BEGIN { printf "%.2f", (l - s) / 10 * 100 }')")
done
median=$(printf '%s\n' "${shares[@]}" | sort -n | sed -n 2p)
echo "idle window CPU, % of one core over 10 s: runs ${shares[*]}; median $median"
