#!/usr/bin/env bash
# Stress check of the multi-threaded search (not part of the tests): lists the
# extensions of every semantics but conflict-free and admissible on every
# framework of REAL_DIR with at most MAX_ATTACKS attacks, with -t 1 and then
# with each of THREADS, and checks that each multi-threaded run ends within
# twice the -t 1 time plus one second, or within CAP seconds when -t 1 takes
# longer than that, and prints the same extensions. Prints one row per
# framework and semantics (wall seconds, TO for a run stopped at its limit)
# and the machine's load average, which skews the figures.
#
# Usage: bench/stress_threads.sh   Settings (environment): BUILD_DIR (Release
# tree, default build/bench-release), REAL_DIR (default ../shared/instances/real
# from the repository root), MAX_ATTACKS (3000), THREADS ("2 4 8"), CAP (60),
# SEMANTICS (all eight), FILES (a list of frameworks instead of REAL_DIR's).
set -uo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build/bench-release}"
REAL_DIR="${REAL_DIR:-$ROOT/../shared/instances/real}"
MAX_ATTACKS="${MAX_ATTACKS:-3000}"
THREADS="${THREADS:-2 4 8}"
CAP="${CAP:-60}"
SEMANTICS="${SEMANTICS:-complete grounded preferred stable ideal semistable eager stage}"

cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DVELMORA2_TESTS=OFF -DVELMORA2_BENCH=ON >/dev/null
cmake --build "$BUILD_DIR" -j3 --target velmora2 >/dev/null
SOLVER="$BUILD_DIR/velmora2"
SCRATCH="$(mktemp -d)"
trap 'rm -rf "$SCRATCH"' EXIT

# run LIMIT OUT ARGS...: sets SECS (wall seconds) and RC.
run() {
  local limit="$1" out="$2"
  shift 2
  local t0 t1
  t0=$(date +%s%N)
  timeout -k 5 "$limit" "$SOLVER" -q "$@" >"$out" 2>/dev/null
  RC=$?
  t1=$(date +%s%N)
  SECS=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.2f", (b - a) / 1e9 }')
}

echo "load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-36s %-10s %8s' framework semantics "-t 1"
for t in $THREADS; do printf ' %8s' "-t $t"; done
printf '  %s\n' verdict
failures=0
files="${FILES:-$REAL_DIR/*.apx}"
for f in $files; do
  attacks=$(grep -c '^att' "$f")
  [ "$attacks" -le "$MAX_ATTACKS" ] || continue
  for e in $SEMANTICS; do
    run "$CAP" "$SCRATCH/one" -e "$e" -t 1 "$f"
    base=$SECS
    baseRc=$RC
    sort "$SCRATCH/one" >"$SCRATCH/one.sorted"
    row=$(printf '%-36s %-10s %8s' "$(basename "$f" .apx)" "$e" "$([ $baseRc -eq 124 ] && echo TO || echo "$base")")
    verdict=ok
    for t in $THREADS; do
      limit=$(awk -v b="$base" -v c="$CAP" -v rc="$baseRc" 'BEGIN { l = 2 * b + 1; if (rc == 124 || b > c) l = c; printf "%.2f", l }')
      run "$limit" "$SCRATCH/many" -e "$e" -t "$t" "$f"
      if [ $RC -eq 124 ]; then
        row+=$(printf ' %8s' TO)
        verdict="SLOW(-t $t)"
      else
        row+=$(printf ' %8s' "$SECS")
        if [ $baseRc -eq 0 ] && ! sort "$SCRATCH/many" | cmp -s - "$SCRATCH/one.sorted"; then verdict="DIFFERS(-t $t)"; fi
      fi
    done
    [ "$verdict" = ok ] || failures=$((failures + 1))
    printf '%s  %s\n' "$row" "$verdict"
  done
done
echo "load average at end: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "runs over their limit or with other extensions: $failures"
[ "$failures" -eq 0 ]
