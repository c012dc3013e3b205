#!/usr/bin/env bash
# Benchmarks of velmora2. Builds a Release tree, runs velmora2_bench (reading
# and posting: scaling on generated frameworks, then the real frameworks), and
# takes whole-process timings of the command-line binary:
#   enum    enumeration of preferred, semi-stable and stage extensions on random
#           frameworks, with -t 1 and -t 4 (and -n 1 / -n 10 where the full
#           enumeration hits the time limit);
#   accept  credulous and sceptical acceptance under complete, stable, preferred;
#   cli     the real frameworks with -e stable, preferred, grounded;
#   threads the real frameworks on which more threads used to run on without
#           end (or one thread did), with -t 1, 2, 4 and 8.
#   graded  graded complete and preferred under both semirings on random
#           weighted frameworks, with -t 1 and -t 4, time and peak memory.
# bench/stress_threads.sh checks every small real framework in the same way.
#
# Usage: bench/run.sh [scaling] [real] [enum] [accept] [cli] [threads] [graded]
#        (default: all)
# Settings (environment):
#   BUILD_DIR     Release build tree        (default: build/bench-release)
#   OUT_DIR       report and frameworks     (default: $BUILD_DIR/bench-results)
#   REAL_DIR      real frameworks           (default: ../shared/instances/real from the repository root)
#   SIZES         argument counts           (default: 50 100 200 500 1000 2000)
#   DEGREES       average out-degrees       (default: 1 2 4)
#   ENUM_TIMEOUT  seconds per run           (default: 20)
#   LIMIT_TIMEOUT seconds per -n run        (default: 10; -n 10 is skipped
#                 where -n 1 hits it)
#   ACC_TIMEOUT   seconds per run           (default: 20)
#   CLI_TIMEOUT   seconds per run           (default: 30)
#   REPEAT        runs of a quick command   (default: 3; the median is shown)
#   GRADED_SIZES  argument counts, graded  (default: 20 50 100 200 500)
#   GRADED_LIMIT  extensions listed, graded (default: 100; -n of the runs)
#   GRADED_TIMEOUT seconds per graded run   (default: 20)
#
# Whole-process timings are wall-clock seconds of one process start to exit;
# a run under 2 s is repeated and its median shown. They include process start
# and reading the file, so runs of a few milliseconds measure mostly those.
# The report is printed and kept in $OUT_DIR/report.txt.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build/bench-release}"
OUT_DIR="${OUT_DIR:-$BUILD_DIR/bench-results}"
REAL_DIR="${REAL_DIR:-$ROOT/../shared/instances/real}"
SIZES="${SIZES:-50 100 200 500 1000 2000}"
DEGREES="${DEGREES:-1 2 4}"
ENUM_TIMEOUT="${ENUM_TIMEOUT:-20}"
LIMIT_TIMEOUT="${LIMIT_TIMEOUT:-10}"
ACC_TIMEOUT="${ACC_TIMEOUT:-20}"
CLI_TIMEOUT="${CLI_TIMEOUT:-30}"
REPEAT="${REPEAT:-3}"
GRADED_SIZES="${GRADED_SIZES:-20 50 100 200 500}"
GRADED_LIMIT="${GRADED_LIMIT:-100}"
GRADED_TIMEOUT="${GRADED_TIMEOUT:-20}"
QUICK_S=2

SECTIONS="${*:-scaling real enum accept cli threads graded}"
wants() { [[ " $SECTIONS " == *" $1 "* ]]; }

cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DVELMORA2_TESTS=OFF -DVELMORA2_BENCH=ON >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)" --target velmora2 velmora2_bench >/dev/null
SOLVER="$BUILD_DIR/velmora2"
BENCH="$BUILD_DIR/bench/velmora2_bench"

mkdir -p "$OUT_DIR/frameworks"
REPORT="$OUT_DIR/report.txt"
: >"$REPORT"
SCRATCH="$(mktemp -d)"
trap 'rm -rf "$SCRATCH"' EXIT

say() { printf '%s\n' "$*" | tee -a "$REPORT"; }
# Other work on the machine skews the timings: each section notes the load.
section() { say "== $* (load average $(cut -d' ' -f1-3 /proc/loadavg)) =="; }
row() { printf "$@" | tee -a "$REPORT"; }

# shellcheck source=bench/timing.sh
source "$ROOT/bench/timing.sh"

# speedup A B: A/B when both are times, a bound when only B finished.
speedup() {
  local a="$1" b="$2" limit="$3"
  if [[ "$a" =~ ^[0-9.]+$ && "$b" =~ ^[0-9.]+$ ]]; then
    awk -v a="$a" -v b="$b" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'
  elif [[ "$a" == timeout && "$b" =~ ^[0-9.]+$ ]]; then
    awk -v a="$limit" -v b="$b" 'BEGIN { printf ">%.2g", a / b }'
  elif [[ "$b" == timeout && "$a" =~ ^[0-9.]+$ ]]; then
    awk -v a="$a" -v b="$limit" 'BEGIN { printf "<%.2g", a / b }'
  else
    printf -- "-"
  fi
}

