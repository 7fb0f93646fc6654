#!/bin/sh
# first-frame-complete.sh VEROTILE WORK: in a window on SDL's offscreen driver, the first
# drawn frame of home (past the tutorial) and of the tutorial (a first start) are complete.
set -eu
game=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
"$(dirname "$0")/../../scripts/passed-tutorial-folder.sh" "$game" "$work/home"
for case in "home home" "first beginner"; do
  set -- $case
  report=$(SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --data-dir "$work/$1" --renderer software \
    --measure-start "$2" 2>"$work/$1.log") || { cat "$work/$1.log"; exit 1; }
  echo "$2: $report"
  echo "$report" | grep -q 'complete=1' || { echo "the first drawn $2 frame was not complete"; exit 1; }
done
