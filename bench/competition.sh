#!/usr/bin/env bash
# velmora2 against the best competition solvers: runs every cell of
# bench/competition.tsv (instance, task, best solver's time) with each thread
# count and prints velmora2's whole-process times, its ratios to the best
# solver's time and whether its answer matches the expected one.
#
# Usage: bench/competition.sh [PATTERN]
#   PATTERN   run only the cells whose "instance<TAB>task" matches this
#             extended regular expression (default: every cell)
# Settings (environment):
#   BUILD_DIR   Release build tree          (default: build/bench-release)
#   SOLVER      the binary to run           (default: $BUILD_DIR/velmora2)
#   CELLS       the table of cells          (default: bench/competition.tsv)
#   REAL_DIR    the instances               (default: ../shared/instances/real from the repository root)
#   THREADS     thread counts               (default: 1 4 8)
#   TIMEOUT     seconds per run             (default: 20)
#   REPEAT      runs of a quick command     (default: 3; the median is shown)
#
# Task codes: EE-X lists the extensions of X, DC-X asks for credulous and
# DS-X for sceptical acceptance of the cell's argument; X is CO complete,
# PR preferred, ST stable, SST semistable, STG stage, GR grounded.
# A ratio is velmora2's time over the best solver's; ">R" where velmora2 hit
# the limit, "-" where no solver answered. "ok" says the answer (number of
# extensions, or YES/NO) is the expected one, "DIFF" that it is not, "?"
# that there is nothing to compare. Other work on the machine skews the
# timings: the load average is printed with the table.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build/bench-release}"
CELLS="${CELLS:-$ROOT/bench/competition.tsv}"
REAL_DIR="${REAL_DIR:-$ROOT/../shared/instances/real}"
THREADS="${THREADS:-1 4 8}"
TIMEOUT="${TIMEOUT:-20}"
REPEAT="${REPEAT:-3}"
QUICK_S=2
PATTERN="${1:-.}"

if [ -z "${SOLVER:-}" ]; then
  cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DVELMORA2_TESTS=OFF -DVELMORA2_BENCH=OFF >/dev/null
  cmake --build "$BUILD_DIR" -j"$(nproc)" --target velmora2 >/dev/null
  SOLVER="$BUILD_DIR/velmora2"
fi

SCRATCH="$(mktemp -d)"
trap 'rm -rf "$SCRATCH"' EXIT
# shellcheck source=bench/timing.sh
source "$ROOT/bench/timing.sh"

semantics() {
  case "$1" in
    CO) echo complete ;;
    PR) echo preferred ;;
    ST) echo stable ;;
    SST) echo semistable ;;
    STG) echo stage ;;
    GR) echo grounded ;;
    *) return 1 ;;
  esac
}

# ratio TIME BEST
ratio() {
  local t="$1" best="$2"
  if ! [[ "$best" =~ ^[0-9.]+$ ]]; then
    printf -- "-"
  elif [[ "$t" =~ ^[0-9.]+$ ]]; then
    awk -v a="$t" -v b="$best" 'BEGIN { printf "%.1f", a / b }'
  elif [ "$t" = timeout ]; then
    awk -v a="$TIMEOUT" -v b="$best" 'BEGIN { printf ">%.0f", a / b }'
  else
    printf -- "-"
  fi
}

# verdict RESULT EXPECTED
verdict() {
  local got="$1" want="$2"
  if [ "$want" = - ] || [ "$TIME" = timeout ] || [ "$TIME" = fail ]; then
    printf "?"
  elif [ "$want" = "$got" ] || [ "$want" = "n=$got" ]; then
    printf "ok"
  else
    printf "DIFF(%s)" "$got"
  fi
}

printf 'velmora2 against the best competition solver, %s, revision %s, %s cores, load average %s\n' \
  "$(date -u +%Y-%m-%dT%H:%MZ)" "$(git -C "$ROOT" rev-parse --short HEAD 2>/dev/null || echo '?')" \
  "$(nproc)" "$(cut -d' ' -f1-3 /proc/loadavg)"
printf 'whole-process wall seconds (median of %s for runs under %s s), limit %s s\n' "$REPEAT" "$QUICK_S" "$TIMEOUT"
printf '%-28s %-7s %-10s %7s' instance task best best_s
for t in $THREADS; do printf ' %8s %7s %-5s' "t${t}_s" "t${t}/b" ok; done
printf '\n'

while IFS=$'\t' read -r instance task solver best expected argument; do
  case "$instance" in '#'* | instance | '') continue ;; esac
  [[ "$instance"$'\t'"$task" =~ $PATTERN ]] || continue
  kind="${task%%-*}"
  sem=$(semantics "${task#*-}")
  case "$kind" in
    EE) query=() ;;
    DC) query=(-c "$argument") ;;
    DS) query=(-s "$argument") ;;
    *) echo "unknown task $task" >&2 && exit 2 ;;
  esac
  printf '%-28s %-7s %-10s %7s' "${instance:0:28}" "$task" "$solver" "$best"
  for t in $THREADS; do
    timed "$TIMEOUT" "$SOLVER" -q -t "$t" -e "$sem" "${query[@]}" "$REAL_DIR/$instance.apx"
    printf ' %8s %7s %-5s' "$TIME" "$(ratio "$TIME" "$best")" "$(verdict "$RESULT" "$expected")"
  done
  printf '\n'
done <"$CELLS"
