# Helpers shared by the benchmark scripts: the solver to time, and
# whole-process timing. The caller sets SCRATCH (a scratch directory), REPEAT
# (runs of a quick command) and QUICK_S (a run under this many seconds counts
# as quick).

# release_solver ROOT [SOLVER]: sets SOLVER to the given binary or, without
# one, to the Release build in ROOT/build/bench-release, built first.
release_solver() {
  if [ $# -ge 2 ]; then
    SOLVER="$2"
    return
  fi
  local dir="$1/build/bench-release"
  cmake -S "$1" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DVELMORA2_TESTS=OFF -DVELMORA2_BENCH=OFF >/dev/null
  cmake --build "$dir" -j3 --target velmora2 >/dev/null
  SOLVER="$dir/velmora2"
}

# Bash's own clock where it has one: forking date around every run would add
# milliseconds to runs that take only a few.
if [ -n "${EPOCHREALTIME:-}" ]; then
  now_ns() { printf '%s000' "${EPOCHREALTIME/[.,]/}"; }
else
  now_ns() { date +%s%N; }
fi

# run_once TIMEOUT CMD...: sets RUN_S (wall seconds), RUN_RC and RUN_OUT (the
# stdout file of the run).
RUN_OUT="$SCRATCH/out"
run_once() {
  local limit="$1"
  shift
  local t0 t1
  t0=$(now_ns)
  set +e
  timeout -k 5 "$limit" "$@" >"$RUN_OUT" 2>"$SCRATCH/err"
  RUN_RC=$?
  set -e
  t1=$(now_ns)
  RUN_S=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.3f", (b - a) / 1e9 }')
}

# timed TIMEOUT CMD...: one run, repeated up to REPEAT times when quick.
# Sets TIME (median seconds, or "timeout" / "fail"), TIMES (every run's
# seconds), RC, and RESULT (the solver's last line: the count of extensions
# or the YES/NO answer).
timed() {
  local limit="$1"
  shift
  local times=()
  run_once "$limit" "$@"
  RC=$RUN_RC
  TIMES="$RUN_S"
  FOUND=$(grep -c '^"' "$RUN_OUT" || true)
  RESULT=$( (grep -v '^$' "$RUN_OUT" || true) | tail -n 1 | sed 's/ solution(s) found//')
  if [ "$RC" -eq 124 ] || [ "$RC" -eq 137 ]; then
    TIME="timeout"
    RESULT=">=$FOUND"
    return
  fi
  if [ "$RC" -ne 0 ]; then
    TIME="fail"
    RESULT="rc=$RC"
    return
  fi
  times+=("$RUN_S")
  if awk -v s="$RUN_S" -v q="$QUICK_S" 'BEGIN { exit !(s < q) }'; then
    local i
    for ((i = 1; i < REPEAT; i++)); do
      run_once "$limit" "$@"
      times+=("$RUN_S")
    done
  fi
  TIMES="${times[*]}"
  TIME=$(printf '%s\n' "${times[@]}" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
}
