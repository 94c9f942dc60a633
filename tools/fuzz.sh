#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang in build-fuzz/ and runs each one
# for the given number of seconds (default 30) on a scratch copy of its seed corpus,
# after replaying every input that once crashed it (tests/fuzz/regressions/<target>/).
# Installs nothing: tools/install-deps.sh brings clang and its runtimes.
# Exits non-zero when a target crashes; the input that did it is left in
# build-fuzz/crashes/<target>/ and the target's output in build-fuzz/fuzz-<target>.log.
set -euo pipefail
shopt -s nullglob
seconds=${1:-30}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build-fuzz"
fuzz="$root/tests/fuzz"

if ! command -v clang++ >/dev/null; then
  echo "clang++ is missing: run tools/install-deps.sh" >&2
  exit 1
fi
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DHOFWELT_FUZZ=ON -DHOFWELT_BUILD_TESTS=OFF -DHOFWELT_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j2 --target hofwelt_fuzzers >/dev/null

# A leak inside a library (not the game's own) is listed, with its reason, in lsan.supp.
export LSAN_OPTIONS="suppressions=$fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# Replays the kept crashes one by one, then fuzzes; a hang of 10 s counts as a crash.
run_target() {
  local target=$1 program=$2 crashes=$3 scratch=$4
  local regressions=("$fuzz/regressions/$target"/*)
  if [ ${#regressions[@]} -gt 0 ]; then "$program" "${regressions[@]}" || return 1; fi
  local options=(-max_total_time="$seconds" -timeout=10 -artifact_prefix="$crashes/")
  if [ -f "$fuzz/$target.dict" ]; then options+=(-dict="$fuzz/$target.dict"); fi
  "$program" "${options[@]}" "$scratch"
}

failed=0
for source in "$fuzz"/*_fuzzer.cpp; do
  target=$(basename "$source" _fuzzer.cpp)
  crashes="$build/crashes/$target"
  log="$build/fuzz-$target.log"
  scratch=$(mktemp -d)
  rm -rf "$crashes"
  mkdir -p "$crashes"
  cp -r "$fuzz/corpus/$target/." "$scratch/"
  if run_target "$target" "$build/tests/fuzz/${target}_fuzzer" "$crashes" "$scratch" \
    >"$log" 2>&1; then
    echo "$target: $(grep -o 'Done [0-9]* runs' "$log" | tail -n 1) in $seconds s, no crash"
  else
    echo "$target: CRASH (input in $crashes, output in $log)"
    tail -n 40 "$log"
    failed=1
  fi
  rm -rf "$scratch"
done
exit "$failed"
