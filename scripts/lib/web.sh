# Shared by scripts/web and scripts/test: the web build's tool chain, its libraries and the game
# built with them. Sourced after common.sh, not run.
#
# Every library comes from its Debian source package (apt-get source, through a deb-src line that
# is added when missing) and is built once with Emscripten into the dependency cache:
# STOCKPOT_WEB_CACHE, by default build/web/deps in the clone. A stamp per library names its
# source version and build recipe, so a changed recipe rebuilds that library alone.

STOCKPOT_WEB_PACKAGES=(emscripten dpkg-dev tcl autoconf automake libtool chromium)

# The Debian source packages of the libraries, built in this order.
STOCKPOT_WEB_SOURCES=(libsdl2 freetype libsdl2-ttf libsdl2-image libsdl2-mixer sqlite3 libsodium)

# Bumped when a recipe below changes in a way its stamp does not show.
STOCKPOT_WEB_RECIPE=2

web_cache_dir() {
    echo "${STOCKPOT_WEB_CACHE:-$STOCKPOT_ROOT/build/web/deps}"
}

# Debian's emcc runs its JavaScript tools with the machine's Node.js, which finds Debian's node
# modules (acorn) only through NODE_PATH.
web_env() {
    export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
    export EM_PKG_CONFIG_PATH="$(web_cache_dir)/prefix/lib/pkgconfig"
}

# Adds a deb-src line for the archive the machine already uses, so apt-get source works.
ensure_deb_src() {
    if grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        return 0
    fi
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "stockpot: adding Debian's source archive to apt (for the web build's libraries)"
    printf '%s\n' 'Types: deb-src' 'URIs: http://deb.debian.org/debian' 'Suites: bookworm bookworm-updates' \
        'Components: main' 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' \
        | "${sudo[@]}" tee /etc/apt/sources.list.d/stockpot-src.sources >/dev/null
    "${sudo[@]}" apt-get update -qq || die "apt-get update failed after adding the source archive"
}

