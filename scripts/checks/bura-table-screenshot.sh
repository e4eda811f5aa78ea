#!/usr/bin/env bash
# Runs scripts/run under Xvfb as a new user (empty app storage), swipes the icon panel, taps the
# card game's icon and grabs its table once the hand is dealt, then taps a hand card and Move and
# grabs the hand in play: at 1280x720 and 844x390, in Georgian and in English and Russian (picked
# on the flag bar first). Checks that the game server seated the player at the sandbox's table
# 201 and played the card, and that the first grab shows the felt with white card faces in the
# lower half (the player's hand) and card backs in the upper half (the rival's), beside the dark
# panel. Uses the test build (build/test unless BUILD_DIR says otherwise). SHOTS_DIR keeps the
# screenshots.
set -euo pipefail
cd "$(dirname "$0")/../.."

. scripts/checks/lib/setup.sh
need_xdotool

cat >"$work/session.sh" <<'SESSION'
#!/usr/bin/env bash
set -u
w=$1 h=$2 flag=$3 out=$4 log=$5 build=$6 storage=$7
# The entry opens the pre-created table rather than the lobby.
BUILD_DIR="$build" SANDBOX_PORT=0 SANDBOX_GAME_PORT=0 SANDBOX_BURA_WINDOW=1 SANDBOX_GAME_LOG="$log.game" \
  scripts/run --app-storage "$storage" --window "${w}x${h}" >"$log" 2>&1 &
app=$!
. scripts/checks/lib/session.sh
# The icon panel is up once the backgammon table icon's brown shows at 45% of the width.
wait_for_icon_panel "$out.panel.png" "$w" "$h"
# The preloader's dots can pass for the icon's brown on a narrow screen: the flags take taps
# once the panel stands.
[ "$flag" != "-" ] && sleep 3
pick_flag "$w" "$h" "$flag"
# The card game's icon is the last, past the right edge: swipe the panel left until its red tile
# shows, then tap the tile.
tile=""
for _ in 1 2 3 4 5 6 7 8; do
  swipe_panel_left "$w" "$h"
  grab "$out.panel2.png"
  tile=$(python3 scripts/checks/lib/find-tile.py "$out.panel2.png" $((w * 85 / 100)) $((h / 8)) $((h * 7 / 8 - 10)) red 20 $((h * 7 / 8)))
  [ -n "$tile" ] && break
