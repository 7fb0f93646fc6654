#!/usr/bin/env bash
# CPU an idle window takes: the game in a window under Xvfb, on the home screen (a prepared
# data folder whose tutorial is passed), on the ui-demo scene, and on the first 3x3 campaign
# level whose clock runs: xdotool presses the level's Play button on home and drags a row
# one block (the clock starts at the first move), and the player then keeps still. Once the
# scene has settled (3 s, 10 s after the drag), CPU clock ticks (user + system, 1/100 s each) are counted over
# 10 s, three runs a scene: the whole process's and the main thread's (the frame loop; the
# rest is mostly the audio thread mixing the music). The campaign level fails at more than
# 3 ticks (process, median).
#   bench/idle-window-cpu.sh [path/to/verotile]
set -euo pipefail
binary=$(realpath "${1:-build/test/app/verotile}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$(dirname "$0")/../scripts/passed-tutorial-folder.sh" "$binary" "$work/home"

cat >"$work/measure.sh" <<'EOF'
#!/usr/bin/env bash
set -euo pipefail
binary=$1 data=$2 play=$3
shift 3
ticks() { awk '{ print $14 + $15 }' "$1"; }
"$binary" --data-dir "$data" "$@" >/dev/null 2>&1 &
pid=$!
if [ "$play" = play ]; then
    # At 540 x 960: the 3x3 card's Play button on home, then the board's middle row.
    window=$(xdotool search --sync --onlyvisible --pid "$pid" | head -1)
    sleep 3
    xdotool mousemove --window "$window" 108 436 click 1
    sleep 2
    xdotool mousemove --window "$window" 120 445 mousedown 1
    for x in 150 180 210 240 270; do xdotool mousemove --window "$window" "$x" 445; sleep 0.02; done
    xdotool mouseup 1
    # The level's advert loads (its SDK starts with the level, then takes 2 s a video) and
    # its video button breathes three times, 3.6 s, at the display's rate: about 8 s after
    # the drag all is still but the clock.
    sleep 7
fi
sleep 3
before=$(ticks "/proc/$pid/stat") beforeMain=$(ticks "/proc/$pid/task/$pid/stat")
sleep 10
after=$(ticks "/proc/$pid/stat") afterMain=$(ticks "/proc/$pid/task/$pid/stat")
kill "$pid"
wait "$pid" 2>/dev/null || true
echo "$((after - before)) $((afterMain - beforeMain))"
EOF
chmod +x "$work/measure.sh"

median() { printf '%s\n' "$@" | sort -n | sed -n 2p; }
last=0
measure() {
    local name=$1 play=$2
    shift 2
    local process=() main=()
    for _ in 1 2 3; do
        rm -rf "$work/run" && cp -r "$work/home" "$work/run"
        # The level's window needs a screen it fits whole, for the points xdotool presses.
        read -r whole loop < <(xvfb-run -a -s "-screen 0 1280x1024x24" "$work/measure.sh" "$binary" "$work/run" "$play" "$@")
        process+=("$whole")
        main+=("$loop")
    done
    last=$(median "${process[@]}")
    echo "$name: CPU ticks (1/100 s) over 10 s idle: process ${process[*]} (median $last), main thread ${main[*]} (median $(median "${main[@]}"))"
}

measure "home" still
measure "ui-demo" still --scene ui-demo
measure "campaign 3x3, clock running" play --size 540x960
if [ "$last" -gt 3 ]; then
    echo "over the limit: a still level with a running clock may take 3 ticks in 10 s" >&2
    exit 1
fi
