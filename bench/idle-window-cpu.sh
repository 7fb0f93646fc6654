#!/usr/bin/env bash
# CPU an idle window takes: the game in a window under Xvfb, on the home screen (a prepared
# data folder whose tutorial is passed) and on the ui-demo scene. Once the scene has settled
# (3 s), CPU clock ticks (user + system, 1/100 s each) are counted over 10 s, three runs a
# scene: the whole process's and the main thread's (the frame loop; the rest is mostly the
# audio thread mixing the music).
#   bench/idle-window-cpu.sh [path/to/verotile]
set -euo pipefail
binary=$(realpath "${1:-build/test/app/verotile}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A data folder whose tutorial is passed, so the game goes from loading to home.
"$binary" --headless --data-dir "$work/home" --frames 30 >/dev/null 2>&1
sed -i 's|<beginner_passed>0</beginner_passed>|<beginner_passed>1</beginner_passed>|' "$work/home/user_data_verotile.xml"

cat >"$work/measure.sh" <<'EOF'
#!/usr/bin/env bash
set -euo pipefail
binary=$1 data=$2
shift 2
ticks() { awk '{ print $14 + $15 }' "$1"; }
"$binary" --data-dir "$data" "$@" >/dev/null 2>&1 &
pid=$!
sleep 3
before=$(ticks "/proc/$pid/stat") beforeMain=$(ticks "/proc/$pid/task/$pid/stat")
sleep 10
after=$(ticks "/proc/$pid/stat") afterMain=$(ticks "/proc/$pid/task/$pid/stat")
kill "$pid"
wait "$pid" 2>/dev/null || true
echo "$((after - before)) $((afterMain - beforeMain))"
EOF
chmod +x "$work/measure.sh"

measure() {
    local name=$1
    shift
    local process=() main=()
    for _ in 1 2 3; do
        read -r whole loop < <(xvfb-run -a "$work/measure.sh" "$binary" "$@")
        process+=("$whole")
        main+=("$loop")
    done
    median() { printf '%s\n' "$@" | sort -n | sed -n 2p; }
    echo "$name: CPU ticks (1/100 s) over 10 s idle: process ${process[*]} (median $(median "${process[@]}")), main thread ${main[*]} (median $(median "${main[@]}"))"
}

measure "home" "$work/home"
measure "ui-demo" "$work/demo" --scene ui-demo
