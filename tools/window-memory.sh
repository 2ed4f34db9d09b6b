#!/bin/sh
# The whole game's peak RSS in a real window, beside the headless run's: plays
# tests/replays/all_levels.txt in a window on an Xvfb of its own, with SDL's software renderer
# and with GL (on Xvfb that is Mesa's llvmpipe), then headless, at each size given.
#   tools/window-memory.sh [BUILD_DIR] [SIZE...]   (default build/default, 600x800 768x1024)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/default}" && pwd)
[ $# -gt 0 ] && shift
sizes=${*:-600x800 768x1024}
cradle=$build/host/desktop/cradle
replay=$root/tests/replays/all_levels.txt
[ -x "$cradle" ] || { echo "window-memory: no $cradle (build it first)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "window-memory: needs Xvfb" >&2; exit 1; }

work=$(mktemp -d)
display_fd=$work/display
Xvfb -displayfd 3 -screen 0 1280x1100x24 -nolisten tcp 3>"$display_fd" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
while [ ! -s "$display_fd" ]; do sleep 0.1; done
display=:$(cat "$display_fd")

# Peak RSS in MB of the game in a window with `renderer` ("software" or "gl") at `size`.
window_peak() {
  run=$(mktemp -d "$work/run-XXXX")
  if [ "$1" = software ]; then asked=SDL_RENDER_DRIVER=software; else asked=CRADLE_GL=1; fi
  (cd "$run" && exec env DISPLAY="$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$asked" \
    "$cradle" --quiet --size "$2" --replay "$replay") &
  pid=$!
  # The replay ends with the last popup's dump; the window plays on until it is closed.
  while [ ! -f "$run/level6_popup.json" ] && kill -0 $pid 2>/dev/null; do sleep 0.2; done
  peak=$(awk '/VmHWM/ { print int($2 / 1024) }' "/proc/$pid/status" 2>/dev/null || echo "?")
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null || true
  echo "$peak"
}

headless_peak() {
  run=$(mktemp -d "$work/run-XXXX")
  (cd "$run" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$cradle" --headless --quiet --stats \
    --size "$1" --replay "$replay" 2>&1) | sed -n 's/.*peak RSS \([0-9]*\) MB.*/\1/p'
}

echo "size       window, software   window, GL   headless   (peak RSS, MB)"
for size in $sizes; do
  printf '%-10s %17s %12s %10s\n' "$size" "$(window_peak software "$size")" \
    "$(window_peak gl "$size")" "$(headless_peak "$size")"
done
