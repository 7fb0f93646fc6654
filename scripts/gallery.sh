#!/bin/bash
# Screenshots of every scene and panel in each language at three screen shapes, and one
# contact sheet per language, to look at together.
# usage: scripts/gallery.sh BUILD-DIR [OUT-DIR]   (OUT-DIR defaults to BUILD-DIR/gallery)
set -u
build=$(realpath "$1")
out=$(realpath -m "${2:-$build/gallery}")
verotile="$build/app/verotile"
make_assets="$build/tools/make-assets/make-assets"
scenes=$("$verotile" --help 2>&1)
failures=0

# seed_solves FILE COUNT: COUNT solves of 3x3 to 7x7 in the solves file, the same every time.
seed_solves() {
  awk -v count="$2" 'BEGIN {
    srand(7); print "when,mode,size,picture,moves,seconds,hints,undos,hinted"
    for (i = 0; i < count; i++) {
      slot = i % 10; size = slot < 4 ? 3 : slot < 7 ? 4 : slot < 9 ? 5 : (i % 20 == 9 ? 6 : 7)
      pace = 5 * size * size; hints = i % 7 == 3 ? 1 : 0
      printf "2026-12-%02dT10:%02d:00Z,%s,%d,picture-%d,%d,%.1f,%d,%d,%d\n", 10 + int(i / 6), i % 60,
        i % 3 ? "practice" : "campaign", size, 1 + i % 30, size * size + int(rand() * 4 * size * size),
        pace / 2 + rand() * pace, hints, int(rand() * 4), hints
    }
  }' >"$1"
}

# seed_daily FILE: daily results of the two days before today and of today's 6x6, each
# solved on its day.
seed_daily() {
  local today=$(( $(date -u -d "$(date +%F)" +%s) / 86400 - 20819 + 1 ))
  printf '%d 4 22 415 0 3 %d\n%d 6 75 1830 2 2 %d\n%d 4 27 512 0 2 %d\n%d 6 68 1544 0 3 %d\n' \
    $((today - 2)) $((today - 2)) $((today - 2)) $((today - 2)) $((today - 1)) $((today - 1)) "$today" "$today" >"$1"
}

# seed_replay FOLDER: one 5x5 practice solve and its replay.
seed_replay() {
  mkdir -p "$1/replays"
  printf '%s\n%s\n' "when,mode,size,picture,moves,seconds,hints,undos,hinted,replay" \
    "2026-12-24T11:48:09Z,practice,5,picture-5,12,26.3,0,0,0,20261224T114809Z-1.replay" >"$1/solves.csv"
  cat >"$1/replays/20261224T114809Z-1.replay" <<'REPLAY'
verotile-replay 1
mode practice
picture picture-5
size 5
board 8 4 19 13 2 15 6 7 11 24 18 20 1 14 10 17 23 9 0 16 5 21 22 3 12
moves 12
21 row 16 1
44 row 10 -2
73 row 19 1
87 row 1 2
103 column 19 1
131 column 20 -2
153 column 19 2
180 row 2 1
196 column 3 1
218 column 20 -2
242 column 5 1
263 row 14 -2
end
REPLAY
}

# run NAME DATA-SETUP SCENE SCRIPT: one headless run in a fresh data folder; DATA-SETUP is
# first (nothing), passed (the tutorial passed), solves (passed, 60 solves and some stars),
# daily (passed, three days of daily results) or replay (passed, one solve with its replay).
run() {
  local name=$1 setup=$2 scene=$3 script=$4 data="$dir/data-$1"
  rm -rf "$data" && mkdir -p "$data"
  [[ $setup != first ]] && echo '<root><beginner_passed>1</beginner_passed></root>' >"$data/user_data_verotile.xml"
  [[ $setup == solves ]] && seed_solves "$data/solves.csv" 60
  [[ $setup == solves ]] && printf '1 3\n2 2\n3 3\n5 1\n' >"$data/level_stars_3x3"
  [[ $setup == daily ]] && seed_daily "$data/daily_results"
  [[ $setup == replay ]] && seed_replay "$data"
  local options=(--headless --lang "$lang" --size "$size" --data-dir "$data")
  [[ -n $scene ]] && options+=(--scene "$scene")
  if ! (cd "$dir" && "$verotile" "${options[@]}" --script <(echo "$script") 2>"$dir/$name.log" >/dev/null); then
    echo "FAIL $lang $size $name: $(grep -v '^\[' "$dir/$name.log" | tail -1)"
    failures=$((failures + 1))
  fi
  rm -rf "$data"
}

hints() { for ((i = 0; i < $1; i++)); do printf 'call GameLogicBase.Hint\nframes 100\n'; done; }
# win_shots NUMBER NAME: the win moment 0, 0.2, 0.6 and 1.2 s after the winning move landed.
win_shots() {
  printf 'shot %sa-%s-0.0s.png\nframes 12\nshot %sb-%s-0.2s.png\nframes 24\n' "$1" "$2" "$1" "$2"
  printf 'shot %sc-%s-0.6s.png\nframes 36\nshot %sd-%s-1.2s.png\n' "$1" "$2" "$1" "$2"
}

