#!/bin/sh
# The share of one core a game window takes at rest, on the title and in level 1: the game
# in a 600x800 window on a virtual display (Xvfb), on SDL's software renderer unless
# CRADLE_RENDER says otherwise, its CPU time read from /proc over SECONDS (default 20).
#   bench/window_at_rest.sh BUILD_DIR [SECONDS]
set -eu
build=${1:?usage: bench/window_at_rest.sh BUILD_DIR [SECONDS]}
seconds=${2:-20}
root=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
trap 'kill "$game" "$display_pid" 2>/dev/null || true; rm -rf "$scratch"' EXIT
display=:$((90 + $$ % 100))
Xvfb "$display" -screen 0 1024x900x24 -nolisten tcp >/dev/null 2>&1 &
display_pid=$!
sleep 1
ticks=$(getconf CLK_TCK)
# utime + stime of a process, in clock ticks.
cpu() { awk '{print $14 + $15}' "/proc/$1/stat"; }
measure() {  # $1: what, $2: replay script leading there
  printf '%s' "$2" >"$scratch/to.txt"
  DISPLAY=$display SDL_RENDER_DRIVER=${CRADLE_RENDER:-software} SDL_AUDIODRIVER=dummy \
    "$build/host/desktop/cradle" --size 600x800 --quiet --assets "$root/assets" \
    --replay "$scratch/to.txt" >/dev/null 2>&1 &
  game=$!
  sleep 8  # the replay, the fade and the scene's entrance
  before=$(cpu "$game")
  sleep "$seconds"
  after=$(cpu "$game")
  kill "$game"
  wait "$game" 2>/dev/null || true
  awk -v w="$1" -v t="$((after - before))" -v hz="$ticks" -v s="$seconds" \
    'BEGIN {printf "%s: %.1f%% of a core over %d s\n", w, 100 * t / hz / s, s}'
}
measure title "wait 0.1
"
measure level1 "wait 3
tap 393 160
wait 1.5
tap 383 684
"
