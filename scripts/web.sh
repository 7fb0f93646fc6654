#!/usr/bin/env bash
# Builds the game for web browsers into build/web/ (index.html, verotile.HASH.js,
# verotile.HASH.wasm, verotile.HASH.data with the content, the service worker sw.js, the
# manifest and the icon). With --serve it then serves that folder on http://127.0.0.1:PORT/
# (8080, or --port N; --host ADDRESS listens there instead, 0.0.0.0 for a phone on the network).
# Installs what is missing first: the native build's packages, Emscripten, Chromium, npm and the
# Debian sources of SDL2 and its companions, which are built for the web once, under
# build/web-deps/, and reused on later runs. Exits with 3 when a package cannot be had at all.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
serve=0
port=8080
host=127.0.0.1
content_build=build/release
while [ $# -gt 0 ]; do
  case "$1" in
    --serve) serve=1 ;;
    --port) port=$2; shift ;;
    --host) host=$2; shift ;;
    --content-from) content_build=$2; shift ;;
    *) echo "usage: scripts/web.sh [--serve] [--host ADDRESS] [--port N] [--content-from BUILD]" >&2; exit 2 ;;
  esac
  shift
done

as_root=()
if [ "$(id -u)" -ne 0 ]; then as_root=(sudo); fi
scripts/install-deps.sh
web_packages=(emscripten node-acorn chromium dpkg-dev python3 python3-fonttools brotli)
# The browser tests' runner; a node from elsewhere brings its own npm.
command -v npm >/dev/null || web_packages+=(npm)
missing=()
for package in "${web_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  "${as_root[@]}" apt-get update -qq
  # A package this machine's sources do not offer at all ends the run with its own code (3).
  for package in "${missing[@]}"; do
    candidate=$(apt-cache policy "$package" 2>/dev/null | awk '/Candidate:/ { print $2 }')
    if [ -z "$candidate" ] || [ "$candidate" = "(none)" ]; then
      echo "scripts/web.sh: the package $package cannot be had from this machine's package sources" >&2
      exit 3
    fi
  done
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# Emscripten's JavaScript tools need Debian's node modules, whichever node is on the path.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

jobs=$(nproc)
deps=$root/build/web-deps
prefix=$deps/prefix
mkdir -p "$deps/src" "$deps/build" "$prefix/lib/pkgconfig" "$prefix/include"

# The Debian source of a package, unpacked under build/web-deps/src (patches applied).
fetch_source() {
  local package=$1 dir
  dir=$(find "$deps/src" -maxdepth 1 -type d -name "$2" | head -n 1)
  if [ -n "$dir" ]; then echo "$dir"; return; fi
  (
    cd "$deps/src"
    if ! apt-get source -qq --download-only "$package" >/dev/null 2>&1; then
      # No source entries yet: the same suites as the binary ones.
      if ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
          "${as_root[@]}" tee /etc/apt/sources.list.d/verotile-deb-src.sources >/dev/null
        "${as_root[@]}" apt-get update -qq
      fi
      # A security update's source may be gone from the mirror: the release's then.
      apt-get source -qq --download-only "$package" >/dev/null 2>&1 ||
        apt-get source -qq --download-only "$package/$(. /etc/os-release && echo "$VERSION_CODENAME")" >/dev/null
    fi
    dpkg-source -q -x "$(ls -t "$package"_*.dsc | head -n 1)" >/dev/null
  ) >&2
  find "$deps/src" -maxdepth 1 -type d -name "$2" | head -n 1
}

emcmake_lib() {  # name, source dir, cmake options...
  local name=$1 source=$2
  shift 2
  [ -f "$deps/build/$name.done" ] && return
  echo "building $name for the web"
  emcmake cmake -S "$source" -B "$deps/build/$name" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH=/ \
    -DBUILD_SHARED_LIBS=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2" "$@" >"$deps/build/$name.log" 2>&1
  cmake --build "$deps/build/$name" -j "$jobs" >>"$deps/build/$name.log" 2>&1
  cmake --install "$deps/build/$name" >>"$deps/build/$name.log" 2>&1
  touch "$deps/build/$name.done"
}

