#!/bin/sh
# Loads the files a campaign script left with the .NET binary formatter and checks what
# it reads: level 1 won (records kept, nothing to resume), level 2 freshly shuffled and
# level 1 finished. Usage: check-dotnet-dump.sh MONO COMPAT_EXE DATA_DIR
set -eu
mono=$1 exe=$2 data=$3
out=$("$mono" "$exe" dump "$data/3x3/1" "$data/3x3/2" "$data/level_status_3x3")
printf '%s\n' "$out"
expect() {
    printf '%s\n' "$out" | grep -Eq "$1" || { echo "missing: $1"; exit 1; }
}
expect '/3x3/1: LevelData 0 \[\] 0 [0-9.]+ [1-9][0-9]* 9$'
expect '/3x3/2: LevelData 0 \[([0-9]+,[12],[12]; ){9}\] 0 0 0 9$'
expect '/level_status_3x3: \[Int32 1 \]$'
