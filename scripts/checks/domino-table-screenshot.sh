#!/usr/bin/env bash
# Runs scripts/run under Xvfb as a new user (empty app storage), swipes the icon panel, taps the
# domino table icon and plays: taps on the own rack's stones (a stone with one place plays at
# once) and on the reserve's backs, for a while, grabbing the table as the line grows. At
# 1280x720 and 844x390 in Georgian, and at 844x390 in English and Russian (picked on the flag bar
# first). Checks that the server accepted the player's stones and that the last grab shows the
# felt and white stones on the line. Uses the test build (build/test unless BUILD_DIR says
# otherwise). SHOTS_DIR keeps the screenshots.
set -euo pipefail
cd "$(dirname "$0")/../.."

. scripts/checks/lib/setup.sh
need_xdotool

cat >"$work/session.sh" <<'SESSION'
#!/usr/bin/env bash
set -u
w=$1 h=$2 flag=$3 out=$4 log=$5 build=$6 storage=$7 playSeconds=$8
BUILD_DIR="$build" SANDBOX_PORT=0 SANDBOX_GAME_PORT=0 SANDBOX_GAME_LOG="$log.game" \
  scripts/run --app-storage "$storage" --window "${w}x${h}" >"$log" 2>&1 &
app=$!
. scripts/checks/lib/session.sh
# The icon panel is up once the backgammon table icon's brown shows at 45% of the width.
wait_for_icon_panel "$out.panel.png" "$w" "$h"
pick_flag "$w" "$h" "$flag"
# The domino table's icon stands past the right edge: swipe the panel left until its teal tile
# shows, then tap the tile.
tile=""
for _ in 1 2 3 4 5 6; do
  swipe_panel_left "$w" "$h"
  grab "$out.panel2.png"
  tile=$(python3 scripts/checks/lib/find-tile.py "$out.panel2.png" $((w * 80 / 100)) $((h / 4)) $((h * 3 / 8)) teal 40 $((h / 2)))
  [ -n "$tile" ] && break
done
[ -n "$tile" ] || exit 0
read -r tx ty <<<"$tile"
xdotool mousemove "$tx" "$ty" click 1
sleep 8
# Window pixels of a design point: the launcher's bar at the right takes H/10 + 10 x (H/10)/90.
read -r s x0 y0 < <(python3 -c "
w, h = $w, $h
bar = h / 10 + 10 * (h / 10) / 90
band = w - bar
s = min(band / 1920, h / 1080)
print(s, (band - 1920 * s) / 2, (h - 1080 * s) / 2)")
at() { python3 -c "print(int($x0 + $1 * $s), int($y0 + $2 * $s))"; }
end=$((SECONDS + playSeconds))
n=0
while [ $SECONDS -lt $end ]; do
  for x in 400 440 480 520 560 600 640 680 720 760 800 840 880 920 960 1000; do
    read -r px py < <(at $x 997); xdotool mousemove "$px" "$py" click 1; sleep 0.3
    # A stone with several places shows green markers on the line: tap the first one seen.
    grab "$out.probe.png"
    marker=$(python3 - "$out.probe.png" "$w" "$h" <<'PY'
import subprocess, sys
png, w, h = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
# The table area only: left of the right panel, between the racks.
cw, ch, top = int(w * 0.62), int(h * 0.62), int(h * 0.19)
txt = subprocess.check_output(["convert", png, "-crop", f"{cw}x{ch}+0+{top}", "+repage", "-sample", "25%", "txt:-"]).decode()
for line in txt.splitlines()[1:]:
    pos, rest = line.split(":", 1)
    x, y = (4 * int(v) for v in pos.split(","))
    hexv = rest.split("#")[1][:6]
    r, g, b = int(hexv[0:2], 16), int(hexv[2:4], 16), int(hexv[4:6], 16)
    if g > 180 and r < 110 and b < 130:
        print(x + 6, y + top + 12)
        break
PY
)
    if [ -n "$marker" ]; then
      read -r mx my <<<"$marker"; xdotool mousemove "$mx" "$my" click 1; sleep 0.3
    fi
  done
  for c in 0 1 2 3 4 5 6; do
    for y in 475 605; do
      read -r px py < <(at $((927 + 70 * c)) $y); xdotool mousemove "$px" "$py" click 1; sleep 0.05
    done
  done
  n=$((n + 1))
  grab "$out.play.$n.png"
done
kill "$app" 2>/dev/null
wait "$app" 2>/dev/null
exit 0
SESSION
chmod +x "$work/session.sh"

run() {
  local w=$1 h=$2 flag=$3 name=$4
  [ -n "${ONLY_RUN:-}" ] && [ "$ONLY_RUN" != "$name" ] && return 0
  if ! timeout 300 xvfb-run -a -s "-screen 0 ${w}x${h}x24" "$work/session.sh" "$w" "$h" "$flag" \
    "$shots/$name" "$work/$name.log" "$build" "$work/storage-$name" "${PLAY_SECONDS:-60}"; then
    echo "FAIL: the $name session did not finish"
    cat "$work/$name.log"
    exit 1
  fi
  grep -q "user=player1 .* accepted" "$work/$name.log.game" ||
    { echo "FAIL: $name: the game server accepted no stone of the player"; tail -20 "$work/$name.log.game"; exit 1; }
  local last
  last=$(ls -v "$shots/$name".play.*.png 2>/dev/null | tail -1)
  [ -n "$last" ] || { echo "FAIL: no table screenshot for $name"; exit 1; }
  cp "$last" "$shots/$name.table.png"
  # The felt's green and at least a few stone-white pixels inside the left 70% of the window.
  python3 - "$last" <<'PY' || { echo "FAIL: $name: no felt with stones on it"; exit 1; }
import subprocess, sys
png = sys.argv[1]
w, h = map(int, subprocess.check_output(["identify", "-format", "%w %h", png]).split())
crop = f"{int(w * 0.7)}x{int(h * 0.6)}+0+{int(h * 0.2)}"
txt = subprocess.check_output(["convert", png, "-crop", crop, "-scale", "25%", "txt:-"]).decode()
green = white = 0
for line in txt.splitlines()[1:]:
    hexv = line.split("#")[1][:6]
    r, g, b = int(hexv[0:2], 16), int(hexv[2:4], 16), int(hexv[4:6], 16)
    if g > r + 30 and g > b: green += 1
    if r > 220 and g > 220 and b > 210: white += 1
sys.exit(0 if green > 100 and white > 20 else 1)
PY
  echo "domino table $name: stones accepted, the line on the felt"
}

# Flags on the launcher's bar, top to bottom: Russian, English, Georgian (y in 1/1000 of H).
run 1280 720 - ka_GE-1280x720
run 844 390 - ka_GE-844x390
run 844 390 208 en_US-844x390
run 844 390 83 ru_RU-844x390
echo "domino table screenshot check passed"
