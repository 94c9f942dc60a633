# Sourced by the scripts that need a display: without one, starts an Xvfb on the first
# free display number from $1 on, exports DISPLAY and stops the server when the script
# exits.
xvfb_pid=""
stop_xvfb() { if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi; }
trap stop_xvfb EXIT

if [ -z "${DISPLAY:-}" ]; then
  display=${1:-90}
  while [ -e "/tmp/.X${display}-lock" ]; do display=$((display + 1)); done
  # -noreset: a server that resets when its last client leaves refuses the next game
  # that connects during the reset.
  Xvfb ":${display}" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=":${display}"
  for _ in $(seq 50); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.2
  done
fi
