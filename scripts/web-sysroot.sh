# Sourced by scripts/web: builds the libraries the browser build links, from Debian's source
# packages, into a sysroot under the build folder. Each library is built once; delete
# build/web-sysroot to build them again.
#
# apt-get source needs deb-src lines, which the system's sources list lacks: a private apt
# configuration in the sysroot's folder adds them without touching the system's.

PODSTORM_WEB_SOURCES=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype box2d pugixml sqlite3)

web_sysroot_apt() {
  local top=$1
  shift
  apt-get -o Dir::Etc::SourceList="$top/apt/sources.list" -o Dir::Etc::SourceParts=/nonexistent \
    -o APT::Sandbox::User="$(id -un)" \
    -o Dir::State::Lists="$top/apt/lists" -o Dir::Cache="$top/apt/cache" "$@"
}

web_sysroot_fetch() {
  local top=$1
  [ -f "$top/apt/fetched" ] && return 0
  mkdir -p "$top/apt/lists/partial" "$top/apt/cache/archives/partial"
  local suite
  suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $suite main" \
    >"$top/apt/sources.list"
  web_sysroot_apt "$top" update -qq
  (cd "$top" && web_sysroot_apt "$top" source --download-only -qq "${PODSTORM_WEB_SOURCES[@]}")
  touch "$top/apt/fetched"
}

# The unpacked upstream tree of a source package (its .orig tarball; Debian's patches are
# packaging fixes the browser build does not need).
web_sysroot_unpack() {
  local top=$1 package=$2
  local tarball
  tarball=$(ls "$top"/"${package}"_*.orig.tar.* | head -n 1)
  local dir="$top/src/$package"
  if [ ! -d "$dir" ]; then
    mkdir -p "$dir"
    tar xf "$tarball" -C "$dir" --strip-components=1
  fi
  echo "$dir"
}

# Reads a build's "[done/total] ..." lines (ninja's) on stdin, keeps them in the log file $2 and
# prints "  NAME: done/total" at every tenth, so a long build shows that it moves.
web_sysroot_progress() {
  local name=$1 log=$2
  awk -v name="$name" -v logfile="$log" '
    { print > logfile }
    match($0, /^\[[0-9]+\/[0-9]+\]/) {
      split(substr($0, 2, RLENGTH - 2), n, "/")
      tenth = int(10 * n[1] / n[2])
      if (tenth > shown) { shown = tenth; printf "  %s: %d/%d\n", name, n[1], n[2]; fflush() }
    }'
}

# Compiles C or C++ files with emcc into one static archive of the sysroot.
web_sysroot_archive() {
  local sysroot=$1 name=$2
  shift 2
  local objdir="$sysroot/obj/$name"
  mkdir -p "$objdir" "$sysroot/lib"
  local objects=() src args=() files=()
  for src in "$@"; do
    case "$src" in -*) args+=("$src") ;; *) files+=("$src") ;; esac
  done
  local count=0 total=${#files[@]} shown=0
  for src in "${files[@]}"; do
    count=$((count + 1))
    if [ $((10 * count / total)) -gt "$shown" ]; then
      shown=$((10 * count / total))
      echo "  $name: $count/$total files"
    fi
    local obj="$objdir/$(basename "${src%.*}").o"
    objects+=("$obj")
    local compiler=emcc
    case "$src" in *.cpp | *.cc) compiler=em++ ;; esac
    "$compiler" -O2 -c "$src" -o "$obj" "${args[@]}" &
    # A few at a time: the machine is shared.
    while [ "$(jobs -r | wc -l)" -ge "$PODSTORM_WEB_JOBS" ]; do wait -n; done
  done
  wait
  rm -f "$sysroot/lib/lib$name.a"
  emar rcs "$sysroot/lib/lib$name.a" "${objects[@]}"
}

web_build_sdl2() {
  local top=$1 sysroot=$2
  [ -f "$sysroot/lib/libSDL2.a" ] && return 0
  local src
  src=$(web_sysroot_unpack "$top" libsdl2)
  emcmake cmake -S "$src" -B "$top/build/sdl2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$sysroot" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF >"$top/sdl2-configure.log"
  cmake --build "$top/build/sdl2" -- -j"$PODSTORM_WEB_JOBS" | web_sysroot_progress SDL2 "$top/sdl2-build.log"
  cmake --install "$top/build/sdl2" >/dev/null
}

web_build_freetype() {
  local top=$1 sysroot=$2
  [ -f "$sysroot/lib/libfreetype.a" ] && return 0
  local src
  src=$(web_sysroot_unpack "$top" freetype)
  emcmake cmake -S "$src" -B "$top/build/freetype" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$sysroot" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_ZLIB=ON \
    >"$top/freetype-configure.log"
  cmake --build "$top/build/freetype" -- -j"$PODSTORM_WEB_JOBS" |
    web_sysroot_progress FreeType "$top/freetype-build.log"
  cmake --install "$top/build/freetype" >/dev/null
}

web_build_box2d() {
  local top=$1 sysroot=$2
  [ -f "$sysroot/lib/libbox2d.a" ] && return 0
  local src
  src=$(web_sysroot_unpack "$top" box2d)
  mkdir -p "$sysroot/include"
  cp -r "$src/include/box2d" "$sysroot/include/"
  web_sysroot_archive "$sysroot" box2d -std=c++17 -I"$src/include" -I"$src/src" \
    $(find "$src/src" -name '*.cpp')
}

