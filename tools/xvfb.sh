# Sourced by the scripts that need a display: without one, starts an Xvfb on a display
# number the server picks itself (-displayfd: it writes the number once it accepts
# connections, so that two runs started together never take the same one), exports
# DISPLAY and stops the server when the script exits. Returns non-zero when no server
# comes up (a caller under set -e then stops).
xvfb_pid=""
stop_xvfb() { if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi; }
trap stop_xvfb EXIT

if [ -z "${DISPLAY:-}" ]; then
  xvfb_display_file=$(mktemp)
  # -noreset: a server that resets when its last client leaves refuses the next game
  # that connects during the reset.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$xvfb_display_file" \
    >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$xvfb_display_file" ] || ! kill -0 "$xvfb_pid" 2>/dev/null && break
    sleep 0.1
  done
  xvfb_display=$(tr -d '[:space:]' <"$xvfb_display_file")
  rm -f "$xvfb_display_file"
  if [ -z "$xvfb_display" ] || ! DISPLAY=":$xvfb_display" xdpyinfo >/dev/null 2>&1; then
    echo "Xvfb did not come up" >&2
    return 1
  fi
  export DISPLAY=":$xvfb_display"
fi
