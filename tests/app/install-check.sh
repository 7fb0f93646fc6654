#!/bin/sh
# install-check.sh BUILD WORK [KIB]: installs the build under a prefix, moves the prefix, and
# checks that the moved game still finds its content and reaches the tutorial, and that the
# install, stripped, stays within KIB kibibytes where given.
set -eu
build=$1 work=$2 limit_kb=${3:-}
rm -rf "$work" && mkdir -p "$work"
cmake --install "$build" --prefix "$work/prefix" >/dev/null
mv "$work/prefix" "$work/moved"
root=$work/moved
for file in bin/verotile bin/verotile-data share/applications/verotile.desktop \
    share/icons/hicolor/256x256/apps/verotile.png share/verotile/assets/streaming/large; do
  test -e "$root/$file" || { echo "not installed: $file"; exit 1; }
done
# Installed stripped, the debug information only on request.
if readelf -S "$root/bin/verotile" | grep -q '\.debug_info'; then echo "bin/verotile carries debug information"; exit 1; fi
size_kb=$(du -sk "$root" | cut -f1)
if [ -n "$limit_kb" ] && [ "$size_kb" -gt "$limit_kb" ]; then echo "installed size ${size_kb} KiB is over ${limit_kb} KiB"; exit 1; fi
cmake --install "$build" --prefix "$work/debug" --component debug >/dev/null
readelf -S "$work/debug/bin/.debug/verotile.debug" | grep -q '\.debug_info' || { echo "no debug component"; exit 1; }
printf 'frames 240\nexpect-scene beginner\n' > "$work/first-start.script"
env -u VEROTILE_ASSETS_DIR "$root/bin/verotile" --headless --data-dir "$work/data" \
  --script "$work/first-start.script" 2> "$work/log.txt" || { cat "$work/log.txt"; exit 1; }
grep -q "assets: $root/share/verotile/assets" "$work/log.txt" || { cat "$work/log.txt"; exit 1; }
# The environment names another folder; the option wins over it.
mkdir -p "$work/empty"
VEROTILE_ASSETS_DIR=$work/empty "$root/bin/verotile" --headless --data-dir "$work/data" --frames 1 \
  2> "$work/env.txt" && { echo "an empty content folder was taken"; exit 1; }
grep -q "no game content in $work/empty" "$work/env.txt" || { cat "$work/env.txt"; exit 1; }
VEROTILE_ASSETS_DIR=$work/empty "$root/bin/verotile" --headless --data-dir "$work/data" --frames 1 \
  --assets-dir "$root/share/verotile/assets" 2> "$work/option.txt" || { cat "$work/option.txt"; exit 1; }
echo "installed, moved and started from $root"
