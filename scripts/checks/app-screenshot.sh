#!/usr/bin/env bash
# Runs scripts/run under Xvfb as a new user (empty app storage): it starts the sandbox content
# server and the app against it; the app grabs its window once the icon panel is shown. Checks the
# PNG: the window's size, and the first icons' colours where the icon panel's layout puts them.
# Uses the test build (build/test unless BUILD_DIR says otherwise).
set -euo pipefail
cd "$(dirname "$0")/../.."

. scripts/checks/lib/setup.sh

shot="$work/app.png"
if ! BUILD_DIR="$build" SANDBOX_PORT=0 timeout 300 xvfb-run -a -s "-screen 0 1280x720x24" \
  scripts/run --app-storage "$work/storage" --window 1280x720 --screenshot "$shot" --quit-when-shown \
  >"$work/app.log" 2>&1; then
  echo "FAIL: scripts/run did not bring the app to the icon panel under Xvfb"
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
