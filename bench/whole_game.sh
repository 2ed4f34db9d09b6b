#!/bin/sh
# The whole game in a row (tests/replays/all_levels.txt) at 600x800, 768x1024, 1536x2048 and
# 2048x2732, in one table: the full-redraw and changed-region medians as multiples of one opaque
# full-screen copy at the same size (bench/scenes_bench), the 99th percentile, the frames over
# 33 ms and the heaviest frame (headless, and live: pictures decoded ahead and fades held, as a
# window plays), the most the pictures held, and the peak RSS of `cradle --headless --stats`
# playing it. The machine's load is printed before and after: the figures move with it.
#   bench/whole_game.sh BUILD_DIR [JSON]   (JSON: where to keep scenes_bench's own figures)
set -eu
build=$(cd "${1:?usage: bench/whole_game.sh BUILD_DIR [JSON]}" && pwd) # the runs below work in a scratch folder
root=$(cd "$(dirname "$0")/.." && pwd)
replay=$root/tests/replays/all_levels.txt
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
sizes="600x800 768x1024 1536x2048 2048x2732"

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
"$build/bench/scenes_bench" --benchmark_filter='^(Copy/opaque_full_screen|Playthrough/all_levels)/' \
  --benchmark_out="$scratch/bench.json" --benchmark_out_format=json >/dev/null
for size in $sizes; do
  # Dumps land in the working folder: the scratch one.
  (cd "$scratch" && "$build/host/desktop/cradle" --headless --stats --quiet --size "$size" \
    --assets "$root/assets" --replay "$replay" 2>&1 >/dev/null) |
    sed -n 's/^stats: peak RSS \([0-9]*\) MB.*/\1/p' >"$scratch/rss_$size"
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
[ -z "${2:-}" ] || cp "$scratch/bench.json" "$2"

# One line per benchmark: name, then its real time (ms) and counters as key=value.
awk '
  /"name":/ { gsub(/[",]/, "", $2); sub(/\/iterations:[0-9]+$/, "", $2); name = $2 }
  /"real_time":/ { gsub(/,/, "", $2); value[name, "ms"] = $2 }
  /"(median_ms|p99_ms|heaviest_ms|over_33ms|pictures_MB)":/ {
    key = $1; gsub(/[":]/, "", key); gsub(/,/, "", $2); value[name, key] = $2
  }
  END { for (k in value) { split(k, part, SUBSEP); print part[1], part[2], value[k] } }
' "$scratch/bench.json" >"$scratch/values"

get() {  # $1 benchmark, $2 key
  awk -v n="$1" -v k="$2" '$1 == n && $2 == k { print $3 }' "$scratch/values"
}
printf '\n%-10s %8s %17s %17s %7s %6s %8s %7s %8s %8s %6s\n' size copy_ms full_redraw \
  changed_regions p99_ms '>33ms' heaviest 'live>33' live_max pictures RSS
for size in $sizes; do
  base=Playthrough/all_levels/$size
  copy=$(get "Copy/opaque_full_screen/$size" ms)
  awk -v size="$size" -v copy="$copy" -v full="$(get "$base/full_redraw" median_ms)" \
    -v changed="$(get "$base/changed_regions" median_ms)" \
    -v p99="$(get "$base/changed_regions" p99_ms)" \
    -v over="$(get "$base/changed_regions" over_33ms)" \
    -v heavy="$(get "$base/changed_regions" heaviest_ms)" \
    -v live_over="$(get "$base/changed_regions/live" over_33ms)" \
    -v live_heavy="$(get "$base/changed_regions/live" heaviest_ms)" \
    -v pictures="$(get "$base/changed_regions" pictures_MB)" -v rss="$(cat "$scratch/rss_$size")" \
    'BEGIN {
      printf "%-10s %8.3f %5.2f cp %6.3f ms %5.2f cp %6.3f ms %7.2f %6d %8.1f %7d %8.1f %5.0f MB %3d MB\n",
        size, copy, full / copy, full, changed / copy, changed, p99, over, heavy, live_over,
        live_heavy, pictures, rss
    }'
done
echo "(medians as multiples of one opaque one-to-one copy of the size's screen (copy_ms), and in"
echo " ms; p99, >33ms, heaviest and pictures: changed regions, headless; live: as a window plays,"
echo " pictures decoded ahead and fades held; RSS: peak of cradle --headless --stats, changed regions)"
