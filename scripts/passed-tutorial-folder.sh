#!/bin/sh
# passed-tutorial-folder.sh VEROTILE DIR: makes DIR a data folder whose tutorial is passed,
# so that the game goes from loading to home.
set -eu
"$1" --headless --data-dir "$2" --frames 30 >/dev/null 2>&1
sed -i 's|<beginner_passed>0</beginner_passed>|<beginner_passed>1</beginner_passed>|' "$2/user_data_verotile.xml"
