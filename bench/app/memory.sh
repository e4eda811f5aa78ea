#!/usr/bin/env bash
# Memory of the real app process, started as scripts/run starts it (the sandbox servers beside
# it), under Xvfb: a fresh app's peak on the icon panel, then one app that opens every module from
# its icon (tapped through the X server), lets it run and goes back to the icon panel. Prints the
# fresh icon panel's peak, the tour's peak (target: under 150 MB) and what the process holds on
# the icon panel after the last module (target: within 25 MB of the fresh peak).
# Usage: bench/app/memory.sh [seconds per module]   (default 8; BUILD_DIR picks the build, a
# release one; the sanitizers' shadow memory is counted otherwise; MEMORY_MAPS names a file for the
# process's memory map after the tour)
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds="${1:-8}"
export BUILD_DIR="${BUILD_DIR:-build/bench}"
export CCACHE_DIR="${CCACHE_DIR:-$PWD/build/.ccache}"
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$BUILD_DIR" --target launcher_app sandbox_content_server sandbox_game_server >/dev/null
command -v xdotool >/dev/null || { echo "xdotool is missing (scripts/setup installs it)"; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset QT_QPA_PLATFORM
export SANDBOX_GAME_LOG="$work/game.log"
xvfb-run -a -s "-screen 0 1280x720x24" bash -s -- "$seconds" "$work" <<'INNER'
set -euo pipefail
seconds=$1 work=$2
run_pid=""
app_pid=""
trap '[ -n "$run_pid" ] && kill "$run_pid" 2>/dev/null; wait 2>/dev/null || true' EXIT

mb() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
field() { awk -v f="$2:" '$1 == f { print $2 }' "/proc/$1/status"; }
# Starts scripts/run with its own storage and waits for its app's window.
start() {
  scripts/run --app-storage "$work/storage-$1" --window 1280x720 >"$work/app-$1.log" 2>&1 &
  run_pid=$!
  app_pid=""
  for _ in $(seq 600); do
    app_pid=$(pgrep -n -f "launcher_app .*$work/storage-$1" || true)
    [ -n "$app_pid" ] && xdotool search --pid "$app_pid" --onlyvisible >/dev/null 2>&1 && break
    sleep 0.1
  done
  [ -n "$app_pid" ] || { echo "the app did not start (see $work/app-$1.log)"; exit 1; }
  sleep 5  # the content document, the icons
}
stop() {
  kill "$run_pid" 2>/dev/null || true
  wait "$run_pid" 2>/dev/null || true
}
window() { xdotool search --pid "$app_pid" --onlyvisible | head -n 1; }
tap() { xdotool mousemove --window "$(window)" "$1" "$2" click 1; sleep 0.3; }
# A drag along the panel from x $1 to x $2 moves the icons twice as far.
drag() {
  xdotool mousemove --window "$(window)" "$1" 360 mousedown 1
  for step in 1 2 3 4 5 6; do
    xdotool mousemove --window "$(window)" $(($1 + ($2 - $1) * step / 6)) 360
    sleep 0.05
  done
  xdotool mouseup 1
  sleep 1.5
}

start fresh
fresh_kb=$(field "$app_pid" VmHWM)
stop

start tour
idle_kb=$(field "$app_pid" VmRSS)
# The icons in the content document's order, left to right at 1280x720: the panel shows the
# first three (the third under the flag bar's right edge); a drag to the left brings the last two.
for module in "355 360 BackgammonLobby" "760 360 BackgammonGame" "1050 500 DominoLobby" \
  "drag 670 360 DominoGame" "1000 550 Bura"; do
  set -- $module
  if [ "$1" = drag ]; then drag 900 400; shift; fi
  tap "$1" "$2"
  sleep "$seconds"
  tap 1237 35  # the lobby button at the top of the side bar
  sleep 3
  echo "after $3: $(mb "$(field "$app_pid" VmRSS)") MB resident" \
    "(heap and other anonymous $(mb "$(field "$app_pid" RssAnon)"), mapped files $(mb "$(field "$app_pid" RssFile)"), shared $(mb "$(field "$app_pid" RssShmem)"))"
done
sleep 3
after_kb=$(field "$app_pid" VmRSS)
[ -n "${MEMORY_MAPS:-}" ] && cp "/proc/$app_pid/smaps" "$MEMORY_MAPS"
peak_kb=$(field "$app_pid" VmHWM)
stop

echo "fresh icon panel peak:          $(mb "$fresh_kb") MB"
echo "tour: icon panel before:        $(mb "$idle_kb") MB"
echo "tour: peak over every module:   $(mb "$peak_kb") MB (target < 150 MB)"
echo "tour: icon panel after the last: $(mb "$after_kb") MB (target <= fresh peak + 25 MB)"
awk -v a="$after_kb" -v f="$fresh_kb" 'BEGIN { printf "held after the tour:            %+.1f MB over the fresh peak\n", (a - f) / 1024 }'
INNER
