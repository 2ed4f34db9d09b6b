#!/bin/sh
# Plays the whole game (tests/replays/all_levels.txt, every level to the last popup) over the
# asset pack with one file removed, then with one file cut to half its size, for every file
# in turn. Prints one line a run: the file, the damage, whether the last popup still came
# ("end") or not ("stuck", with the last screen), and the peak RSS in kB; then a summary.
# Usage: tools/damaged-packs.sh [JOBS]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cradle=${CRADLE:-$root/build/default/host/desktop/cradle}
jobs=${1:-4}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
grep -v -e '^shot ' -e '^dump ' "$root/tests/replays/all_levels.txt" >"$work/all_levels.txt"
echo "dump end.json" >>"$work/all_levels.txt"

# One run: $1 the asset file, $2 removed|truncated, $3 the script.
run_one() {
  dir=$(mktemp -d "$work/run.XXXXXX")
  cp -a "$root/assets" "$dir/pack"
  if [ "$2" = removed ]; then
    rm "$dir/pack/$1"
  else
    size=$(stat -c %s "$dir/pack/$1")
    truncate -s $((size / 2)) "$dir/pack/$1"
  fi
  cd "$dir"
  # A language's own picture is only shown in that language.
  lang=en
  case $1 in i18n/*/*) lang=${1#i18n/}; lang=${lang%%/*} ;; esac
  rss=-
  if [ -x /usr/bin/time ]; then
    /usr/bin/time -f %M -o rss.txt "$cradle" --headless --quiet --assets pack --lang "$lang" \
      --replay "$3" >/dev/null 2>&1 || true
    rss=$(tail -n 1 rss.txt)
  else
    "$cradle" --headless --quiet --assets pack --lang "$lang" --replay "$3" >/dev/null 2>&1 ||
      true
  fi
  if grep -q '"name": "lc_menu"' end.json 2>/dev/null; then
    outcome=end
  else
    # The screen it stopped on and the tasks left undone there.
    undone=$(grep -o '"task_done_[0-9]*": 0' end.json 2>/dev/null | cut -d '"' -f 2 | tr '\n' ' ')
    outcome="stuck in $(grep -m 1 '^ "scene"' end.json 2>/dev/null | cut -d '"' -f 4) (${undone% })"
  fi
  echo "$1 $2 $(basename "$3" .txt): $outcome, peak RSS $rss kB"
  cd "$work"
  rm -rf "$dir"
}

# Every file of the pack (names may hold spaces), each damage, each script: one run a line,
# shared out over the jobs.
tab=$(printf '\t')
(cd "$root/assets" && find . -type f | sed 's|^\./||' | sort) | while IFS= read -r file; do
  for damage in removed truncated; do
    printf '%s\t%s\t%s\n' "$damage" "$work/all_levels.txt" "$file"
  done
done >"$work/runs.txt"
for job in $(seq 1 "$jobs"); do
  awk -v n="$jobs" -v j="$job" 'NR % n == j - 1' "$work/runs.txt" |
    while IFS="$tab" read -r damage script file; do run_one "$file" "$damage" "$script"; done &
done | tee "$work/results.txt"
wait
echo "$(wc -l <"$work/results.txt") runs, $(grep -c ': end,' "$work/results.txt" || true) reached the end"
