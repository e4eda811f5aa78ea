#!/usr/bin/env bash
# Runs scripts/run under Xvfb as a new user (empty app storage), taps the backgammon table icon,
# rolls, and grabs the table with its checkers, dice and clocks: at 1280x720 and 844x390 in
# Georgian, and at 844x390 in English and Russian (picked on the flag bar first). Checks pixels
# where the table's geometry puts the user's checkers and the own move clock. Uses the test build
# (build/test unless BUILD_DIR says otherwise). SHOTS_DIR keeps the screenshots.
set -euo pipefail
cd "$(dirname "$0")/../.."

. scripts/checks/lib/setup.sh
need_xdotool

# One run inside its own X server: start, tap, roll, grab. Polls the screen rather than sleeping
# a fixed time where it can: the icon panel is up once the table icon's colour shows.
cat >"$work/session.sh" <<'SESSION'
#!/usr/bin/env bash
set -u
w=$1 h=$2 flag=$3 out=$4 log=$5 build=$6 storage=$7
BUILD_DIR="$build" SANDBOX_PORT=0 SANDBOX_GAME_PORT=0 SANDBOX_GAME_LOG="$log.game" \
  scripts/run --app-storage "$storage" --window "${w}x${h}" >"$log" 2>&1 &
app=$!
. scripts/checks/lib/session.sh
# The icon panel: the table icon's brown background at 45% of the width, mid height.
wait_for_icon_panel "$out.panel.png" "$w" "$h"
pick_flag "$w" "$h" "$flag"
xdotool mousemove $((w * 45 / 100)) $((h / 2)) click 1
# The table: the sandbox opponent moves first or after our roll. A loaded machine can still be
# drawing or replaying a move at any one moment, so several grabs are kept and the first that
# shows the expected table is used.
sleep 10
for i in 1 2 3 4 5 6; do
  grab "$out.before.$i.png"
  sleep 3
done
echo "$w $h" >"$out.size"
kill "$app" 2>/dev/null
wait "$app" 2>/dev/null
exit 0
SESSION
chmod +x "$work/session.sh"

# near <png> <x> <y> <rrggbb> <tolerance> <what>
near() {
  local got d=0 i
  got=$(convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6)
  for i in 0 2 4; do
    local a=$((16#${got:$i:2})) b=$((16#${4:$i:2}))
    local diff=$((a > b ? a - b : b - a))
    [ "$diff" -gt "$d" ] && d=$diff
  done
  if [ "$d" -gt "$5" ]; then
    echo "$1 pixel ($2, $3) is $got, expected about $4 ($6)"
    return 1
  fi
}

# Where the geometry puts things, in window pixels: the launcher's bar takes H/10 + 10 x (the
# lobby button's scale, H/10 over its turned height of 90) at the right; the table design
# (board 998 x 800 with its tray areas to 1503, right field to 1519, 802 high) fits the rest.
probe() {
  local png=$1 w=$2 h=$3
  python3 - "$png" "$w" "$h" <<'PY' >"$png.probes"
import sys
w, h = float(sys.argv[2]), float(sys.argv[3])
bar = h / 10 + 10 * (h / 10) / 90
band = w - bar
cw, ch = 1519.0, 802.0
if band / h >= (1920 - bar) / 1080:
    s = h * (ch / 1080) / ch
else:
    s = band / cw
x0, y0 = (band - cw * s) / 2, (h - ch * s) / 2
pw = 72.4
def at(x, y):
    return int(round(x0 + x * s)), int(round(y0 + y * s))
# The user's checkers before the user's first move: 5 on place 6 and 13, 3 on 8, 2 on 24.
for place, k in ((6, 0), (6, 4), (8, 0), (13, 0), (13, 4), (24, 0), (24, 1)):
    if place <= 12:
        x = (12 - place) * pw + 35 + (59 if place < 7 else 0)
        y = 800 - 34 - 70 - k * 70
    else:
        x = (place - 13) * pw + 35 + (59 if place > 18 else 0)
        y = 36 + k * 70
    print("checker", *at(x + 35, y + 35), f"place{place}/{k}")
# The own move clock's left end, in the right field's own box.
print("clock", *at(998 + 15.5 + 4 + 14, 800 - 30 - 24 + 12), "own move clock")
PY
  while read -r kind x y what; do
    case "$kind" in
      checker) near "$png" "$x" "$y" 2b2b2b 60 "black checker at $what" || return 1 ;;
      clock) near "$png" "$x" "$y" 3fae49 70 "$what" || return 1 ;;
    esac
  done <"$png.probes"
}

run() {
  local w=$1 h=$2 flag=$3 name=$4
  if ! timeout 240 xvfb-run -a -s "-screen 0 ${w}x${h}x24" "$work/session.sh" "$w" "$h" "$flag" \
    "$shots/$name" "$work/$name.log" "$build" "$work/storage-$name"; then
    echo "FAIL: the $name session did not finish"
    cat "$work/$name.log"
    exit 1
  fi
  [ -s "$shots/$name.before.1.png" ] || { echo "FAIL: no table screenshot for $name"; cat "$work/$name.log"; exit 1; }
  grep -q "accepted" "$work/$name.log.game" || { echo "FAIL: $name: the game server accepted no move"; cat "$work/$name.log.game"; exit 1; }
  local shot misses=""
  for shot in "$shots/$name".before.[0-9].png; do
    if misses+="$(probe "$shot" "$w" "$h")"$'\n'; then
      cp "$shot" "$shots/$name.before.png"
      echo "table $name: checkers and clock where the geometry puts them"
      return 0
    fi
  done
  echo "FAIL: $name: no grab shows the table as its geometry puts it:"
  printf '%s' "$misses"
  exit 1
}

# Flags on the launcher's bar, top to bottom: Russian, English, Georgian (y in 1/1000 of H).
run 1280 720 - ka_GE-1280x720
run 844 390 - ka_GE-844x390
run 844 390 208 en_US-844x390
run 844 390 83 ru_RU-844x390
echo "table screenshot check passed"
