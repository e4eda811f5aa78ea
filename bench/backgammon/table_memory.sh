#!/usr/bin/env bash
# Peak resident memory of the app with the backgammon table open (target: under 120 MB): starts
# the sandbox game and content servers, then the app under Xvfb with the table as its default
# game, lets it join the sandbox opponent's table and settle, and reads the app's VmHWM.
# Usage: bench/backgammon/table_memory.sh [seconds to let the table settle, default 15]
# BUILD_DIR picks the build (default build/bench, configured as a release build when missing).
set -euo pipefail
cd "$(dirname "$0")/../.."

settle="${1:-15}"
build="${BUILD_DIR:-build/bench}"
export CCACHE_DIR="${CCACHE_DIR:-$PWD/build/.ccache}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target launcher_app sandbox_content_server sandbox_game_server >/dev/null
sandbox/make-certs.sh build/sandbox-certs >/dev/null

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
unset QT_QPA_PLATFORM

"$build/sandbox/game_server/sandbox_game_server" --backgammon-port 0 --port-file "$work/game-ports" \
  --log "$work/game.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/game-ports" ] && break; sleep 0.1; done
game_port="$(awk '$1 == "BackgammonGame" { print $2 }' "$work/game-ports")"
[ -n "$game_port" ] || { echo "the sandbox game server did not start"; exit 1; }

"$build/sandbox/content_server/sandbox_content_server" --port 0 --port-file "$work/port" \
  --certs build/sandbox-certs --quiet --value "BACKGAMMON_GAME_PORT=$game_port" \
  --value "BACKGAMMON_TABLE_ID=101" 2>"$work/server.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.1; done
[ -s "$work/port" ] || { echo "the sandbox content server did not start"; exit 1; }
port=$(cat "$work/port")

xvfb-run -a -s "-screen 0 1280x720x24" bash -s -- "$build" "$port" "$work" "$settle" <<'INNER'
set -euo pipefail
build=$1 port=$2 work=$3 settle=$4
"$build/app/launcher_app" --settings sandbox/app-settings.ini --content-server "localhost:$port" \
  --app-storage "$work/storage" --window 1280x720 \
  "user=player1/session=6F9619FF-8B86-D011-B42D-00C04FC964FF/defaultGame=BackgammonGame" \
  >"$work/app.log" 2>&1 &
app=$!
sleep "$settle"
peak=$(awk '/^VmHWM/ { print $2 }' "/proc/$app/status")
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true
echo "app peak resident memory with the table open: $((peak / 1024)) MB (target < 120 MB)"
INNER
if grep -q "login user=player1 accepted" "$work/game.log"; then
  echo "the table logged in to the sandbox game server"
else
  echo "warning: the game server saw no login; the table may not have opened (see the app's trace)"
fi
