#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them from data/: the frame benchmark, whose
# figures also go to build/bench-results.json, then the micro benchmarks. Arguments go
# to the frame benchmark; with --soak SECONDS only the soak runs. Without a display it
# runs its own Xvfb and stops it afterwards.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/tools/build.sh" --target hofwelt_frame_bench hofwelt_micro_bench

source "$root/tools/xvfb.sh"

cd "$root/data"
"$root/build/bench/hofwelt_frame_bench" --json "$root/build/bench-results.json" "$@"
case " $* " in
  *" --soak "*) ;;
  *) "$root/build/bench/hofwelt_micro_bench" ;;
esac
