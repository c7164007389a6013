#!/usr/bin/env bash
# CPU use of the game in its window at its target frame rate, beside the floor: the same window
# and loop with an empty scene, which only clears and presents. Both run in this one call, one
# after the other, for the same time.
#
#   bench/power/power.sh [SECONDS]          (default 60; builds Release first)
#
# Without a display it starts Xvfb (Debian package xvfb). The game runs a mid game from a save
# made by stockpot-sim, so that cooks, the elevator and waiters are all moving.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
seconds="${1:-60}"
build="$root/build/release"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSTOCKPOT_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target stockpot stockpot-sim empty-window >/dev/null

work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
    command -v Xvfb >/dev/null || { echo "power: no display and no Xvfb (apt-get install xvfb)" >&2; exit 1; }
    Xvfb :97 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=:97
    sleep 1
fi
export SDL_AUDIODRIVER=dummy STOCKPOT_DATA_DIR="$work/data"

"$build/apps/stockpot-sim/stockpot-sim" play --hours 1 --save "$work/store.json" >/dev/null

ticks_per_second=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# measure NAME COMMAND...: CPU per cent over $seconds after a 3 s warm-up.
measure() {
    local name="$1"
    shift
    "$@" >/dev/null 2>&1 &
    local pid=$!
    sleep 3
    local before after
    before=$(cpu_ticks "$pid")
    sleep "$seconds"
    after=$(cpu_ticks "$pid")
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    awk -v t=$((after - before)) -v hz="$ticks_per_second" -v s="$seconds" -v n="$name" \
        'BEGIN { printf "%-28s %6.1f %% of one core\n", n, 100 * t / hz / s }'
}

echo "CPU over ${seconds} s at 60 frames per second (display $DISPLAY):"
floor=$(measure "empty loop (clear, present)" "$build/bench/empty-window")
game=$(measure "game (mid game, all moving)" "$build/apps/stockpot/stockpot" --save "$work/store.json")
echo "$floor"
echo "$game"
awk -v f="$(echo "$floor" | awk '{print $(NF-4)}')" -v g="$(echo "$game" | awk '{print $(NF-4)}')" \
    'BEGIN { if (f > 0) printf "ratio game / floor: %.2f\n", g / f }'
