#!/usr/bin/env bash
# Starts the sandbox content server and the app against it under Xvfb, as a new user (empty app
# storage); the app grabs its window once the icon panel is shown. Checks the PNG: the window's
# size, and the first two icons' colours where the icon panel's layout puts them. Builds in the
# test build (build/test unless BUILD_DIR says otherwise).
set -euo pipefail
cd "$(dirname "$0")/../.."

build="${BUILD_DIR:-build/test}"
export CCACHE_DIR="${CCACHE_DIR:-$PWD/build/.ccache}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON >/dev/null
fi
cmake --build "$build" --target launcher_app sandbox_content_server >/dev/null
sandbox/make-certs.sh build/sandbox-certs >/dev/null

work=$(mktemp -d)
server_pid=""
# Keeps the script's own exit status: the stopped server's status must not become ours.
cleanup() {
  local status=$?
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
export ASAN_OPTIONS=detect_leaks=0
unset QT_QPA_PLATFORM

"$build/sandbox/content_server/sandbox_content_server" --port 0 --port-file "$work/port" \
  --certs build/sandbox-certs --quiet 2>"$work/server.log" &
server_pid=$!
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.1; done
[ -s "$work/port" ] || { echo "FAIL: the sandbox content server did not start"; cat "$work/server.log"; exit 1; }
port=$(cat "$work/port")

shot="$work/app.png"
if ! timeout 90 xvfb-run -a -s "-screen 0 1280x720x24" "$build/app/launcher_app" \
  --settings sandbox/app-settings.ini --content-server "localhost:$port" --app-storage "$work/storage" \
  --window 1280x720 --screenshot "$shot" --quit-when-shown >"$work/app.log" 2>&1; then
  echo "FAIL: the app did not reach the icon panel under Xvfb"
  cat "$work/app.log"
  exit 1
fi
[ -s "$shot" ] || { echo "FAIL: the app wrote no screenshot"; cat "$work/app.log"; exit 1; }
size=$(identify -format '%wx%h' "$shot")
[ "$size" = "1280x720" ] || { echo "FAIL: screenshot is $size, expected 1280x720"; exit 1; }

# near <x> <y> <rrggbb> <what>: the pixel is within 24 per channel of the colour.
near() {
  local got
  got=$(convert "$shot" -format "%[hex:p{$1,$2}]" info: | cut -c1-6)
  local d=0 i
  for i in 0 2 4; do
    local a=$((16#${got:$i:2})) b=$((16#${3:$i:2}))
    local diff=$((a > b ? a - b : b - a))
    [ "$diff" -gt "$d" ] && d=$diff
  done
  if [ "$d" -gt 24 ]; then
    echo "FAIL: pixel ($1, $2) is $got, expected about $3 ($4)"
    exit 1
  fi
}
# The icon panel starts after the header (152 units wide on the screen); icons are 960 x 540,
# scaled to the screen's height (720 / 960), and stand side by side, each 405 wide; a 12-unit
# frame edge, then their backgrounds (vertical gradients, so horizontal on the turned panel).
near 172 360 2d6a4f "first icon (backgammon lobby) background"
near 577 360 7f4f24 "second icon (backgammon table) background"
near 1000 700 1d4e89 "third icon (domino lobby) background"
colours=$(convert "$shot" -format '%k' info:)
[ "$colours" -gt 200 ] || { echo "FAIL: screenshot has only $colours colours"; exit 1; }
echo "app screenshot check passed"
