#!/usr/bin/env bash
# Semi-stable and stage questions against listing on cover frameworks
# (bench/generate_frameworks.py cover N SEED, N spread over 60 to 120): for
# each framework, lists all semi-stable and all stage extensions, asks the
# credulous and the sceptical question of both semantics about every
# argument (or a sample of them), one thread, and prints the listing times,
# the slowest question of each semantics and task with the argument it was
# on, and its ratio to max(2 x listing, 0.5 s): a question should not take
# much longer than listing every extension. Whole-process wall seconds, TO at
# LIMIT seconds, after which the row's other arguments are skipped; a ratio
# ">R" where the question timed out, "<R" where the listing did. The last
# lines are the worst ratios.
#
# Usage: bench/cover_questions.sh [SOLVER]   Settings (environment): COUNT
# (50 frameworks), SAMPLE (ask about every argument; a number asks about
# that many spread over them), LIMIT (10), REPEAT (1), WORST (10 ratios in
# the summary). Without SOLVER the Release build in build/bench-release.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
COUNT="${COUNT:-50}"
SAMPLE="${SAMPLE:-}"
LIMIT="${LIMIT:-10}"
REPEAT="${REPEAT:-1}"
WORST_SHOWN="${WORST:-10}"
# shellcheck source=bench/asking.sh
source "$ROOT/bench/asking.sh"
release_solver "$ROOT" "$@"

# arguments N: the arguments asked about, all N or SAMPLE spread over them.
arguments() {
  local n="$1" k="${SAMPLE:-$1}" j
  [ "$k" -gt "$n" ] && k="$n"
  for ((j = 0; j < k; j++)); do printf 'a%d ' $((j * n / k)); done
}

# ratio QUESTION LISTING: the question's time over max(2 x listing, 0.5 s).
ratio() {
  local q="$1" l="$2" mark=""
  [ "$q" = timeout ] && q="$LIMIT" && mark=">"
  [ "$l" = timeout ] && l="$LIMIT" && mark="${mark:+?}${mark:-<}"
  if ! [[ "$q" =~ ^[0-9.]+$ ]] || ! [[ "$l" =~ ^[0-9.]+$ ]]; then
    printf -- "-"
    return
  fi
  awk -v q="$q" -v l="$l" -v m="$mark" 'BEGIN { d = 2 * l; if (d < 0.5) d = 0.5; printf "%s%.1f", m, q / d }'
}

show() { [ "$1" = timeout ] && echo TO || echo "$1"; }

# Other work on the machine skews the timings: the load average heads the table.
printf '# %s, %s, load average %s, limit %s s\n' "$SOLVER" "$(date -u +%Y-%m-%dT%H:%MZ)" "$(cut -d' ' -f1-3 /proc/loadavg)" "$LIMIT"
printf '%-11s %4s' framework args
for e in SST STG; do printf ' %6s %7s' "$e-n" "$e-list"; done
for col in SST-DC SST-DS STG-DC STG-DS; do printf ' %7s %-5s %6s' "$col" arg ratio; done
printf '\n'
: >"$SCRATCH/ratios"
for ((i = 0; i < COUNT; i++)); do
  n=$((COUNT > 1 ? 60 + i * 60 / (COUNT - 1) : 60))
  name="cover$n-$((i + 1))"
  file="$SCRATCH/$name.apx"
  python3 "$GENERATE" cover "$n" $((i + 1)) >"$file"
  printf '%-11s %4s' "$name" "$n"
  declare -A listing=()
  for e in semistable stage; do
    timed "$LIMIT" "$SOLVER" -q -e "$e" -t 1 "$file"
    listing[$e]="$TIME"
    printf ' %6s %7s' "$RESULT" "$(show "$TIME")"
  done
  for e in semistable stage; do
    for task in c s; do
      # shellcheck disable=SC2046
      ask "$e" "$task" 1 "$file" $(arguments "$n")
      r=$(ratio "$WORST" "${listing[$e]}")
      printf ' %7s %-5s %6s' "$(show "$WORST")" "$WORST_ARG" "$r"
      printf '%s %s %s %s %s %s\n' "${r#[<>?]}" "$r" "$name" "$e" "$([ "$task" = c ] && echo DC || echo DS)" "$WORST_ARG" >>"$SCRATCH/ratios"
    done
  done
  printf '\n'
done
echo "# worst ratios (question over max(2 x listing, 0.5 s)):"
sort -g -r -k1,1 "$SCRATCH/ratios" | grep -v '^-' | head -n "$WORST_SHOWN" |
  awk '{ printf "#   %6s %-11s %-10s %s %s\n", $2, $3, $4, $5, $6 }'
awk -v load="$(cut -d' ' -f1-3 /proc/loadavg)" '$1 != "-" && $1 > 1 { over++ } END { printf "# ratios over 1: %d of %d (load average at the end %s)\n", over, NR, load }' "$SCRATCH/ratios"
