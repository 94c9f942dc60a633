#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them from data/: the frame benchmark, whose
# figures also go to build/bench-results.json, then the micro benchmarks. Arguments go
# to the frame benchmark; with --soak SECONDS only the soak runs. Without a display it
# runs its own Xvfb and stops it afterwards.
# With --web it builds the page instead (tools/build-web.sh) and measures it in headless
# Chromium (bench/web_frames.mjs, which takes the remaining arguments): the download, the
# time to the first frame and the frame times standing and spraying, written to
# build-web/bench-web.json.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/tools/shared.sh"

if [ "${1:-}" = "--web" ]; then
  shift
  bash "$root/tools/install-deps.sh" --web
  install_web_test_packages
  bash "$root/tools/build-web.sh"
  exec node "$root/bench/web_frames.mjs" "$@"
fi

bash "$root/tools/build.sh" --target hofwelt_frame_bench hofwelt_micro_bench

source "$root/tools/xvfb.sh"

cd "$root/data"
"$root/build/bench/hofwelt_frame_bench" --json "$root/build/bench-results.json" "$@"
case " $* " in
  *" --soak "*) ;;
  *) "$root/build/bench/hofwelt_micro_bench" ;;
esac
