#!/usr/bin/env bash
# The game's CPU share, resident memory and start-up time in its window, beside the floor: a bare
# SDL window of the same size (450 x 800) and renderer (SDL's software renderer, no OpenGL) whose
# loop only clears and presents 60 times a second. Every row is measured in this one run, the
# rows taking turns, so that a busy machine weighs on all of them alike.
#
#   bench/power/power.sh [--seconds S] [--runs N] [--compare OLD_STOCKPOT]
#
#   --seconds S   measuring time of each row and run (default 20, after a 3 s warm-up)
#   --runs N      runs of every row; the median is shown with the range (default 3)
#   --compare P   also measures another build of the game (say, one from before a change) on
#                 the same saves, its rows marked "before"
#
# Rows: the bare loop; the game static (a fresh game: nobody walks, nothing counts); the game
# busy (a late game from a save stockpot-sim makes: every station managed, everyone moving); the
# game hidden (the busy game with its window unmapped). Start-up is the time from launching a
# program to its first presented frame (`--first-frame`), the game's over the bare window's.
# Builds Release first; without a display it starts Xvfb (Debian packages xvfb, xdotool).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
seconds=20
runs=3
compare=""
while [ $# -gt 0 ]; do
    case "$1" in
        --seconds) seconds="$2"; shift 2 ;;
        --runs) runs="$2"; shift 2 ;;
        --compare) compare="$(realpath "$2")"; shift 2 ;;
        *) echo "usage: power.sh [--seconds S] [--runs N] [--compare OLD_STOCKPOT]" >&2; exit 2 ;;
    esac
done
build="$root/build/release"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSTOCKPOT_TESTS=OFF -DSTOCKPOT_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target stockpot stockpot-sim empty-window >/dev/null
game="$build/apps/stockpot/stockpot"
bare="$build/bench/empty-window"

for tool in xdotool; do
    command -v "$tool" >/dev/null || { echo "power: $tool is missing (apt-get install $tool)" >&2; exit 1; }
done
work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
    command -v Xvfb >/dev/null || { echo "power: no display and no Xvfb (apt-get install xvfb)" >&2; exit 1; }
    display=":$((200 + $$ % 500))"
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY="$display"
    sleep 1
fi
# No sound card is needed: SDL's silent audio driver stands in for one.
export SDL_AUDIODRIVER=dummy STOCKPOT_DATA_DIR="$work/data"

"$build/apps/stockpot-sim/stockpot-sim" play --hours 6 --seed 1 --save "$work/late.json" >/dev/null

ticks_per_second=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss_mb() { awk '/^VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }

# sample HOW COMMAND...: prints "CPU-PER-CENT RSS-MB" over $seconds after a 3 s warm-up. HOW is
# "shown" or "hidden" (the window unmapped before measuring).
sample() {
    local how="$1"
    shift
    "$@" >/dev/null 2>&1 &
    local pid=$!
    sleep 3
    if [ "$how" = hidden ]; then
        local window
        window=$(xdotool search --pid "$pid" 2>/dev/null | head -n 1)
        [ -n "$window" ] && xdotool windowunmap "$window"
        sleep 1
    fi
    local before after rss
    before=$(cpu_ticks "$pid")
    sleep "$seconds"
    after=$(cpu_ticks "$pid")
    rss=$(rss_mb "$pid")
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    awk -v t=$((after - before)) -v hz="$ticks_per_second" -v s="$seconds" -v m="$rss" \
        'BEGIN { printf "%.2f %s\n", 100 * t / hz / s, m }'
}

# first_frame COMMAND...: milliseconds from launch to the first presented frame.
first_frame() {
    local start line
    start=$(date +%s%N)
    line=$("$@" --first-frame 2>/dev/null | awk '/^first-frame/ {print $2}')
    awk -v a="$start" -v b="$line" 'BEGIN { printf "%.1f\n", (b - a) / 1e6 }'
}

names=("bare loop (clear, present)" "game static (fresh game)" "game busy (6-hour save)" "game hidden (busy, unmapped)")
commands=("shown $bare" "shown $game --save $work/fresh.json" "shown $game --save $work/busy.json"
          "hidden $game --save $work/hidden.json")
if [ -n "$compare" ]; then
    names+=("before: game static" "before: game busy" "before: game hidden")
    commands+=("shown $compare --save $work/fresh-before.json" "shown $compare --save $work/busy-before.json"
               "hidden $compare --save $work/hidden-before.json")
fi
declare -A cpu rss
for ((run = 0; run < runs; run++)); do
    for i in "${!names[@]}"; do
        rm -f "$work"/fresh*.json
        cp "$work/late.json" "$work/busy.json"
        cp "$work/late.json" "$work/hidden.json"
        cp "$work/late.json" "$work/busy-before.json"
        cp "$work/late.json" "$work/hidden-before.json"
        read -r c m < <(sample ${commands[$i]})
        cpu[$i]+="$c "
        rss[$i]+="$m "
    done
done
starts_bare=""
starts_game=""
for ((run = 0; run < 5; run++)); do
    starts_bare+="$(first_frame "$bare") "
    cp "$work/late.json" "$work/start.json"
    starts_game+="$(first_frame "$game" --save "$work/start.json") "
done

# median and range of a list of numbers
stats() { tr ' ' '\n' <<<"$1" | grep . | sort -g | awk '{ v[NR] = $1 } END { printf "%.2f (%.2f-%.2f)", (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2), v[1], v[NR] }'; }
median() { tr ' ' '\n' <<<"$1" | grep . | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

floor=$(median "${cpu[0]}")
echo "Window 450x800, SDL software renderer, display $DISPLAY; ${runs} runs of ${seconds} s each, median (range)"
printf "%-32s %-26s %-10s %s\n" "" "CPU, % of one core" "x floor" "resident MB"
for i in "${!names[@]}"; do
    c=$(median "${cpu[$i]}")
    printf "%-32s %-26s %-10s %s\n" "${names[$i]}" "$(stats "${cpu[$i]}")" \
        "$(awk -v c="$c" -v f="$floor" 'BEGIN { if (f > 0) printf "%.1f", c / f; else print "-" }')" \
        "$(stats "${rss[$i]}")"
done
b=$(median "$starts_bare")
g=$(median "$starts_game")
echo "start to first frame, ms (median of 5): bare window $(stats "$starts_bare"), game $(stats "$starts_game")"
awk -v b="$b" -v g="$g" 'BEGIN { if (b > 0) printf "cold-start ratio game / bare window: %.2f\n", g / b }'
