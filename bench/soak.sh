#!/bin/bash
# The whole game under load: writes a long seeded script of random player actions over
# every scene (the tutorial from a first start, then home, the campaign, practice; then
# the shuffle-file tool), runs it headless and prints the figures: actions, frames, wall
# time and resident memory.
# usage: bench/soak.sh VEROTILE [ACTIONS] [SEED] [EXTRA OPTIONS...]
#   With 2,000 actions or more the memory after the last action must be within 10 % of
#   the memory after the first 1,000. The script, its output and the data folder are
#   kept in a folder the run prints when it fails (or when SOAK_KEEP is set).
set -u
verotile=$(realpath "$1")
actions=${2:-10000}
seed=${3:-1}
shift $(($# < 3 ? $# : 3))
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
script="$work/soak.vts"

RANDOM=$seed
# Never in a subshell: one would draw from a seed of its own.
pick() { r=$((RANDOM % $1)); }                    # r = 0 … $1-1
between() { r=$(($1 + RANDOM % ($2 - $1 + 1))); }  # r = $1 … $2

scene=home
size=3           # the board of the current play scene
practice_size=3  # remembered by the game between visits
done_actions=0

# A drag of a random length along a row or a column, sometimes short of a whole block
# (it slides back), sometimes by several blocks at once.
board_drag() {
  local n=$1 block by frames
  pick $((n * n)); block=$r; between 1 $((n - 1)); by=$r; between 2 30; frames=$r
  ((RANDOM % 2)) && by=-$by
  ((RANDOM % 6 == 0)) && by=0.3
  if ((RANDOM % 2)); then echo "drag-block $block $by 0 $frames"; else echo "drag-block $block 0 $by $frames"; fi
  echo "frames 13"
}

# A win brings its panel, and an interstitial may follow it 1.5 s later, closable 3 s
# after that: wait for one and close it the way a player would.
clear_advert() {
  echo "frames 280"
  echo "tap-if AdvertClose"
  echo "frames 20"
}

# A panel or an advert may have come up by itself; clear them, then go back home.
leave_play_scene() {
  clear_advert
  echo "tap-if WinPanel/Panel/$1"
  echo "frames 30"
  echo "tap-if BackButton"
  echo "frames 60"
  echo "expect-scene home"
  scene=home
}

home_action() {
  local n
  between 3 6; n=$r
  pick 10; case $r in
    0 | 1 | 2)
      echo "tap-object Card${n}x${n}/PlayButton"; echo "frames 60"; echo "expect-scene main"
      scene=main; size=$n ;;
    3 | 4)
      echo "tap-object PracticeButton"; echo "frames 60"; echo "expect-scene practice"
      scene=practice; size=$practice_size ;;
    5) echo "tap-object Card${n}x${n}/PictureRoom/NextButton"; echo "frames 10" ;;
    6) echo "tap-object Card${n}x${n}/PictureRoom/PrevButton"; echo "frames 10" ;;
    7)  # the level list: opened, scrolled, closed
      echo "tap-object Card${n}x${n}/MoreLevelsButton"; echo "frames 30"; echo "expect-active ListPanel"
      # Far enough to scroll: a short one would be a tap that opens a level.
      between 200 900; local by=$r; ((RANDOM % 2)) && by=-$by
      between 4 30; echo "drag-object ListPanel 0 $by $r"; echo "frames 30"
      echo "tap-object ListPanel/BackButton"; echo "frames 30"; echo "expect-inactive ListPanel" ;;
    8) echo "tap-object SoundButton"; echo "frames 5" ;;
    9) echo "tap-object MusicButton"; echo "frames 5" ;;
  esac
}

# Moves, hints, undo and the overlay, common to both play scenes.
play_action() {
  pick 8; case $r in
    0 | 1 | 2) board_drag "$size" ;;
    3) between 20 80; echo "call GameLogicBase.Hint"; echo "frames $r" ;;
    4) echo "call GameLogicBase.UndoMove"; echo "frames 20" ;;
    5) echo "tap-object ABC123Button"; echo "frames 5" ;;
    6) echo "drag $((100 + RANDOM % 880)) $((400 + RANDOM % 1100)) $((100 + RANDOM % 880)) $((400 + RANDOM % 1100)) $((1 + RANDOM % 20))"
       echo "frames 13" ;;
    7) between 1 120; echo "frames $r" ;;
  esac
}

