#!/usr/bin/env bash
# Opens the display demo in a window under Xvfb, takes a screenshot of the screen and checks that
# the stage is on it: the picture is not empty and shows the stage's colour and a part of the scene
# at known places. Builds the demo in the test build (build/test unless BUILD_DIR says otherwise).
set -euo pipefail
cd "$(dirname "$0")/../.."

. scripts/checks/lib/setup.sh
cmake --build "$build" --target display_window_demo >/dev/null
demo=$(find "$build/tests/platform/display" -type f -name display_window_demo -perm -u+x | head -n 1)
[ -x "$demo" ] || { echo "FAIL: display_window_demo was not built"; exit 1; }


# The demo stays up 4 s; the screenshot is taken after 2.5 s, once the window has painted.
timeout 30 xvfb-run -a -s "-screen 0 1024x768x24" bash -c "
  '$demo' --quit-after 4000 --grab '$work/grab.png' &
  pid=\$!
  sleep 2.5
  import -window root '$work/screen.png'
  wait \$pid
" || { echo "FAIL: the demo window did not run under Xvfb"; exit 1; }

shot="$work/screen.png"
[ -s "$shot" ] || { echo "FAIL: no screenshot taken"; exit 1; }
size=$(identify -format '%wx%h' "$shot")
[ "$size" = "1024x768" ] || { echo "FAIL: screenshot is $size, expected 1024x768"; exit 1; }

# pixel <x> <y>: the screenshot's colour there as rrggbb.
pixel() { convert "$shot" -format "%[hex:p{$1,$2}]" info: | tail -c 7 | tr 'A-F' 'a-f'; }
expect() {
  local got
  got=$(pixel "$1" "$2")
  if [ "${got:0:6}" != "$3" ]; then
    echo "FAIL: pixel ($1, $2) is $got, expected $3 ($4)"
    exit 1
  fi
}
# The window stands at the screen's top-left corner at the stage's own size (scale 1).
expect 900 500 2b4c3f "stage colour"
expect 740 160 e02020 "nested box of the scene"
expect 1000 700 000000 "screen outside the window"
[ -s "$work/grab.png" ] || { echo "FAIL: the demo could not grab its own window"; exit 1; }
echo "display window check passed"
