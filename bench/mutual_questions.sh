#!/usr/bin/env bash
# Questions on one argument of small-world frameworks with mutual attacks
# (bench/generate_frameworks.py smallworld N K P SEED 0.15, at the corners
# N 1000 and 2000, K 4 and 8, P 0.1 and 0.3) and of the shared
# ws1200_mutual.apx: for each framework, semantics, task and thread count,
# asks about a sample of arguments (bench/asking.sh), each question REPEAT
# times, and prints the slowest run of any of them (whole-process wall
# seconds; TO at LIMIT seconds, after which the row's other arguments are
# skipped) and the argument it was on. The last line counts the questions
# with a run over one second (a time-out among them; the questions skipped
# after it not).
#
# Usage: bench/mutual_questions.sh [SOLVER]   Settings (environment): LIMIT
# (10), THREADS ("1 4"), REPEAT (1), SEMANTICS (the ten classical ones),
# SHARED (the directory of ws1200_mutual.apx), EVERY (also every k-th
# argument, see bench/asking.sh). Without SOLVER the Release
# build in build/bench-release.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
LIMIT="${LIMIT:-10}"
THREADS="${THREADS:-1 4}"
REPEAT="${REPEAT:-1}"
SEMANTICS="${SEMANTICS:-conflictfree admissible complete stable preferred grounded semistable stage ideal eager}"
SHARED="${SHARED:-$ROOT/../shared/instances/questions}"
# shellcheck source=bench/asking.sh
source "$ROOT/bench/asking.sh"
release_solver "$ROOT" "$@"

# name, arguments, generator arguments (N K P SEED MUTUAL) or the shared file
FRAMEWORKS=(
  "ws1000k4p1|1000|smallworld 1000 4 0.1 11 0.15"
  "ws1000k4p3|1000|smallworld 1000 4 0.3 12 0.15"
  "ws1000k8p1|1000|smallworld 1000 8 0.1 13 0.15"
  "ws1000k8p3|1000|smallworld 1000 8 0.3 14 0.15"
  "ws2000k4p1|2000|smallworld 2000 4 0.1 15 0.15"
  "ws2000k4p3|2000|smallworld 2000 4 0.3 16 0.15"
  "ws2000k8p1|2000|smallworld 2000 8 0.1 17 0.15"
  "ws2000k8p3|2000|smallworld 2000 8 0.3 18 0.15"
  "ws1200_mutual|1200|$SHARED/ws1200_mutual.apx"
)

# Other work on the machine skews the timings: the load average heads the table.
printf '# %s, %s, load average %s, limit %s s\n' "$SOLVER" "$(date -u +%Y-%m-%dT%H:%MZ)" "$(cut -d' ' -f1-3 /proc/loadavg)" "$LIMIT"
printf '%-14s %-12s %-4s' framework semantics task
for t in $THREADS; do printf ' %8s %-6s' "-t $t" arg; done
printf '\n'
slow=0
for entry in "${FRAMEWORKS[@]}"; do
  IFS='|' read -r name n source <<<"$entry"
  file="$SCRATCH/$name.apx"
  # shellcheck disable=SC2086
  case "$source" in
    smallworld*) python3 "$GENERATE" $source >"$file" ;;
    *) file="$source" ;;
  esac
  arguments=$(sample "$file" "$n")
  echo "# $name: asked about $arguments"
  for e in $SEMANTICS; do
    for task in c s; do
      printf '%-14s %-12s %-4s' "$name" "$e" "$([ "$task" = c ] && echo DC || echo DS)"
      for t in $THREADS; do
        # shellcheck disable=SC2086
        ask "$e" "$task" "$t" "$file" $arguments
        slow=$((slow + SLOW))
        printf ' %8s %-6s' "$([ "$WORST" = timeout ] && echo TO || echo "$WORST")" "$WORST_ARG"
      done
      printf '\n'
    done
  done
done
echo "questions with a run over 1 s: $slow (load average at the end $(cut -d' ' -f1-3 /proc/loadavg))"
