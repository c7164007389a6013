# Shared by scripts/play and scripts/test: install what is missing, configure, build.
# Sourced, not run.

STOCKPOT_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

# Debian packages that building and playing the game need (scripts/play).
STOCKPOT_PLAY_PACKAGES=(
    cmake g++ make pkg-config
    nlohmann-json3-dev libsqlite3-dev libsodium-dev libcurl4-openssl-dev
    libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev fonts-dejavu-core
)
# Debian packages the tests and benchmarks need as well (scripts/test): the server's and the
# shell's libraries, the test frameworks, the format check, PostgreSQL for the server's tests,
# and an X server of the tests' own with a pointer; Chromium and Python for the pay page
# completed in a headless browser.
STOCKPOT_TEST_PACKAGES=(
    "${STOCKPOT_PLAY_PACKAGES[@]}"
    libcpp-httplib-dev
    libgtest-dev libbenchmark-dev clang-format
    clang-14 clang libclang-rt-14-dev
    postgresql libpq-dev libssl-dev openssl iproute2 libboost-dev haproxy zlib1g-dev
    xvfb xauth xdotool chromium python3
)

die() {
    echo "stockpot: $*" >&2
    exit 1
}

# ensure_packages PACKAGE...: installs those of the packages that are not yet installed.
ensure_packages() {
    local wanted=("$@") missing=() p
    for p in "${wanted[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    command -v apt-get >/dev/null || die "these Debian packages are missing and apt-get is not here: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || die "installing ${missing[*]} needs root, and sudo is not here"
        sudo=(sudo)
    fi
    echo "stockpot: installing ${missing[*]}"
    "${sudo[@]}" apt-get update -qq || die "apt-get update failed; cannot install ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" \
        || die "apt-get could not install ${missing[*]}"
}

# configure_and_build DIR CMAKE-ARGS...
configure_and_build() {
    local dir="$1"
    shift
    configure "$dir" "$@"
    cmake --build "$dir" -j "$(nproc)" || die "the build in $dir failed"
}

# configure DIR CMAKE-ARGS...
configure() {
    local dir="$1"
    shift
    cmake -S "$STOCKPOT_ROOT" -B "$dir" "$@" >"$dir.configure.log" 2>&1 \
        || { cat "$dir.configure.log" >&2; die "cmake could not configure the build in $dir"; }
}

# Fails when a tracked C++ file is not formatted as .clang-format says; names the files.
check_format() {
    local files=()
    if git -C "$STOCKPOT_ROOT" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        mapfile -t files < <(git -C "$STOCKPOT_ROOT" ls-files -- '*.h' '*.hpp' '*.cpp' '*.cc')
    else
        mapfile -t files < <(cd "$STOCKPOT_ROOT" && find src apps tests bench server fuzz \
            \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) 2>/dev/null | sort)
    fi
    [ ${#files[@]} -eq 0 ] && return 0
    (cd "$STOCKPOT_ROOT" && clang-format --dry-run -Werror "${files[@]}") \
        || die "these files are not formatted (run: clang-format -i FILE...)"
}