pc_file() {  # name, libraries, include dirs
  printf 'Name: %s\nDescription: %s built for the web\nVersion: 0\nLibs: -L%s/lib %s\nCflags: %s\n' \
    "$1" "$1" "$prefix" "$2" "$3" >"$prefix/lib/pkgconfig/$1.pc"
}

if [ ! -f "$deps/build/zlib.done" ]; then
  echo "building zlib for the web"
  zlib=$(fetch_source zlib 'zlib-*')
  mkdir -p "$deps/build/zlib"
  cp "$zlib/zconf.h.in" "$deps/build/zlib/zconf.h"
  for file in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
    emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -I"$deps/build/zlib" -c "$zlib/$file.c" -o "$deps/build/zlib/$file.o"
  done
  rm -f "$prefix/lib/libz.a"
  emar rcs "$prefix/lib/libz.a" "$deps/build/zlib/"*.o
  cp "$zlib/zlib.h" "$deps/build/zlib/zconf.h" "$prefix/include/"
  touch "$deps/build/zlib.done"
fi
emcmake_lib sdl2 "$(fetch_source libsdl2 'libsdl2-2*')" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
emcmake_lib libpng "$(fetch_source libpng1.6 'libpng1.6-*')" -DPNG_SHARED=OFF -DPNG_TESTS=OFF \
  -DPNG_EXECUTABLES=OFF -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
emcmake_lib freetype "$(fetch_source freetype 'freetype-*')" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
emcmake_lib pugixml "$(fetch_source pugixml 'pugixml-*')"
# Its probe of the word size cannot run a browser program: given.
emcmake_lib libjpeg "$(fetch_source libjpeg-turbo 'libjpeg-turbo-*')" -DENABLE_SHARED=OFF -DWITH_SIMD=OFF \
  -DWITH_TURBOJPEG=OFF -DSIZE_T=4 -DHAVE_SIZE_T=TRUE -DUNSIGNED_LONG=4 -DHAVE_UNSIGNED_LONG=TRUE
# SDL_image writes PNG (its own stb backend); the pictures decode through libpng and libjpeg.
emcmake_lib sdl2-image "$(fetch_source libsdl2-image 'libsdl2-image-*')" -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_JPG_SAVE=OFF \
  -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
emcmake_lib sdl2-ttf "$(fetch_source libsdl2-ttf 'libsdl2-ttf-*')" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_HARFBUZZ=OFF -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
# The game's sounds are WAV files.
emcmake_lib sdl2-mixer "$(fetch_source libsdl2-mixer 'libsdl2-mixer-*')" -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
# The rectangle packer is a header of Debian's libstb-dev.
mkdir -p "$prefix/include/stb"
cp -p /usr/include/stb/stb_rect_pack.h "$prefix/include/stb/"
# Static libraries: each names what it needs itself.
sdl_include="-I$prefix/include -I$prefix/include/SDL2"
pc_file libpng "-lpng16 -lz" "-I$prefix/include"
pc_file libjpeg "-ljpeg" "-I$prefix/include"
pc_file SDL2_image "-lSDL2_image" "$sdl_include"
pc_file SDL2_ttf "-lSDL2_ttf -lfreetype" "$sdl_include"
pc_file SDL2_mixer "-lSDL2_mixer" "$sdl_include"

