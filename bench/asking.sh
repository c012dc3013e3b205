# shellcheck shell=bash
# Questions on a sample of arguments, shared by the question benchmarks. The
# caller sets ROOT and LIMIT, sources this file and then calls
# release_solver; every run of a question is timed to the limit, so that
# the repeats of one show its spread.
SCRATCH="$(mktemp -d)"
trap 'rm -rf "$SCRATCH"' EXIT
QUICK_S="${LIMIT:?}"
# shellcheck source=bench/timing.sh
source "$ROOT/bench/timing.sh"
# shellcheck disable=SC2034  # the callers generate their frameworks with it
GENERATE="$ROOT/bench/generate_frameworks.py"

# sample FILE N: the arguments asked about in a framework of arguments a0 to
# a(N-1), once each: four spread over them, and the first and the last
# member of one preferred extension (arguments that some extension holds,
# where the answers take a search). With EVERY set to k, every k-th
# argument as well: a few arguments of a framework of thousands can miss
# the one whose question is hard.
sample() {
  local file="$1" n="$2" members i
  members=$(timeout "$LIMIT" "$SOLVER" -q -e preferred -n 1 "$file" | grep -m 1 '^"' | tr -d '"' || true)
  {
    echo "a0 a$((n / 3)) a$((2 * n / 3)) a$((n - 1))"
    if [ -n "${EVERY:-}" ]; then
      for ((i = 0; i < n; i += EVERY)); do echo "a$i"; done
    fi
    if [ -n "$members" ]; then
      # shellcheck disable=SC2086
      set -- $members
      echo "$1 ${!#}"
    fi
  } | tr ' ' '\n' | awk 'NF && !seen[$0]++' | tr '\n' ' '
  return 0
}

# ask SEMANTICS TASK THREADS FILE ARGUMENT...: asks the question (TASK c
# credulous, s sceptical) about each argument in turn, each REPEAT times,
# until one times out or fails. Sets WORST (the slowest run in seconds, or
# "timeout" / "fail"), WORST_ARG (the argument it was on), SPREAD (the widest
# spread, the slowest run of one question over its fastest; runs under
# 0.05 s count as 0.05 s there: below that the start of the process is most
# of the run) and SLOW (how many questions had a run over one second, the
# one that timed out among them).
# shellcheck disable=SC2034
ask() {
  local e="$1" task="$2" t="$3" file="$4" a hi
  shift 4
  WORST=0
  WORST_ARG=-
  SPREAD=1
  SLOW=0
  for a in "$@"; do
    timed "$LIMIT" "$SOLVER" -q -e "$e" -t "$t" "-$task" "$a" "$file"
    if [ "$TIME" = timeout ] || [ "$TIME" = fail ]; then
      WORST="$TIME"
      WORST_ARG="$a"
      [ "$TIME" = timeout ] && SLOW=$((SLOW + 1))
      return
    fi
    read -r hi SPREAD <<<"$(awk -v s="$SPREAD" -v all="$TIMES" 'BEGIN {
      n = split(all, v, " "); lo = v[1]; hi = v[1]
      for (i = 2; i <= n; i++) { if (v[i] < lo) lo = v[i]; if (v[i] > hi) hi = v[i] }
      r = (hi > 0.05 ? hi : 0.05) / (lo > 0.05 ? lo : 0.05)
      printf "%.3f %.2f\n", hi, (r > s ? r : s) }')"
    awk -v h="$hi" 'BEGIN { exit !(h > 1) }' && SLOW=$((SLOW + 1))
    if awk -v h="$hi" -v w="$WORST" 'BEGIN { exit !(h > w) }'; then
      WORST="$hi"
      WORST_ARG="$a"
    fi
  done
}
