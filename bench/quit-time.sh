#!/usr/bin/env bash
# How long the game takes to end after SIGTERM, in a window under Xvfb on the home screen,
# with each audio driver (the system's, and SDL's dummy and disk ones, which stand for a
# machine without a sound device): milliseconds from the signal to the process's exit, five
# runs each, and whether the data folder was written (the preferences file is saved on quit).
# Fails when a median reaches 100 ms or a run wrote no preferences.
#   xvfb-run -a bench/quit-time.sh [path/to/verotile]
set -euo pipefail
binary=$(realpath "${1:-build/test/app/verotile}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$(dirname "$0")/../scripts/passed-tutorial-folder.sh" "$binary" "$work/home"

status=0
now_ms() { date +%s%N | awk '{ printf "%.1f", $1 / 1e6 }'; }
median() { printf '%s\n' "$@" | sort -g | sed -n "$((($# + 1) / 2))p"; }

for driver in "" dummy disk; do
    times=()
    for _ in 1 2 3 4 5; do
        rm -f "$work/home/preferences.xml"
        SDL_AUDIODRIVER=$driver SDL_DISKAUDIOFILE=/dev/null "$binary" --data-dir "$work/home" >/dev/null 2>&1 &
        pid=$!
        sleep 2
        start=$(now_ms)
        kill -TERM "$pid"
        wait "$pid" 2>/dev/null || true
        end=$(now_ms)
        times+=("$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", b - a }')")
        [[ -s $work/home/preferences.xml ]] || { echo "FAIL ${driver:-system}: preferences.xml not written"; status=1; }
    done
    middle=$(median "${times[@]}")
    echo "${driver:-system}: quit after SIGTERM in ms: ${times[*]} (median $middle)"
    awk -v m="$middle" 'BEGIN { exit !(m >= 100) }' && { echo "FAIL ${driver:-system}: over 100 ms"; status=1; }
done
exit $status
