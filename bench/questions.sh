#!/usr/bin/env bash
# Questions on one argument of generated small-world frameworks
# (bench/generate_frameworks.py smallworld): for each framework, semantics,
# task and thread count, asks about a sample of arguments, each question
# REPEAT times, and prints the slowest run of any of them (whole-process wall
# seconds; TO at LIMIT seconds, after which the row's other arguments are
# skipped) and the widest spread, the slowest run of one question over its
# fastest (runs under 0.05 s count as 0.05 s there: below that the start of
# the process is most of the run).
#
# The sample: four arguments spread over the ring, and the first and the
# last member of one preferred extension (arguments that some extension
# holds, where the answers take a search).
#
# Usage: bench/questions.sh [SOLVER]   Settings (environment): LIMIT (10),
# THREADS ("1 4 8"), REPEAT (3), SEMANTICS (the ten classical ones).
# Without SOLVER the Release build in build/bench-release.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
LIMIT="${LIMIT:-10}"
THREADS="${THREADS:-1 4 8}"
REPEAT="${REPEAT:-3}"
SEMANTICS="${SEMANTICS:-conflictfree admissible complete stable preferred grounded semistable stage ideal eager}"
# shellcheck source=bench/asking.sh
source "$ROOT/bench/asking.sh"
release_solver "$ROOT" "$@"

# name, generator arguments (N K P SEED)
FRAMEWORKS=(
  "ws1000|smallworld 1000 8 0.1 2"
  "ws1500|smallworld 1500 6 0.2 4"
  "ws2000|smallworld 2000 4 0.3 3"
)

printf '%-8s %-12s %-4s' framework semantics task
for t in $THREADS; do printf ' %8s %6s' "-t $t" spread; done
printf '\n'
for entry in "${FRAMEWORKS[@]}"; do
  IFS='|' read -r name args <<<"$entry"
  # shellcheck disable=SC2086
  python3 "$GENERATE" $args >"$SCRATCH/$name.apx"
  read -r _ n _ <<<"$args"
  arguments=$(sample "$SCRATCH/$name.apx" "$n")
  echo "# $name: asked about $arguments"
  for e in $SEMANTICS; do
    for task in c s; do
      printf '%-8s %-12s %-4s' "$name" "$e" "$([ "$task" = c ] && echo DC || echo DS)"
      for t in $THREADS; do
        # shellcheck disable=SC2086
        ask "$e" "$task" "$t" "$SCRATCH/$name.apx" $arguments
        case "$WORST" in
          timeout) printf ' %8s %6s' TO - ;;
          fail) printf ' %8s %6s' fail - ;;
          *) printf ' %8s %6s' "$WORST" "$SPREAD" ;;
        esac
      done
      printf '\n'
    done
  done
done
