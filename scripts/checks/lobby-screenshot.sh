#!/usr/bin/env bash
# Runs scripts/run under Xvfb as a new user (empty app storage) at 1280x720, taps the backgammon
# lobby's icon and grabs the games tab with its rows, the create-table tab, and the details tab
# of a tournament (the tournaments tab, then a double tap on a tournament's card). Each grab is
# checked where the turned portrait layout puts a piece: a row's green play button, the create
# tab's orange create button, the details tab's orange registration button. Each session runs
# in an X server of its own. Uses the test build (build/test unless BUILD_DIR says otherwise).
# SHOTS_DIR keeps the screenshots.
set -euo pipefail
cd "$(dirname "$0")/../.."

if [ ! -d src/games/backgammon_lobby/view ]; then
  echo "lobby screenshot check skipped: the lobby's screens are not in this tree"
  exit 0
fi

build="${BUILD_DIR:-build/test}"
export CCACHE_DIR="${CCACHE_DIR:-$PWD/build/.ccache}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON >/dev/null
fi
command -v xdotool >/dev/null || { echo "FAIL: xdotool is missing (scripts/setup installs it)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots="${SHOTS_DIR:-$work}"
mkdir -p "$shots"
export ASAN_OPTIONS=detect_leaks=0
unset QT_QPA_PLATFORM

# One session: start, wait for the icon panel (the lobby icon's green), tap the icon, wait for
# the lobby's list, then the steps: "grab NAME", "tap X Y", "double X Y", "wait S".
cat >"$work/session.sh" <<'SESSION'
#!/usr/bin/env bash
set -u
log=$1 build=$2 storage=$3 shots=$4
shift 4
BUILD_DIR="$build" SANDBOX_PORT=0 SANDBOX_GAME_PORT=0 SANDBOX_DOMINO_PORT=0 SANDBOX_TOURNAMENT_PORT=0 \
  SANDBOX_GAME_LOG="$log.game" scripts/run --app-storage "$storage" --window 1280x720 >"$log" 2>&1 &
app=$!
grab() { import -window root "$1" 2>/dev/null; }
pixel() { convert "$1" -format "%[hex:p{$2,$3}]" info: 2>/dev/null | cut -c1-6; }
for _ in $(seq 240); do
  grab "$shots/panel.png"
  p=$(pixel "$shots/panel.png" 355 360)
  [ "${p:0:1}" = "2" ] || [ "${p:0:1}" = "1" ] && break
  sleep 0.5
done
xdotool mousemove 355 360 click 1
# The list: a row's play button at the top of the turned grid.
for _ in $(seq 60); do
  grab "$shots/lobby.png"
  p=$(pixel "$shots/lobby.png" 515 35)
  [ "${p:0:2}" = "2E" ] || [ "${p:0:2}" = "2F" ] && break
  sleep 0.5
done
while [ $# -gt 0 ]; do
  case "$1" in
    grab) grab "$shots/$2.png"; shift 2 ;;
    tap) xdotool mousemove "$2" "$3" click 1; shift 3 ;;
    double) xdotool mousemove "$2" "$3" click --repeat 2 --delay 80 1; shift 3 ;;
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
  local got d=0 i
  got=$(convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6)
  for i in 0 2 4; do
    local a=$((16#${got:$i:2})) b=$((16#${4:$i:2}))
    local diff=$((a > b ? a - b : b - a))
    [ "$diff" -gt "$d" ] && d=$diff
  done
  if [ "$d" -gt "$5" ]; then
    echo "FAIL: $1 pixel ($2, $3) is $got, expected about $4 ($6)"
    return 1
  fi
}

session() {
  local name=$1
  shift
  if ! timeout 240 xvfb-run -a -s "-screen 0 1280x720x24" "$work/session.sh" "$work/$name.log" "$build" \
    "$work/storage-$name" "$shots" "$@"; then
    echo "FAIL: the $name session did not finish"
    cat "$work/$name.log"
    exit 1
  fi
}

# Positions on the 1280x720 window: the portrait screen turned a quarter, its top at the left.
session games wait 2 grab games
session create tap 268 350 wait 4 grab create
session details tap 150 170 wait 5 double 880 360 wait 5 grab details
status=0
near "$shots/games.png" 515 35 2e9b3f 40 "a table row's play button" || status=1
near "$shots/games.png" 600 90 2e9b3f 40 "the next row's play button" || status=1
near "$shots/create.png" 862 600 ff7a1a 40 "the create tab's create button" || status=1
near "$shots/details.png" 155 600 fe791a 40 "the details tab's registration button" || status=1
[ "$status" = 0 ] || { cat "$work"/*.log; exit 1; }
echo "lobby screenshot check passed: games tab with rows, create-table tab, tournament details"
