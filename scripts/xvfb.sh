# A private X server (Xvfb) with Mesa's software renderer, for the planetarium's window on a
# machine without a display. Sourced by run.sh and the window benchmarks.
#
#   start_private_xvfb WORK_DIR   starts it (its display number comes back on a pipe made in
#                                 WORK_DIR); exports DISPLAY and LIBGL_ALWAYS_SOFTWARE and
#                                 sets XVFB_PID
#   stop_private_xvfb             ends it

start_private_xvfb() {
  local work=$1 display
  mkfifo "$work/displayfd"
  exec {xvfb_fd}<>"$work/displayfd"
  Xvfb -displayfd "$xvfb_fd" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
  XVFB_PID=$!
  read -r -t 30 -u "$xvfb_fd" display
  export DISPLAY=":$display" LIBGL_ALWAYS_SOFTWARE=1
}

stop_private_xvfb() {
  [[ -n "${XVFB_PID:-}" ]] || return 0
  kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
  XVFB_PID=""
}
