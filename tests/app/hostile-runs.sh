#!/bin/bash
# The program on odd command lines, data folders and signals: each case gives the exit
# status it must end with and a fragment of what it must print (stdout and stderr).
# usage: hostile-runs.sh VEROTILE VEROTILE-DATA
set -u
verotile=$(realpath "$1")
data_tool=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0

# expect NAME STATUS FRAGMENT COMMAND...: runs COMMAND (bounded in time: a hang fails).
expect() {
  local name=$1 status=$2 fragment=$3
  shift 3
  local output got
  output=$(timeout 60 "$@" 2>&1)
  got=$?
  if [[ $got -ne $status ]] || [[ -n $fragment && $output != *"$fragment"* ]]; then
    echo "FAIL $name: status $got (want $status), output:"
    echo "$output" | grep -v '^\[info\]' | head -c 2000
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

run=("$verotile" --headless)

expect "frames above 2^31-1" 2 "from 0 to 2147483647" "${run[@]}" --data-dir d1 --frames 2147483648

mkdir -p folder.script
expect "script that is a folder" 1 "is a folder" "${run[@]}" --data-dir d1 --script folder.script
mkfifo pipe.script
expect "script that is a pipe nobody writes" 0 "" "${run[@]}" --scene ui-demo --data-dir d1 --script pipe.script
expect "script from a pipe on /dev/stdin" 0 "" \
  bash -c "printf 'frames 2\nexpect-scene ui-demo\n' | '$verotile' --scene ui-demo --data-dir d1 --script /dev/stdin"
expect "script from a process substitution" 0 "" \
  bash -c "'$verotile' --scene ui-demo --data-dir d1 --script <(printf 'expect-scene ui-demo\n')"
printf '\xEF\xBB\xBFframes 1\nexpect-scene ui-demo\n' > bom.script
expect "script with a byte-order mark" 0 "" "${run[@]}" --scene ui-demo --data-dir d1 --script bom.script

expect "relative data folder" 0 "" "${run[@]}" --data-dir relative/data --frames 2
[[ -f relative/data/user_data_verotile.xml ]] || { echo "FAIL relative data folder: nothing written"; failures=$((failures + 1)); }
ln -s "$work/nowhere" dangling
expect "dangling link as data folder" 1 "which does not exist" "${run[@]}" --data-dir dangling --frames 1
mkdir gone
expect "relative data folder without a working folder" 1 "there is no working folder" \
  bash -c "cd gone && rmdir '$work/gone' && '$verotile' --headless --data-dir d --frames 1"

# Leftovers of interrupted saves go at start-up; other files stay.
mkdir -p d2/gallery/large
touch d2/.level_status_3x3.tmp-Ab12Z9 d2/gallery/large/.1.tmp-QQQQQQ d2/.notours.tmp-12 d2/keep.tmp-ABCDEF
expect "stale temporary files" 0 "" "${run[@]}" --data-dir d2 --frames 1
for left in d2/.level_status_3x3.tmp-Ab12Z9 d2/gallery/large/.1.tmp-QQQQQQ; do
  [[ -e $left ]] && { echo "FAIL stale temporary files: $left is left"; failures=$((failures + 1)); }
done
for kept in d2/.notours.tmp-12 d2/keep.tmp-ABCDEF; do
  [[ -e $kept ]] || { echo "FAIL stale temporary files: $kept was removed"; failures=$((failures + 1)); }
done

# One game a folder; a signal stops it as a quit does, with status 128 + the signal.
for signal in TERM INT; do
  "$verotile" --headless --data-dir d3 2>first.log &
  first=$!
  # Until the first holds the folder (it reads the user data only then).
  for _ in $(seq 200); do grep -q loadUserData first.log 2>/dev/null && break; sleep 0.05; done
  expect "second game on the same folder ($signal)" 1 "already running on the data folder" "${run[@]}" --data-dir d3 --frames 1
  expect "another folder meanwhile ($signal)" 0 "" "${run[@]}" --data-dir d4 --frames 1
  kill -s "$signal" "$first"
  for _ in $(seq 100); do kill -0 "$first" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$first" 2>/dev/null  # still running: the signal was ignored
  wait "$first"
  got=$?
  want=$((128 + $(kill -l "$signal")))
  # At the end of a frame, through the quit path, not by the default action.
  if [[ $got -eq $want ]] && grep -q "stopped by signal" first.log; then echo "ok   SIG$signal ends a headless run"; else
    echo "FAIL SIG$signal ends a headless run: status $got (want $want)"; failures=$((failures + 1)); fi
done

# A progress file without read permission is neither lost nor written over.
mkdir d8
cp "$here/../shell/streams/ints" d8/level_status_3x3  # three finished levels
cp d8/level_status_3x3 progress.copy
chmod 000 d8/level_status_3x3
as_player=()
if [[ $(id -u) -eq 0 ]] && command -v setpriv >/dev/null; then  # root reads anything: play as nobody
  chown -R nobody d8 && chmod o+x "$work"
  as_player=(setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME="$work/d8")
fi
if [[ $(id -u) -ne 0 || ${#as_player[@]} -gt 0 ]]; then
  expect "unreadable progress file" 0 "stays as it is" "${as_player[@]}" "${run[@]}" --data-dir d8 --frames 60
  chmod 644 d8/level_status_3x3
  cmp -s progress.copy d8/level_status_3x3 || { echo "FAIL unreadable progress file: it was written over"; failures=$((failures + 1)); }
fi

# A start that cannot go on ends a headless run with status 1 and the reason.
real_assets=$(realpath "$(dirname "$verotile")/../assets")
mkdir -p broken/streaming
ln -s "$real_assets/resources" "$real_assets/fonts" broken/
for bundle in "$real_assets"/streaming/*; do ln -s "$bundle" broken/streaming/; done
rm broken/streaming/language
echo "not a bundle" > broken/streaming/language
expect "damaged language bundle" 1 "verotile: The game's texts are missing or damaged" \
  "${run[@]}" --data-dir d6 --assets-dir broken --frames 240

# A cut-off font is reported, and the other weight draws its text.
mkdir -p cutfont/fonts
ln -s "$real_assets/resources" "$real_assets/streaming" cutfont/
cp "$real_assets"/fonts/* cutfont/fonts/
head -c 60000 "$real_assets/fonts/Roboto-Regular.ttf" > cutfont/fonts/Roboto-Regular.ttf
expect "cut-off font" 0 "Roboto-Regular.ttf is damaged" \
  "${run[@]}" --scene ui-demo --data-dir d7 --assets-dir cutfont --frames 2 --screenshot cutfont.png

# The data tool reads what the game reads, and never hangs.
mkdir -p d5/level_status_3x3
expect "dump of a folder" 1 "cannot be read: is a folder" "$data_tool" dump d5/level_status_3x3
mkfifo d5/pipe
expect "dump of a pipe" 1 "cannot be read: is a pipe" "$data_tool" dump d5/pipe
expect "dump of a file that is not there" 1 "cannot be read: No such file" "$data_tool" dump d5/none
mkdir -p d5/solves-open d5/seed
printf 'when,mode,size,picture,moves,seconds,hints,undos,hinted\n2027-01-02T22:54:26Z,campaign,4,picture-3,52,61.0,2,1,1\n' > d5/solves.csv
expect "dump of the solves" 0 "1 solves" "$data_tool" dump d5/solves.csv
printf '2,5\n' > d5/solves-open/3x3-1
expect "dump of an open level's counts" 0 "2 hints, 5 undos" "$data_tool" dump d5/solves-open/3x3-1
touch d5/seed/3_17
expect "dump of a seed mark" 0 "seed mark" "$data_tool" dump d5/seed/3_17

# A code from the command line is echoed with its control characters escaped.
output=$("${run[@]}" --data-dir d1 --frames 1 --code $'\e]0;owned\a1K03' 2>&1)
if [[ $output == *$'\e'* || $output == *$'\a'* || $output != *'\x1B]0;owned\x071K03'* ]]; then
  echo "FAIL --code with control characters: $(printf '%q' "$output" | head -c 300)"
  failures=$((failures + 1))
else
  echo "ok   --code with control characters"
fi

exit $((failures > 0))