done
[ -n "$tile" ] || { kill "$app" 2>/dev/null; wait "$app" 2>/dev/null; exit 0; }
read -r tx ty <<<"$tile"
xdotool mousemove "$tx" "$ty" click 1
# The table is up once the felt shows at 3% of the width; the deal lands a second later.
for _ in $(seq 60); do
  grab "$out.probe.png"
  p=$(pixel "$out.probe.png" $((w * 3 / 100)) $((h / 2)))
  g=$((16#${p:2:2})); r=$((16#${p:0:2}))
  [ $((g - r)) -gt 30 ] && break
  sleep 0.5
done
sleep 3
grab "$out.table.png"
# The hand in play: a tap on the leftmost card face in the lower half, then on the green tick of
# the Move button in the panel.
spots=$(python3 - "$out.table.png" "$w" "$h" <<'PY'
import subprocess, sys
png, w, h = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
def scan(crop, left, top, test):
    txt = subprocess.check_output(["convert", png, "-crop", crop, "+repage", "-sample", "50%", "txt:-"]).decode()
    hits = []
    for line in txt.splitlines()[1:]:
        pos, rest = line.split(":", 1)
        x, y = (2 * int(v) for v in pos.split(","))
        hexv = rest.split("#")[1][:6]
        if test(int(hexv[0:2], 16), int(hexv[2:4], 16), int(hexv[4:6], 16)):
            hits.append((left + x, top + y))
    return hits
faces = scan(f"{int(w * 0.6)}x{h // 2}+0+{h // 2}", 0, h // 2, lambda r, g, b: r > 235 and g > 235 and b > 225)
ticks = scan(f"{w // 3}x{h}+{int(w * 0.6)}+0", int(w * 0.6), 0, lambda r, g, b: r < 80 and g > 130 and b < 110)
if faces and ticks:
    fx = min(x for x, _ in faces) + 10
    fy = sorted(y for x, y in faces if x < fx + 10)[len([1 for x, _ in faces if x < fx + 10]) // 2]
    tx = sum(x for x, _ in ticks) // len(ticks)
    ty = sum(y for _, y in ticks) // len(ticks)
    print(fx, fy, tx, ty)
PY
)
if [ -n "$spots" ]; then
  read -r fx fy tx ty <<<"$spots"
  xdotool mousemove "$fx" "$fy" click 1
  sleep 1
  xdotool mousemove "$tx" "$ty" click 1
  sleep 1.5
  grab "$out.inplay.png"
fi
kill "$app" 2>/dev/null
wait "$app" 2>/dev/null
exit 0
SESSION
chmod +x "$work/session.sh"

run() {
  local w=$1 h=$2 flag=$3 name=$4
  [ -n "${ONLY_RUN:-}" ] && [ "$ONLY_RUN" != "$name" ] && return 0
  if ! timeout 240 xvfb-run -a -s "-screen 0 ${w}x${h}x24" "$work/session.sh" "$w" "$h" "$flag" \
    "$shots/$name" "$work/$name.log" "$build" "$work/storage-$name"; then
    echo "FAIL: the $name session did not finish"
    cat "$work/$name.log"
    exit 1
  fi
  grep -q "bura table=201 user=player1 joined" "$work/$name.log.game" ||
    { echo "FAIL: $name: the player was not seated at table 201"; tail -20 "$work/$name.log.game"; exit 1; }
  [ -f "$shots/$name.table.png" ] || { echo "FAIL: no table screenshot for $name"; exit 1; }
  # In the table area (the left 60%): felt, card faces below the middle, card backs above it.
  python3 - "$shots/$name.table.png" <<'PY' || { echo "FAIL: $name: no dealt hand on the felt"; exit 1; }
import subprocess, sys
png = sys.argv[1]
w, h = map(int, subprocess.check_output(["identify", "-format", "%w %h", png]).split())
def count(top, test):
    crop = f"{int(w * 0.6)}x{h // 2}+0+{top}"
    txt = subprocess.check_output(["convert", png, "-crop", crop, "+repage", "-sample", "25%", "txt:-"]).decode()
    n = 0
    for line in txt.splitlines()[1:]:
        hexv = line.split("#")[1][:6]
        n += test(int(hexv[0:2], 16), int(hexv[2:4], 16), int(hexv[4:6], 16))
    return n
felt = count(0, lambda r, g, b: g > r + 30 and g > b)
faces = count(h // 2, lambda r, g, b: r > 235 and g > 235 and b > 225)
backs = count(0, lambda r, g, b: r < 60 and 60 < g < 100 and 90 < b < 130)
print(f"felt {felt}, faces {faces}, backs {backs}")
sys.exit(0 if felt > 100 and faces > 20 and backs > 20 else 1)
PY
  [ -f "$shots/$name.inplay.png" ] && grep -q "reply 17 MOVE, return code 0" "$work/$name.log" ||
    { echo "FAIL: $name: no card was played by taps on a card and on Move"; tail -20 "$work/$name.log"; exit 1; }
  echo "bura table $name: seated at table 201, the dealt hands on the felt, a card played"
}

run 1280 720 - ka_GE-1280x720
run 844 390 - ka_GE-844x390
run 1280 720 208 en_US-1280x720
run 844 390 208 en_US-844x390
run 1280 720 83 ru_RU-1280x720
run 844 390 83 ru_RU-844x390
echo "bura table screenshot check passed"