# The content comes from a native build (by default the one ./scripts/play.sh makes).
if [ "$content_build" = build/release ]; then
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEROTILE_TESTS=OFF -DVEROTILE_BENCH=OFF >/dev/null
fi
cmake --build "$content_build" --target verotile_assets make-assets
# Its generator makes the browser's lighter content (JPEG pictures, half-rate mono sounds),
# with fonts cut down to the characters the game's texts use.
content=$root/build/web-content
make_assets=$content_build/tools/make-assets/make-assets
if [ ! -f "$content/.done" ] || [ -n "$(find assets "$make_assets" -newer "$content/.done" | head -n 1)" ]; then
  echo "making the content for the web"
  rm -rf "$content"
  "$make_assets" --out "$content" --svg assets/svg --language assets/language --web >"$deps/content.log" 2>&1 ||
    { cat "$deps/content.log"; exit 1; }
  characters=$deps/characters.txt
  { printf '%s' ' !"#$%&'"'"'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\]^_`abcdefghijklmnopqrstuvwxyz{|}~'
    cat assets/language/*.xml; } >"$characters"
  for font in "$content"/fonts/*.ttf; do
    /usr/bin/python3 -m fontTools.subset "$font" --text-file="$characters" --layout-features='*' \
      --output-file="$font.subset" && mv "$font.subset" "$font"
  done
  touch "$content/.done"
fi

emcmake cmake -S . -B build/web-build -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_FIND_ROOT_PATH=/ \
  -DVEROTILE_WEB_DEPS="$prefix" -DVEROTILE_WEB_ASSETS="$content" >/dev/null
cmake --build build/web-build --target verotile -j "$jobs"

rm -rf build/web
mkdir -p build/web
icons=(icon.png icon-192.png icon-512.png icon-maskable.png)
for file in index.html manifest.webmanifest "${icons[@]}"; do cp "build/web-build/app/$file" build/web/; done
# The module's parts named by their content: a browser may keep them for good, and a page
# never meets the parts of two builds.
named=()
for file in verotile.js verotile.wasm verotile.data; do
  hash=$(sha256sum "build/web-build/app/$file" | cut -c1-12)
  name=${file%.*}.$hash.${file##*.}
  cp "build/web-build/app/$file" "build/web/$name"
  sed -i -e "s|'$file': '$file'|'$file': '$name'|" -e "s|href=\"$file\"|href=\"$name\"|" build/web/index.html
  named+=("$name")
done
# The module's package holds only what the loading screen draws (cmake/Web.cmake); the page
# fetches the rest in these parts, in turn: what the tutorial shows, home's own atlas and the
# thumbnails it lists, the campaign's pictures, the music.
content_parts=("resources/main resources/abc streaming/sound streaming/first"
               "resources/home resources/small" streaming/large streaming/music)
listed=()
for part in "${content_parts[@]}"; do
  entries=()
  for file in $part; do
    leaf=${file##*/}
    name=$leaf.$(sha256sum "$content/$file" | cut -c1-12).bundle
    cp "$content/$file" "build/web/$name"
    entries+=("[\"/assets/$file\", \"$name\"]")
    named+=("$name")
  done
  listed+=("[$(IFS=,; echo "${entries[*]}")]")
done
sed -i "s|var verotileContentParts = \[\];|var verotileContentParts = [$(IFS=,; echo "${listed[*]}")];|" build/web/index.html
# The service worker keeps this build for offline starts, in a cache named by the build.
build=$(cd build/web && cat index.html manifest.webmanifest "${icons[@]}" | sha256sum | cut -c1-12)
files=$(printf "'%s', " ./ index.html manifest.webmanifest "${icons[@]}" "${named[@]}")
sed -e "s|@BUILD@|$build|" -e "s|@FILES@|[${files%, }]|" app/web/sw.js >build/web/sw.js
# Compressed twins for servers that send them to browsers accepting brotli or gzip
# (scripts/web-serve.py does): brotli takes a fifth off the module, which a first visit waits for.
for file in "${named[@]}" index.html sw.js; do
  gzip -9 -k -n "build/web/$file"
  brotli -q 11 -k "build/web/$file"
done
echo "build/web/:"
( cd build/web && ls -l | awk 'NR > 1 { printf "  %-24s %10d bytes\n", $9, $5 }' )

if [ "$serve" -eq 1 ]; then
  echo "Ctrl-C stops the server"
  exec python3 scripts/web-serve.py --host "$host" --port "$port" build/web
fi
