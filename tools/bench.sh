#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them from data/: the frame benchmark, whose
# figures also go to build/bench-results.json, then the micro benchmarks. Arguments go
# to the frame benchmark; with --soak SECONDS only the soak runs. Without a display it
# runs its own Xvfb and stops it afterwards.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/tools/build.sh" --target hofwelt_frame_bench hofwelt_micro_bench

xvfb_pid=""
stop_xvfb() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap stop_xvfb EXIT

if [ -z "${DISPLAY:-}" ]; then
  display=70
  while [ -e "/tmp/.X${display}-lock" ]; do display=$((display + 1)); done
  Xvfb ":${display}" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=":${display}"
  for _ in $(seq 50); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.2
  done
fi

cd "$root/data"
"$root/build/bench/hofwelt_frame_bench" --json "$root/build/bench-results.json" "$@"
case " $* " in
  *" --soak "*) ;;
  *) "$root/build/bench/hofwelt_micro_bench" ;;
esac
