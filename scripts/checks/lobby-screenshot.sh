#!/usr/bin/env bash
# Runs scripts/run under Xvfb as a new user (empty app storage), taps the backgammon lobby's
# icon and grabs the games tab with its rows, the create-table tab, and the details tab of a
# tournament: at 1280x720 and 844x390 in Georgian, and at 844x390 in English and Russian
# (picked on the flag bar first). Each language and size runs in an X server of its own. Uses
# the test build (build/test unless BUILD_DIR says otherwise). SHOTS_DIR keeps the screenshots.
set -euo pipefail
cd "$(dirname "$0")/../.."

if [ ! -d src/games/backgammon_lobby/view ]; then
  echo "lobby screenshot check skipped: the lobby's screens are not in this tree"
  exit 0
fi

. scripts/checks/lib/setup.sh
# Built once here: the sessions' scripts/run then finds nothing to build when two run at once.
cmake --build "$build" --parallel 4 --target launcher_app sandbox_content_server sandbox_game_server >/dev/null
need_xdotool

# One session in its own X server at W x H: start, wait for the icon panel (the lobby icon's
# green), pick the language on the flag bar unless FLAG is "-", tap the lobby icon, wait for the
# lobby's list (a play button's green at LIST_X LIST_Y), then the steps: "grab NAME", "tap X Y", "double X Y", "wait S". Positions are
# given on the 1280x720 window and scaled with the height: the turned portrait screen is laid
# out in proportion to it, its top at the window's left.
cat >"$work/session.sh" <<'SESSION'
#!/usr/bin/env bash
set -u
log=$1 build=$2 storage=$3 shots=$4 w=$5 h=$6 flag=$7 list_x=$8 list_y=$9
shift 9
BUILD_DIR="$build" SANDBOX_PORT=0 SANDBOX_GAME_PORT=0 SANDBOX_DOMINO_PORT=0 SANDBOX_TOURNAMENT_PORT=0 \
  SANDBOX_GAME_LOG="$log.game" scripts/run --app-storage "$storage" --window "${w}x${h}" >"$log" 2>&1 &
app=$!
sx() { echo $(($1 * h / 720)); }
. scripts/checks/lib/session.sh
icon_x=$((w * 277 / 1000)) icon_y=$((h / 2))
wait_for_pixel "$log.panel.png" "$icon_x" "$icon_y" 1 2
pick_flag "$w" "$h" "$flag"
xdotool mousemove "$icon_x" "$icon_y" click 1
# The list: a row's play button at the top of the turned grid.
TRIES=60 wait_for_pixel "$log.lobby.png" "$list_x" "$list_y" 2E 2F
while [ $# -gt 0 ]; do
  case "$1" in
    grab) grab "$shots/$2.png"; shift 2 ;;
    tap) xdotool mousemove "$(sx "$2")" "$(sx "$3")" click 1; shift 3 ;;
    double) xdotool mousemove "$(sx "$2")" "$(sx "$3")" click --repeat 2 --delay 80 1; shift 3 ;;
    wait) sleep "$2"; shift 2 ;;
    *) shift ;;
  esac
done
kill "$app" 2>/dev/null
wait "$app" 2>/dev/null
exit 0
SESSION
chmod +x "$work/session.sh"

# near <png> <x> <y> <rrggbb> <tolerance> <what>
near() {
  local got d=0 i x=$2 y=$3
  got=$(convert "$1" -format "%[hex:p{$x,$y}]" info: | cut -c1-6)
  for i in 0 2 4; do
    local a=$((16#${got:$i:2})) b=$((16#${4:$i:2}))
    local diff=$((a > b ? a - b : b - a))
    [ "$diff" -gt "$d" ] && d=$diff
  done
  if [ "$d" -gt "$5" ]; then
    echo "FAIL: $1 pixel ($x, $y) is $got, expected about $4 ($6)"
    return 1
  fi
}

# One language at one size: the games tab, the create-table tab (opened, grabbed, closed with
# its back button) and the details of a tournament (the tournaments tab, then a double tap on a
# tournament's card). Its status goes to $work/NAME.status.
session() {
  local name=$1 w=$2 h=$3 flag=$4 status=0
  read -r g1x g1y _ <<<"$5"
  timeout 150 xvfb-run -a -s "-screen 0 ${w}x${h}x24" "$work/session.sh" "$work/$name.log" "$build" \
    "$work/storage-$name" "$shots" "$w" "$h" "$flag" "$g1x" "$g1y" \
    wait 1.5 grab "$name.games" tap 268 350 wait 2.5 grab "$name.create" tap 43 670 wait 1.5 \
    tap 150 170 wait 2.5 double 880 360 wait 3.5 grab "$name.details" || status=1
  echo "$status" >"$work/$name.status"
}

# Each grab checked where the turned layout puts a piece at that size (the probes, window
# pixels): the first two rows' green play buttons, the create tab's orange create button, the
# details tab's orange registration button.
check() {
  local name=$1 status=0
  read -r g1x g1y g2x g2y cx cy rx ry <<<"$2"
  if [ "$(cat "$work/$name.status" 2>/dev/null)" != 0 ]; then
    echo "FAIL: the $name session did not finish"
    cat "$work/$name.log"
    return 1
  fi
  near "$shots/$name.games.png" "$g1x" "$g1y" 2e9b3f 40 "a table row's play button" || status=1
  near "$shots/$name.games.png" "$g2x" "$g2y" 2e9b3f 40 "the next row's play button" || status=1
  near "$shots/$name.create.png" "$cx" "$cy" ff7a1a 40 "the create tab's create button" || status=1
  near "$shots/$name.details.png" "$rx" "$ry" fe791a 40 "the details tab's registration button" || status=1
  [ "$status" = 0 ] || { cat "$work/$name.log"; return 1; }
  echo "lobby $name: games tab with rows, create-table tab, tournament details"
}

# Flags on the launcher's bar, top to bottom: Russian, English, Georgian (y in 1/1000 of H). Two
# sessions at a time, each with its own X server and sandbox servers on free ports.
wide="515 35 660 90 862 600 155 600"
small="298 28 357 28 467 350 83 350"
session ka_GE-1280x720 1280 720 - "$wide" &
sleep 2
session ka_GE-844x390 844 390 - "$small" &
wait
session en_US-844x390 844 390 208 "$small" &
sleep 2
session ru_RU-844x390 844 390 83 "$small" &
wait
status=0
check ka_GE-1280x720 "$wide" || status=1
check ka_GE-844x390 "$small" || status=1
check en_US-844x390 "$small" || status=1
check ru_RU-844x390 "$small" || status=1
[ "$status" = 0 ] || exit 1
echo "lobby screenshot check passed"