# web_source PACKAGE: unpacks the package's Debian source (patches applied) under the cache and
# sets WEB_SRC to its folder.
web_source() {
    local pkg="$1" cache src version
    cache="$(web_cache_dir)"
    version="$(apt-cache showsrc "$pkg" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -1)"
    [ -n "$version" ] || die "apt knows no source package $pkg (is there a deb-src line?)"
    src="$cache/src/$pkg-$version"
    if [ ! -f "$src/.unpacked" ]; then
        rm -rf "$src" "$cache/dl/$pkg"
        mkdir -p "$cache/dl/$pkg" "$cache/src"
        (cd "$cache/dl/$pkg" && apt-get source --download-only "$pkg=$version" >/dev/null 2>&1) \
            || die "apt-get source $pkg=$version failed"
        dpkg-source -x --no-check "$cache/dl/$pkg"/*.dsc "$src" >/dev/null \
            || die "could not unpack the source of $pkg"
        touch "$src/.unpacked"
    fi
    WEB_SRC="$src"
}

# Runs a recipe's commands with its output in a log; shows the log's end when it fails.
web_run() {
    local log="$1"
    shift
    "$@" >>"$log" 2>&1 || { tail -40 "$log" >&2; die "the web build's step failed ($log)"; }
}

web_cmake_lib() {
    local src="$1" build="$2" log="$3" prefix="$4"
    shift 4
    rm -rf "$build"
    web_run "$log" emcmake cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DBUILD_SHARED_LIBS=OFF "$@"
    web_run "$log" cmake --build "$build" -j "$STOCKPOT_WEB_JOBS"
    web_run "$log" cmake --install "$build"
}

# web_build_lib PACKAGE: builds one library into the cache's prefix unless its stamp is current.
web_build_lib() {
    local pkg="$1" cache prefix src stamp want build log
    cache="$(web_cache_dir)"
    prefix="$cache/prefix"
    web_source "$pkg"
    src="$WEB_SRC"
    stamp="$cache/stamps/$pkg"
    want="$(basename "$src") recipe $STOCKPOT_WEB_RECIPE $(emcc --version 2>/dev/null | sed -n 1p)"
    if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ]; then
        return 0
    fi
    build="$cache/build/$pkg"
    log="$cache/logs/$pkg.log"
    mkdir -p "$cache/stamps" "$cache/logs" "$prefix"
    : >"$log"
    echo "stockpot: building $(basename "$src") for the web (log: $log)"
    case "$pkg" in
    libsdl2)
        # SDL's own threads are off: the page runs on the browser's main thread alone. So is
        # OpenGL: the game draws with SDL's software renderer, and the WebGL library that SDL's
        # OpenGL renderer brings is a fifth of the page's script, read before the game starts.
        web_cmake_lib "$src" "$build" "$log" "$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
            -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF
        ;;
    freetype)
        web_cmake_lib "$src" "$build" "$log" "$prefix" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
            -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
        ;;
    libsdl2-ttf)
        web_cmake_lib "$src" "$build" "$log" "$prefix" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
            -DSDL2TTF_SAMPLES=OFF
        ;;
    libsdl2-image)
        # Only the SVG loader: every picture of the game is an SVG.
        web_cmake_lib "$src" "$build" "$log" "$prefix" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
            -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF \
            -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
            -DSDL2IMAGE_PNG=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_TGA=OFF \
            -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
        ;;
    libsdl2-mixer)
        # The game's sounds are made by its synthesiser: the mixer needs no decoder.
        web_cmake_lib "$src" "$build" "$log" "$prefix" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
            -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
            -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
            -DSDL2MIXER_WAVE=ON
        ;;
    sqlite3)
        # The amalgamation is made by the source tree's own tools (host compiler and tclsh),
        # then compiled alone, single-threaded, as the page has one thread.
        rm -rf "$build"
        mkdir -p "$build" "$prefix/include" "$prefix/lib/pkgconfig"
        web_run "$log" bash -c "cd '$build' && '$src/configure' --disable-tcl >/dev/null && make sqlite3.c"
        web_run "$log" emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL -DSQLITE_DEFAULT_MEMSTATUS=0 \
            -DSQLITE_OMIT_DEPRECATED -c "$build/sqlite3.c" -o "$build/sqlite3.o"
        web_run "$log" emar rcs "$prefix/lib/libsqlite3.a" "$build/sqlite3.o"
        cp "$build/sqlite3.h" "$build/sqlite3ext.h" "$prefix/include/"
        ;;
    libsodium)
        rm -rf "$build"
        cp -a "$src" "$build"
        web_run "$log" bash -c "cd '$build' && autoreconf -fi && emconfigure ./configure --prefix='$prefix' --host=wasm32-unknown-emscripten --disable-shared \
            --enable-static --disable-asm --disable-ssp --without-pthreads CFLAGS=-O2 && \
            emmake make -j $STOCKPOT_WEB_JOBS && emmake make install"
        ;;
    *) die "no web recipe for $pkg" ;;
    esac
    echo "$want" >"$stamp"
}

# Builds every library of the web build that the cache lacks.
web_build_deps() {
    STOCKPOT_WEB_JOBS="${STOCKPOT_WEB_JOBS:-$(nproc)}"
    web_env
    local cache pkg
    cache="$(web_cache_dir)"
    mkdir -p "$cache"
    # nlohmann-json is headers only: the installed Debian headers are copied beside the others.
    mkdir -p "$cache/prefix/include"
    [ -d "$cache/prefix/include/nlohmann" ] || cp -r /usr/include/nlohmann "$cache/prefix/include/"
    for pkg in "${STOCKPOT_WEB_SOURCES[@]}"; do
        web_build_lib "$pkg"
    done
}

# Builds the game's page into build/web/out and makes the site in build/web/site.
web_build_game() {
    web_env
    local out="$STOCKPOT_ROOT/build/web/out" site="$STOCKPOT_ROOT/build/web/site" prefix
    prefix="$(web_cache_dir)/prefix"
    mkdir -p "$out"
    emcmake cmake -S "$STOCKPOT_ROOT" -B "$out" -DCMAKE_BUILD_TYPE=Release -DSTOCKPOT_WEB_PREFIX="$prefix" \
        >"$out.configure.log" 2>&1 || { tail -40 "$out.configure.log" >&2; die "cmake could not configure the web build"; }
    cmake --build "$out" -j "${STOCKPOT_WEB_JOBS:-$(nproc)}" --target stockpot-web || die "the web build failed"
    rm -rf "$site.new"
    mkdir -p "$site.new"
    cp "$out/apps/stockpot-web/stockpot.js" "$out/apps/stockpot-web/stockpot.wasm" \
        "$out/apps/stockpot-web/stockpot.data" "$site.new/"
    cp "$STOCKPOT_ROOT/apps/stockpot-web/site/"{index.html,page.js,manifest.webmanifest,sw.js} "$site.new/"
    web_make_icons "$site.new"
    # The service worker's version: the site's files, so that a new build is a new worker.
    local version
    version="$(cd "$site.new" && cat index.html page.js stockpot.js stockpot.wasm stockpot.data manifest.webmanifest \
        | sha256sum | cut -c1-16)"
    sed -i "s/@STOCKPOT_SITE_VERSION@/$version/" "$site.new/sw.js"
    rm -rf "$site"
    mv "$site.new" "$site"
}

# The app's icons, from the game's art, drawn by headless Chromium.
web_make_icons() {
    local site="$1" tmp size
    tmp="$(mktemp -d)"
    cp "$STOCKPOT_ROOT/apps/stockpot-web/site/icon.html" "$STOCKPOT_ROOT/assets/art/chef_wave_0.svg" "$tmp/"
    for size in 192 512; do
        chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --window-size="$size,$size" \
            --screenshot="$site/icon-$size.png" "file://$tmp/icon.html" >/dev/null 2>&1 \
            || die "headless Chromium could not draw the $size-pixel icon"
    done
    rm -rf "$tmp"
}

# The game server that serves the site, built without the tests in build/web/server.
web_server_binary() {
    echo "$STOCKPOT_ROOT/build/web/server/server/stockpot-server"
}

web_build_server() {
    local dir="$STOCKPOT_ROOT/build/web/server"
    mkdir -p "$dir"
    configure "$dir" -DCMAKE_BUILD_TYPE=Release -DSTOCKPOT_TESTS=OFF -DSTOCKPOT_BENCH=OFF
    cmake --build "$dir" -j "$(nproc)" --target stockpot-server || die "the server's build failed"
}

# The browser test (tests/web/browser-test.js) against SERVER, with its npm packages as the lock
# file pins them; screenshots of each step go to build/web/shots. The desktop's stockpot-sim
# (SIM, by default the one of SERVER's build) makes and loads the saved games carried across.
web_browser_test() {
    local server="$1" dir="$STOCKPOT_ROOT/tests/web"
    local sim="${2:-$(dirname "$(dirname "$server")")/apps/stockpot-sim/stockpot-sim}"
    [ -x "$sim" ] || die "the browser test needs the desktop's stockpot-sim ($sim): build it first"
    if [ ! -f "$dir/node_modules/.package-lock.json" ] || [ "$dir/package-lock.json" -nt "$dir/node_modules/.package-lock.json" ]; then
        (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error) || die "npm could not install the browser test's packages"
    fi
    node "$dir/browser-test.js" --site "$STOCKPOT_ROOT/build/web/site" --server "$server" \
        --shots "$STOCKPOT_ROOT/build/web/shots" --chromium /usr/bin/chromium --sim "$sim"
}

# The benchmark's site: the game's site with the bare page beside it (bench/web).
web_build_bench() {
    web_env
    local out="$STOCKPOT_ROOT/build/web/out" bench="$STOCKPOT_ROOT/build/web/bench-site"
    cmake --build "$out" -j "${STOCKPOT_WEB_JOBS:-$(nproc)}" --target stockpot-web-bare || die "the bare page's build failed"
    rm -rf "$bench"
    cp -r "$STOCKPOT_ROOT/build/web/site" "$bench"
    cp "$out/bench/web/bare.js" "$out/bench/web/bare.wasm" "$STOCKPOT_ROOT/bench/web/bare.html" \
        "$STOCKPOT_ROOT/bench/web/bare-page.js" "$bench/"
}