framework() {
  local n="$1" d="$2"
  local f="$OUT_DIR/frameworks/random_${n}_d${d}.apx"
  [ -s "$f" ] || "$BENCH" generate "$n" $((n * d)) $((1000 * n + d)) "$f"
  printf '%s' "$f"
}

REVISION=$(git -C "$ROOT" rev-parse --short HEAD 2>/dev/null || echo '?')
if [ -n "$(git -C "$ROOT" status --porcelain --untracked-files=no 2>/dev/null)" ]; then REVISION="$REVISION+changes"; fi
say "velmora2 benchmarks, $(date -u +%Y-%m-%dT%H:%MZ), revision $REVISION, $(nproc) cores, Gecode $(dpkg-query -W -f='${Version}' libgecode-dev 2>/dev/null || echo '?')"
say ""

if wants scaling; then
  section "Reading and posting: scaling"
  "$BENCH" scaling | tee -a "$REPORT"
  say ""
fi

if wants real; then
  section "Reading and posting: real frameworks"
  "$BENCH" real "$REAL_DIR" | tee -a "$REPORT"
  say ""
fi

if wants enum; then
  section "Enumeration, whole-process timings (s), limit ${ENUM_TIMEOUT} s"
  say "random frameworks: n arguments, n*d distinct attacks, seed 1000*n+d; ext = extensions found"
  row "%6s %3s %-11s %9s %9s %9s %9s %8s\n" n d semantics "t1_s" "t1_ext" "t4_s" "t4_ext" "speedup"
  LIMITED=()
  for n in $SIZES; do
    for d in $DEGREES; do
      f=$(framework "$n" "$d")
      for e in preferred semistable stage; do
        timed "$ENUM_TIMEOUT" "$SOLVER" -q -t 1 -e "$e" "$f"
        a_t=$TIME a_r=$RESULT
        timed "$ENUM_TIMEOUT" "$SOLVER" -q -t 4 -e "$e" "$f"
        b_t=$TIME b_r=$RESULT
        note=""
        if [[ "$a_t" != timeout && "$b_t" != timeout && "$a_r" != "$b_r" ]]; then note="  counts differ"; fi
        row "%6s %3s %-11s %9s %9s %9s %9s %8s%s\n" "$n" "$d" "$e" "$a_t" "$a_r" "$b_t" "$b_r" \
          "$(speedup "$a_t" "$b_t" "$ENUM_TIMEOUT")" "$note"
        if [[ "$a_t" == timeout || "$b_t" == timeout ]]; then LIMITED+=("$n $d $e"); fi
      done
    done
  done
  say ""
  if [ "${#LIMITED[@]}" -gt 0 ]; then
    section "Limited enumeration (-n 1, -n 10) where the full one hit the limit; whole-process timings (s), limit ${LIMIT_TIMEOUT} s"
    row "%6s %3s %-11s %9s %9s %8s %9s %9s %8s\n" n d semantics "n1_t1" "n1_t4" "speedup" "n10_t1" "n10_t4" "speedup"
    for item in "${LIMITED[@]}"; do
      read -r n d e <<<"$item"
      f=$(framework "$n" "$d")
      cells=()
      for k in 1 10; do
        # Ten solutions take at least as long as one: skip them after a time-out.
        if [[ "$k" == 10 && "${cells[0]}" == timeout && "${cells[1]}" == timeout ]]; then
          cells+=(skipped skipped -)
          continue
        fi
        timed "$LIMIT_TIMEOUT" "$SOLVER" -q -t 1 -n "$k" -e "$e" "$f"
        a_t=$TIME
        timed "$LIMIT_TIMEOUT" "$SOLVER" -q -t 4 -n "$k" -e "$e" "$f"
        b_t=$TIME
        cells+=("$a_t" "$b_t" "$(speedup "$a_t" "$b_t" "$LIMIT_TIMEOUT")")
      done
      row "%6s %3s %-11s %9s %9s %8s %9s %9s %8s\n" "$n" "$d" "$e" "${cells[@]}"
    done
    say ""
  fi
fi

if wants accept; then
  section "Acceptance, whole-process timings (s) and answers, -t 1, limit ${ACC_TIMEOUT} s"
  say "queried argument: a(n/2); c = credulous (-c), s = sceptical (-s)"
  row "%6s %3s %-6s" n d arg
  for e in complete stable preferred; do row " %16s %16s" "$e-c" "$e-s"; done
  row "\n"
  for n in $SIZES; do
    for d in $DEGREES; do
      f=$(framework "$n" "$d")
      arg="a$((n / 2))"
      row "%6s %3s %-6s" "$n" "$d" "$arg"
      for e in complete stable preferred; do
        for q in -c -s; do
          timed "$ACC_TIMEOUT" "$SOLVER" -q -e "$e" "$q" "$arg" "$f"
          if [ "$TIME" = timeout ]; then cell="timeout"; else cell="$TIME $RESULT"; fi
          row " %16s" "$cell"
        done
      done
      row "\n"
    done
  done
  say ""
