#!/bin/sh
# first-frame-complete.sh VEROTILE WORK: in a window on SDL's offscreen driver, the first
# drawn frame of home (past the tutorial) and of the tutorial (a first start) are complete.
set -eu
game=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
"$game" --headless --data-dir "$work/home" --frames 30 >/dev/null 2>&1
sed -i 's|<beginner_passed>0</beginner_passed>|<beginner_passed>1</beginner_passed>|' "$work/home/user_data_verotile.xml"
for case in "home home" "first beginner"; do
  set -- $case
  report=$(SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --data-dir "$work/$1" --renderer software \
    --measure-start "$2" 2>"$work/$1.log") || { cat "$work/$1.log"; exit 1; }
  echo "$2: $report"
  echo "$report" | grep -q 'complete=1' || { echo "the first drawn $2 frame was not complete"; exit 1; }
done
