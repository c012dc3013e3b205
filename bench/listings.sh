#!/usr/bin/env bash
# Listings with many extensions and thread counts: generates the frameworks
# (bench/generate_frameworks.py), lists the extensions of each semantics
# with 1, 4 and 8 threads, and prints one row per framework and semantics:
# the number of extensions, whole-process wall seconds per thread count
# (median of three runs under two seconds; TO at LIMIT seconds), and the
# time per extension with one thread in microseconds.
#
# Usage: bench/listings.sh [SOLVER]   Settings (environment): LIMIT (60),
# THREADS ("1 4 8"). Without SOLVER the Release build in build/bench-release.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
LIMIT="${LIMIT:-60}"
THREADS="${THREADS:-1 4 8}"
SCRATCH="$(mktemp -d)"
trap 'rm -rf "$SCRATCH"' EXIT
REPEAT=3
QUICK_S=2
# shellcheck source=bench/timing.sh
source "$ROOT/bench/timing.sh"
release_solver "$ROOT" "$@"
GENERATE="$ROOT/bench/generate_frameworks.py"

# name, generator arguments, semantics
CELLS=(
  "pairs10|pairs 10|stable semistable stage preferred"
  "pairs13|pairs 13|stable semistable stage preferred"
  "pairs16|pairs 16|stable semistable stage preferred"
  "scalefree500|scalefree 500 2 0.08 1|stable semistable stage preferred"
  "components300|components 300 15 2|stable semistable stage preferred"
)

printf '%-14s %-11s %9s' framework semantics extensions
for t in $THREADS; do printf ' %8s' "-t $t"; done
printf ' %10s\n' "us/ext -t1"
for cell in "${CELLS[@]}"; do
  IFS='|' read -r name args semantics <<<"$cell"
  # shellcheck disable=SC2086
  python3 "$GENERATE" $args >"$SCRATCH/$name.apx"
  for e in $semantics; do
    printf '%-14s %-11s' "$name" "$e"
    row=""
    count="-"
    one=""
    for t in $THREADS; do
      timed "$LIMIT" "$SOLVER" -q -e "$e" -t "$t" "$SCRATCH/$name.apx"
      [ "$TIME" != timeout ] && [ "$TIME" != fail ] && [ "$count" = "-" ] && count="$RESULT"
      [ "$t" = 1 ] && one="$TIME"
      row="$row $(printf '%8s' "$([ "$TIME" = timeout ] && echo TO || echo "$TIME")")"
    done
    per="-"
    if [[ "$one" =~ ^[0-9.]+$ ]] && [[ "$count" =~ ^[0-9]+$ ]] && [ "$count" -gt 0 ]; then
      per=$(awk -v s="$one" -v n="$count" 'BEGIN { printf "%.1f", s * 1e6 / n }')
    fi
    printf ' %9s%s %10s\n' "$count" "$row" "$per"
  done
done