main_action() {
  pick 14; case $r in
    0) leave_play_scene HomeButton ;;
    1)  # the reset dialog, cancelled or confirmed
      echo "tap-object ResetButton"; echo "frames 20"
      if ((RANDOM % 2)); then echo "tap-if ResetPanel/Panel/CancelButton"; else echo "tap-if ResetPanel/Panel/OKButton"; fi
      echo "frames 30" ;;
    2)  # a rewarded video when one is loaded (nothing otherwise), watched or cut short
      between 60 360; echo "tap-object VideoButton"; echo "frames $r"; echo "tap-if AdvertClose"; echo "frames 20" ;;
    3) echo "tap-if WinPanel/Panel/NextButton"; echo "frames 60" ;;
    *) play_action ;;
  esac
}

practice_action() {
  pick 16; case $r in
    0) leave_play_scene AgainButton ;;
    1 | 2)
      if ((RANDOM % 2)); then echo "tap-object PlusButton"; practice_size=$((practice_size == 9 ? 3 : practice_size + 1))
      else echo "tap-object MinusButton"; practice_size=$((practice_size == 3 ? 9 : practice_size - 1)); fi
      echo "frames 40"; size=$practice_size ;;
    3) echo "tap-object HintModeButton"; echo "frames 5" ;;
    4) echo "tap-if WinPanel/Panel/AgainButton"; echo "frames 40" ;;
    5) choose_panel ;;
    6) puzzle_code ;;
    *) play_action ;;
  esac
}

# The puzzle code: copied, or typed into the entry: the code of the game's picture 1 at
# the size being played (seed 777, sizes 3 to 9), a mistyped, a too-large or an unknown
# picture's code, or random characters; the entry is closed if it stays open.
size_codes=(1601-000R-96 1801-000R-9A 1A01-000R-9G 1C01-000R-9V 1E01-000R-91 1G01-000R-93 1J01-000R-9S)
puzzle_code() {
  clear_advert
  echo "tap-if WinPanel/Panel/AgainButton"; echo "frames 30"
  if ((RANDOM % 4 == 0)); then echo "tap-object PuzzleCodeButton"; echo "frames 5"; return; fi
  echo "tap-object EnterCodeButton"; echo "frames 5"; echo "tap-object CodePanel/Panel/CodeField"
  pick 5; case $r in
    0 | 1) echo "type ${size_codes[practice_size - 3]}" ;;
    2) echo "type 1802-00C1-SM" ;;
    3) echo "type 1M01-0000-55" ;;
    *)
      local typed="" characters="0123456789ABCDEFGHJKMNPQRSTVWXYZailoqu-*" i
      for ((i = 0; i <= RANDOM % 20; i++)); do typed+=${characters:RANDOM % ${#characters}:1}; done
      echo "type $typed" ;;
  esac
  echo "tap-object CodePanel/Panel/PlayButton"; echo "frames 40"
  echo "tap-if CodePanel/Panel/CancelButton"; echo "frames 5"; echo "expect-inactive CodePanel"
}

# The picture library (picking from the game pictures closes it): both lists, an import
# (a screenshot, or a file that is no picture), a picture chosen, or edit mode with a removal.
choose_panel() {
  clear_advert
  echo "tap-if WinPanel/Panel/AgainButton"; echo "frames 30"
  echo "tap-object ChooseButton"; echo "frames 30"; echo "expect-active ChoosePanel"
  echo "tap-object ChoosePanel/Panel/GalleryToggle"; echo "frames 20"
  pick 5; case $r in
    0 | 1)
      echo "tap-object ChoosePanel/Panel/GalleryButton"; echo "frames 5"
      # The import moves the picked file into the game's folder: a fresh one each time.
      if ((RANDOM % 4)); then echo "shot $work/import.png"; echo "pick $work/import.png"; else echo "pick $script"; fi
      echo "frames 40" ;;
    2) echo "tap-if Content/$((1 + RANDOM % 4))"; echo "frames 40" ;;
    3 | 4)
      echo "tap-object ChoosePanel/Panel/EditToggle"; echo "frames 10"
      if ((RANDOM % 2)); then echo "tap-if ChoosePanel/Panel/SelectAllButton"; else echo "tap-if Content/$((1 + RANDOM % 4))"; fi
      echo "frames 10"; echo "tap-if ChoosePanel/Panel/RemoveButton"; echo "frames 20"
      if ((RANDOM % 2)); then echo "tap-if RemovePanel/Panel/ConfirmButton"; else echo "tap-if RemovePanel/Panel/CancelButton"; fi
      echo "frames 40"; echo "tap-if ChoosePanel/Panel/EditToggle"; echo "frames 10" ;;
  esac
  echo "tap-if ChoosePanel/Panel/CloseButton"; echo "frames 30"; echo "expect-inactive ChoosePanel"
}