web_build_pugixml() {
  local top=$1 sysroot=$2
  [ -f "$sysroot/lib/libpugixml.a" ] && return 0
  local src
  src=$(web_sysroot_unpack "$top" pugixml)
  mkdir -p "$sysroot/include"
  cp "$src/src/pugixml.hpp" "$src/src/pugiconfig.hpp" "$sysroot/include/"
  web_sysroot_archive "$sysroot" pugixml -std=c++17 "$src/src/pugixml.cpp"
}

# SQLite's amalgamation is generated from its source tree (with tclsh), natively.
web_build_sqlite() {
  local top=$1 sysroot=$2
  [ -f "$sysroot/lib/libsqlite3.a" ] && return 0
  local src
  src=$(web_sysroot_unpack "$top" sqlite3)
  if [ ! -f "$src/sqlite3.c" ]; then
    (cd "$src" && ./configure >"$top/sqlite-configure.log" && make sqlite3.c >"$top/sqlite-amalgamation.log")
  fi
  mkdir -p "$sysroot/include"
  cp "$src/sqlite3.h" "$sysroot/include/"
  # No threads in the page; the store is opened by one connection at a time.
  web_sysroot_archive "$sysroot" sqlite3 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    "$src/sqlite3.c"
}

web_build_sdl2_image() {
  local top=$1 sysroot=$2
  [ -f "$sysroot/lib/libSDL2_image.a" ] && return 0
  local src
  src=$(web_sysroot_unpack "$top" libsdl2-image)
  cp "$src/SDL_image.h" "$sysroot/include/SDL2/"
  # PNG through the bundled stb_image, saving through the bundled miniz; the other formats'
  # files compile to stubs.
  web_sysroot_archive "$sysroot" SDL2_image -I"$sysroot/include/SDL2" -DLOAD_PNG -DUSE_STBIMAGE \
    $(ls "$src"/IMG*.c | grep -v IMG_WIC.c)
}

web_build_sdl2_ttf() {
  local top=$1 sysroot=$2
  [ -f "$sysroot/lib/libSDL2_ttf.a" ] && return 0
  local src
  src=$(web_sysroot_unpack "$top" libsdl2-ttf)
  cp "$src/SDL_ttf.h" "$sysroot/include/SDL2/"
  web_sysroot_archive "$sysroot" SDL2_ttf -I"$sysroot/include/SDL2" -I"$sysroot/include/freetype2" \
    -DTTF_USE_HARFBUZZ=0 "$src/SDL_ttf.c"
}

web_build_sdl2_mixer() {
  local top=$1 sysroot=$2
  # A mixer built before it read Ogg Vorbis has no Ogg object: it is built again.
  [ -f "$sysroot/lib/libSDL2_mixer.a" ] && [ -f "$sysroot/obj/SDL2_mixer/music_ogg_stb.o" ] && return 0
  local src
  src=$(web_sysroot_unpack "$top" libsdl2-mixer)
  cp "$src/include/SDL_mixer.h" "$sysroot/include/SDL2/"
  # WAV, and Ogg Vorbis through the bundled stb_vorbis: the page's pack carries its sounds as Ogg
  # Vorbis under their WAV names (the mixer tells the two apart by their first bytes).
  web_sysroot_archive "$sysroot" SDL2_mixer -I"$sysroot/include/SDL2" -I"$src/include" -I"$src/src" \
    -I"$src/src/codecs" -DMUSIC_WAV -DMUSIC_OGG -DOGG_USE_STB \
    "$src/src/codecs/music_ogg_stb.c" \
    "$src/src/mixer.c" "$src/src/music.c" "$src/src/utils.c" "$src/src/effect_position.c" \
    "$src/src/effect_stereoreverse.c" "$src/src/effects_internal.c" "$src/src/codecs/load_aiff.c" \
    "$src/src/codecs/load_voc.c" "$src/src/codecs/music_wav.c" "$src/src/codecs/mp3utils.c"
}

# Builds every library into $2 (the sysroot), with the downloads and build trees in $1, saying
# which one it is at ("[3/8] Box2D"), and how far a long one has gone.
web_build_sysroot() {
  local top=$1 sysroot=$2
  mkdir -p "$top" "$sysroot"
  [ -f "$top/apt/fetched" ] || echo "fetching the source packages: ${PODSTORM_WEB_SOURCES[*]}"
  web_sysroot_fetch "$top"
  local steps=(sdl2:SDL2 freetype:FreeType box2d:Box2D pugixml:pugixml sqlite:SQLite
    sdl2_image:SDL2_image sdl2_ttf:SDL2_ttf sdl2_mixer:SDL2_mixer)
  local n=0 step started
  for step in "${steps[@]}"; do
    n=$((n + 1))
    echo "[$n/${#steps[@]}] ${step#*:}"
    started=$SECONDS
    "web_build_${step%%:*}" "$top" "$sysroot"
    if [ $((SECONDS - started)) -gt 1 ]; then echo "  ${step#*:}: built in $((SECONDS - started)) s"; fi
  done
  web_sysroot_headers "$sysroot"
}

# Header-only libraries come from the native packages (nlohmann-json3-dev, libcli11-dev).
web_sysroot_headers() {
  local sysroot=$1
  mkdir -p "$sysroot/include"
  [ -d "$sysroot/include/nlohmann" ] || cp -r /usr/include/nlohmann "$sysroot/include/"
  [ -d "$sysroot/include/CLI" ] || cp -r /usr/include/CLI "$sysroot/include/"
}