fi

if wants cli; then
  section "Real frameworks, whole-process timings (s) and extension counts, -t 1, limit ${CLI_TIMEOUT} s"
  row "%-36s %7s %8s %9s %8s %9s %8s %9s %8s\n" framework args attacks stable_s ext preferred_s ext grounded_s ext
  for f in "$REAL_DIR"/*.apx; do
    name=$(basename "$f")
    args=$(grep -c '^arg' "$f" || true)
    atts=$(grep -c '^att' "$f" || true)
    cells=()
    for e in stable preferred grounded; do
      timed "$CLI_TIMEOUT" "$SOLVER" -q -e "$e" "$f"
      cells+=("$TIME" "$RESULT")
    done
    row "%-36s %7s %8s %9s %8s %9s %8s %9s %8s\n" "${name:0:36}" "$args" "$atts" "${cells[@]}"
  done
  say ""
fi

if wants threads; then
  section "Runs that hung with more threads or with one, whole-process timings (s), limit ${CLI_TIMEOUT} s"
  row "%-28s %-28s %9s %9s %9s %9s\n" framework run "-t 1" "-t 2" "-t 4" "-t 8"
  THREAD_CASES=(
    "argsemsat_input0001|-e stage"
    "A-1-stb_437_137|-e stage"
    "A-1-stb_437_137|-e semistable"
    "A-1-admbuster_2000|-e stage"
    "A-2-WS_300_16_90_30|-e complete -c a1"
    "A-2-WS_300_16_90_30|-e complete -s a1"
    "A-2-WS_300_16_90_30|-e preferred -c a1"
    "A-2-WS_300_16_90_30|-e preferred -s a1"
    "aspartix_test_traffic2|-e stage"
    "aspartix_test_traffic6|-e stage"
    "aspartix_test_traffic12|-e stage"
    "TER_arg|-e preferred"
  )
  for item in "${THREAD_CASES[@]}"; do
    name="${item%%|*}"
    read -r -a options <<<"${item#*|}"
    cells=()
    for t in 1 2 4 8; do
      timed "$CLI_TIMEOUT" "$SOLVER" -q "${options[@]}" -t "$t" "$REAL_DIR/$name.apx"
      cells+=("$TIME")
    done
    row "%-28s %-28s %9s %9s %9s %9s\n" "${name:0:28}" "${item#*|}" "${cells[@]}"
  done
  say ""
fi

if wants graded; then
  section "Graded enumeration, whole-process timings (s) and peak memory (kB), first ${GRADED_LIMIT} extensions, limit ${GRADED_TIMEOUT} s"
  say "random weighted frameworks: n arguments, n*d distinct attacks of weights 1/8 to 1, seed 2000*n+d;"
  say "weighted: -a 1 -g 0.5, fuzzy: -a 0.5 -g 0.5; ext = extensions found; kB = peak resident memory of the -t 1 run"
  row "%6s %3s %7s %-8s %-9s %9s %7s %9s %7s %8s %9s %8s\n" n d attacks semiring semantics t1_s t1_ext t4_s t4_ext speedup t1_kB kB/att
  for n in $GRADED_SIZES; do
    for d in $DEGREES; do
      f="$OUT_DIR/frameworks/weighted_${n}_d${d}.apx"
      [ -s "$f" ] || "$BENCH" generate-weighted "$n" $((n * d)) $((2000 * n + d)) "$f"
      for w in weighted fuzzy; do
        if [ "$w" = weighted ]; then thresholds=(-a 1 -g 0.5); else thresholds=(-a 0.5 -g 0.5); fi
        for e in complete preferred; do
          args=(-q -w "$w" "${thresholds[@]}" -n "$GRADED_LIMIT" -e "$e" "$f")
          timed "$GRADED_TIMEOUT" "$SOLVER" -t 1 "${args[@]}"
          a_t=$TIME a_r=$RESULT
          timed "$GRADED_TIMEOUT" "$SOLVER" -t 4 "${args[@]}"
          b_t=$TIME b_r=$RESULT
          kb=$( (timeout -k 5 "$GRADED_TIMEOUT" /usr/bin/time -f '%M' "$SOLVER" -t 1 "${args[@]}" >/dev/null) 2>&1 | tail -n 1 || true)
          per=$(awk -v k="$kb" -v a=$((n * d)) 'BEGIN { if (k ~ /^[0-9]+$/) printf "%.2f", k / a; else printf "-" }')
          note=""
          if [[ "$a_t" != timeout && "$b_t" != timeout && "$a_r" != "$b_r" ]]; then note="  counts differ"; fi
          row "%6s %3s %7s %-8s %-9s %9s %7s %9s %7s %8s %9s %8s%s\n" "$n" "$d" $((n * d)) "$w" "$e" "$a_t" "$a_r" \
            "$b_t" "$b_r" "$(speedup "$a_t" "$b_t" "$GRADED_TIMEOUT")" "$kb" "$per" "$note"
        done
      done
    done
  done
  say ""
fi

say "report: $REPORT"