{
  echo "# bench/soak.sh $actions actions, seed $seed"
  grep -v '^shot\|^quit' "$here/../tests/scripts/beginner.vts"
  for ((i = 1; i <= actions; i++)); do
    case $scene in
      home) home_action ;;
      main) main_action ;;
      practice) practice_action ;;
    esac
    ((i == 1000)) && echo "report-memory after-1000"
  done
  echo "report-memory after-$actions"
  # The last actions may have won the level: its panel covers the back button.
  case $scene in
    main) leave_play_scene HomeButton ;;
    practice) leave_play_scene AgainButton ;;
  esac
  echo "quit"
} >"$script"

# The shuffle-file tool, which no screen leads to, in a run of its own on the same data:
# sizes and counts in and out of range typed into its fields, files written and shown.
design=$((actions / 50 + 5))
field() { echo "tap-object $1"; printf 'key backspace\n%.0s' 1 2 3 4; echo "type $2"; }
{
  echo "frames 30"
  echo "expect-scene design"
  for ((i = 0; i < design; i++)); do
    pick 4; case $r in
      0) between 2 10; field MapSizeInput "$r"; between 0 1100; field MoveCountInput "$r"
         echo "tap-object CreateButton"; echo "frames 5" ;;
      1) echo "tap-object CreateFilesButton"; echo "frames 5" ;;
      2) between 2 10; field OpenMapSizeInput "$r"; echo "tap-object OpenButton"; echo "frames 5" ;;
      3) between 4 20; echo "drag-object FileText 0 $((RANDOM % 1200 - 600)) $r"; echo "frames 20" ;;
    esac
  done
  echo "quit"
} >"$work/design.vts"

# Under AddressSanitizer freed memory waits in a quarantine (256 MB by default) that
# fills over thousands of actions; a small one fills within the first 1,000 and leaves
# the comparison to what the game holds. Options given by the caller come later and win.
export ASAN_OPTIONS="quarantine_size_mb=32${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
mkdir -p "$work/data"
start=$(date +%s.%N)
(cd "$work" && "$verotile" --headless --data-dir "$work/data" --script "$script" "$@") >"$work/out.log" 2>"$work/err.log"
status=$?
if ((status == 0)); then
  (cd "$work" && "$verotile" --headless --data-dir "$work/data" --scene design --script "$work/design.vts" "$@") \
    >>"$work/out.log" 2>"$work/design.log"
  status=$?
  cat "$work/design.log" >>"$work/err.log"
fi
wall=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')
reports=$(grep '^after-' "$work/out.log")
echo "$reports"
count() { grep -c -- "$1" "$script"; }
echo "actions=$actions seed=$seed commands=$(grep -cv '^#' "$script") design tool actions=$design wall_s=$wall status=$status"
echo "campaign visits=$(count 'expect-scene main') practice visits=$(count 'expect-scene practice')" \
  "drags=$(count '^drag') hints=$(count Hint) undos=$(count UndoMove) overlay=$(count ABC123)" \
  "size changes=$(count 'Plus\|Minus') imports=$(count '^pick') removals=$(count ConfirmButton)" \
  "level lists=$(count MoreLevels) videos=$(count VideoButton) resets=$(count ResetButton) codes=$(count EnterCodeButton)"
failed=0
if ((status != 0)); then
  tail -5 "$work/err.log"
  failed=1
fi
if grep -q 'runtime error\|ERROR: AddressSanitizer\|ERROR: LeakSanitizer' "$work/err.log"; then
  grep -m3 'runtime error\|ERROR:' "$work/err.log"
  failed=1
fi
if ((actions >= 2000)); then
  first=$(grep '^after-1000:' <<<"$reports" | sed 's/.*rss_mb=//')
  last=$(grep "^after-$actions:" <<<"$reports" | sed 's/.*rss_mb=//')
  if [[ -z $first || -z $last ]] || awk -v a="$first" -v b="$last" 'BEGIN { exit !(b > a * 1.1) }'; then
    echo "FAIL resident memory grew from ${first:-?} MB to ${last:-?} MB"
    failed=1
  fi
fi
if ((failed)) || [[ -n ${SOAK_KEEP:-} ]]; then
  echo "kept: $work"
  exit $failed
  exit 1
fi
rm -rf "$work"
