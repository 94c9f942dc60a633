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

if [ "${1:-}" = "--web" ]; then
  shift
  bash "$root/tools/install-deps.sh" --web
  # Installed only when missing: a reinstall would pull puppeteer from under web tests
  # running beside the benchmark. The browser is Debian's; puppeteer downloads none.
  if [ ! -d "$root/tests/web/node_modules/puppeteer-core" ]; then
    (cd "$root/tests/web" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund)
  fi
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
