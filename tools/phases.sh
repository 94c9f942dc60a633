# Sourced by tools/test.sh: runs the test command's phases one after another, each to its
# end whatever became of the others, and prints one table of them at the end.
#   run_phase NAME NEEDED COMMAND...  runs COMMAND unless a phase named in NEEDED (a
#                                     space-separated list) failed or was skipped
#   note_phase NAME RESULT DETAIL     records a step that is not a command of its own
#   print_phase_table                 the table; returns non-zero unless every phase passed
# Each phase's output goes to the terminal and to build/phases/NAME.log, from which the
# names of its failed tests are read: CTest's list of failures, node's "not ok" lines of
# the browser cases and the fuzzers' crashes.
phase_logs="$root/build/phases"
phase_names=()
declare -A phase_result=() phase_seconds=() phase_detail=()

# The failed tests a phase's log names, one a line.
failed_tests_in() {
  local log=$1
  {
    sed -n '/^The following tests FAILED:/,/^Errors while running CTest/p' "$log" |
      sed -n 's/^[[:space:]]*[0-9]* - \([^ ]*\) (.*)$/\1/p'
    sed -n 's/^[[:space:]]*not ok [0-9]* - \(.*\)$/\1/p' "$log" | sed 's/ # .*$//'
    sed -n 's/^\([a-z_]*\): CRASH .*/\1 (fuzzer)/p' "$log"
  } | awk '!seen[$0]++'
}

# Names the first phase of NEEDED that did not pass; nothing when all passed.
unmet_need() {
  local need
  for need in $1; do
    if [ "${phase_result[$need]:-}" != passed ]; then
      echo "$need (${phase_result[$need]:-did not run})"
      return
    fi
  done
}

note_phase() {
  phase_names+=("$1")
  phase_result[$1]=$2
  phase_seconds[$1]=0
  phase_detail[$1]=$3
}

run_phase() {
  local name=$1 needed=$2
  shift 2
  local unmet
  unmet=$(unmet_need "$needed")
  if [ -n "$unmet" ]; then
    note_phase "$name" skipped "needs $unmet"
    echo "=== $name: skipped, it needs $unmet"
    return
  fi
  mkdir -p "$phase_logs"
  local log="$phase_logs/$name.log" start=$SECONDS status detail=""
  echo "=== $name"
  (set -e; "$@") 2>&1 | tee "$log"
  status=${PIPESTATUS[0]}
  if [ "$status" -ne 0 ]; then
    detail=$(failed_tests_in "$log" | paste -sd ' ' -)
    [ -n "$detail" ] || detail="exit code $status, see $log"
  fi
  note_phase "$name" "$([ "$status" -eq 0 ] && echo passed || echo failed)" "$detail"
  phase_seconds[$name]=$((SECONDS - start))
}

print_phase_table() {
  local name all_passed=true total=0
  echo
  printf '%-14s %-8s %8s  %s\n' phase result time "failed tests / reason"
  for name in "${phase_names[@]}"; do
    printf '%-14s %-8s %5d:%02d  %s\n' "$name" "${phase_result[$name]}" \
      $((phase_seconds[$name] / 60)) $((phase_seconds[$name] % 60)) "${phase_detail[$name]}"
    total=$((total + phase_seconds[$name]))
    [ "${phase_result[$name]}" = passed ] || all_passed=false
  done
  printf '%-14s %-8s %5d:%02d\n' all "$([ "$all_passed" = true ] && echo passed || echo failed)" \
    $((total / 60)) $((total % 60))
  [ "$all_passed" = true ]
}