for lang in English ChineseSimplified ChineseTraditional; do
  for size in 1080x1920 1080x2340 1536x2048; do
    dir="$out/$lang/$size"
    mkdir -p "$dir"
    rm -f "$dir"/*.png
    run loading first "" "frames 3
shot 1-loading.png"
    run tutorial first "" "frames 140
shot 2-tutorial-hand.png
drag-block 7 -2 0 20
frames 13
$(win_shots 3 tutorial-win)
frames 18
shot 3-tutorial-win.png
tap-object WinPanel
frames 2
shot 3e-tutorial-win-card-hidden.png"
    run home passed "" "frames 60
expect-scene home
shot 4-home.png
tap-object Card3x3/MoreLevelsButton
frames 40
shot 5-home-level-list.png"
    run preferences passed "" "frames 60
tap-object PreferencesButton
frames 5
shot 5a-home-preferences.png
tap-object PreferencesPanel/Panel/ClearDataButton
frames 5
shot 5b-home-clear-data.png"
    run keys passed "" "frames 60
key f1
frames 5
shot 5d-home-keys.png
key escape
frames 3
tap-object Card3x3/PlayButton
frames 100
key right
key shift+up
frames 14
call GameLogicBase.UndoMove
frames 40
shot 6b-main-cursor-redo.png"
    run main passed "" "frames 60
tap-object Card3x3/PlayButton
frames 100
expect-scene main
shot 6-main.png
tap-object ResetButton
frames 30
shot 7-main-reset-dialog.png
tap-object ResetPanel/Panel/CancelButton
frames 30
$(hints 20)
expect-active WinPanel
frames 120
shot 8-main-win.png"
    # The sixth hint of 3x3 level 1 wins it 27 frames in: the moment at 0, 0.2, 0.6 and 1.2 s,
    # the card with its stars, the peek, then the level list with the records and the ring.
    run campaign-win passed "" "frames 60
tap-object Card3x3/PlayButton
frames 100
key-down p
frames 5
shot 6c-main-peek.png
key-up p
frames 2
tap-object PreviewFrame
frames 2
shot 6d-main-preview-enlarged.png
tap-object EnlargedPicture
frames 2
$(hints 5)
call GameLogicBase.Hint
frames 27
$(win_shots 8 main-win)
frames 60
shot 8e-main-win-stars.png
tap-object WinPanel/Panel/HomeButton
frames 60
shot 4c-home-after-a-win.png
tap-object Card3x3/MoreLevelsButton
frames 60
shot 5f-home-level-list-records.png"
    run practice passed "" "frames 60
tap-object PracticeButton
frames 100
expect-scene practice
shot 9-practice.png
tap-object ChooseButton
frames 40
shot 10-practice-choose.png
shot picture.png
tap-object ChoosePanel/Panel/GalleryToggle
frames 20
tap-object ChoosePanel/Panel/GalleryButton
pick $dir/picture.png
frames 60
tap-object ChooseButton
frames 60
tap-object ChoosePanel/Panel/EditToggle
frames 20
tap-object Content/1
frames 20
shot 11-practice-edit-mode.png
tap-object ChoosePanel/Panel/RemoveButton
frames 30
shot 12-practice-remove-dialog.png
tap-object RemovePanel/Panel/CancelButton
frames 20
tap-object ChoosePanel/Panel/CloseButton
frames 30
$(hints 20)
expect-active WinPanel
frames 90
shot 13-practice-win.png"
    # New shuffle, and a win card with the best of the picture among the seeded solves.
    run practice-best solves "" "frames 60
tap-object PracticeButton
frames 100
tap-object NewShuffleButton
frames 60
shot 13a-practice-new-shuffle.png
$(hints 20)
expect-active WinPanel
frames 90
shot 13b-practice-win-best.png"
    run code passed "" "frames 60
tap-object PracticeButton
frames 100
tap-object EnterCodeButton
frames 10
tap-object CodePanel/Panel/CodeField
type 1802-00C1-SM
tap-object CodePanel/Panel/PlayButton
frames 20
shot 13-practice-code-entry.png"
    run continue passed "" "frames 60
tap-object Card3x3/PlayButton
frames 100
drag-block 0 1 0 20
frames 20
key escape
frames 60
shot 4b-home-continue.png"
    run statistics solves "" "frames 60
shot 4a-home-stars.png
tap-object Card3x3/MoreLevelsButton
frames 40
shot 5e-home-level-list-stars.png
key escape
frames 10
tap-object StatisticsButton
frames 10
shot 5c-home-statistics.png"
    run replay replay "" "frames 60
tap-object StatisticsButton
frames 10
shot 15a-statistics-replay.png
tap-object WatchButton
frames 700
expect-scene replay
shot 15b-replay-mid-way.png
tap-object SpeedButton
tap-object Scrubber
frames 30
shot 15c-replay-controls.png"
    run daily daily "" "frames 60
tap-object TopBar/DailyButton
frames 5
shot 4c-home-daily.png
tap-object DailyPanel/Panel/CalendarButton
frames 5
shot 4d-home-daily-calendar.png
tap-object DailyCalendar/Panel/Days/58
frames 5
tap-object DailyPanel/Panel/Daily4x4Button
frames 100
expect-scene practice
$(hints 30)
expect-active WinPanel
frames 90
shot 13b-daily-win.png
tap-object WinPanel/Panel/ShareButton
frames 10
shot 13c-daily-share.png"
    rm -f "$dir/picture.png"
    if grep -qw design <<<"$scenes"; then
      run design passed design "frames 30
shot 14-design.png"
    fi
  done
  mapfile -t pictures < <(for size in 1080x1920 1080x2340 1536x2048; do ls "$out/$lang/$size"/*.png | sort -V; done)
  "$make_assets" --picture-sheet "$out/$lang.png" "Verotile screens: $lang" "${pictures[@]}" 2>/dev/null ||
    { echo "FAIL the sheet of $lang"; failures=$((failures + 1)); }
  echo "$out/$lang.png: ${#pictures[@]} screens"
done
exit $((failures > 0))
