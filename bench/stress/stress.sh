#!/usr/bin/env bash
# Stress run: N app processes (stress_app, the sanitized build) in windows on one X server against
# one sandbox, started at once; each opens every module from its icon, plays a few moves at the
# backgammon table and goes back to the icon panel, round after round. Core dumps are on; each
# app's output, sanitizer reports and core stay in the work folder, which is printed.
# Usage: bench/stress/stress.sh [apps] [rounds]   (defaults 8 and 50)
# BUILD_DIR picks the build (default build/test, configured with -DSANITIZE=ON
# -DBUILD_BENCHMARKS=ON); STRESS_MOVES the actions at the table per round (default 6).
set -euo pipefail
cd "$(dirname "$0")/../.."

apps="${1:-8}"
rounds="${2:-50}"
build="${BUILD_DIR:-build/test}"
[ -f "$build/build.ninja" ] || { echo "no build in $build (configure it with -DSANITIZE=ON -DBUILD_BENCHMARKS=ON)"; exit 2; }
cmake --build "$build" --target stress_app sandbox_game_server sandbox_content_server >/dev/null
sandbox/make-certs.sh build/sandbox-certs >/dev/null

work="$(mktemp -d /tmp/stress.XXXXXX)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT

"$build/sandbox/game_server/sandbox_game_server" --backgammon-port 0 --domino-port 0 --bura-port 0 \
  --bura-tournament-port 0 --backgammon-tournament-port 0 --domino-lobby-port 0 --domino-tournament-port 0 \
  --port-file "$work/game-ports" --log "$work/game-server.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/game-ports" ] && break; sleep 0.1; done
[ -s "$work/game-ports" ] || { echo "the sandbox game server did not start"; exit 1; }
portOf() { awk -v name="$1" '$1 == name { print $2 }' "$work/game-ports"; }

"$build/sandbox/content_server/sandbox_content_server" --port 0 --port-file "$work/port" \
  --certs build/sandbox-certs --quiet --value "BACKGAMMON_GAME_PORT=$(portOf BackgammonGame)" \
  --value "BACKGAMMON_TABLE_ID=101" --value "DOMINO_GAME_PORT=$(portOf DominoGame)" \
  --value "DOMINO_TABLE_ID=201" --value "DOMINO_STATUS=1" \
  --value "BACKGAMMON_TOURNAMENT_PORT=$(portOf BackgammonTournaments)" \
  --value "BURA_GAME_PORT=$(portOf Bura)" --value "BURA_TABLE_ID=201" --value "BURA_WINDOW_TYPE=0" \
  --value "BURA_TOURNAMENT_PORT=$(portOf BuraTournaments)" \
  --value "DOMINO_LOBBY_PORT=$(portOf DominoLobby)" --value "DOMINO_TOURNAMENT_PORT=$(portOf DominoTournaments)" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.1; done
[ -s "$work/port" ] || { echo "the sandbox content server did not start"; exit 1; }

echo "stress: $apps apps x $rounds rounds, work folder $work"
unset QT_QPA_PLATFORM
export STRESS_APP="$PWD/$build/bench/stress/stress_app" STRESS_CA="$PWD/build/sandbox-certs/ca.crt"
export STRESS_CONTENT="https://localhost:$(cat "$work/port")" STRESS_ROUNDS="$rounds" STRESS_WORK="$work"
export STRESS_MOVES="${STRESS_MOVES:-6}"
xvfb-run -a -s "-screen 0 1920x1080x24" bash -s -- "$apps" <<'INNER'
set -uo pipefail
ulimit -c unlimited
for i in $(seq "$1"); do
  dir="$STRESS_WORK/app$i"
  mkdir -p "$dir"
  (
    cd "$dir"
    # The sanitizers abort on the first report, so that a core is left beside it.
    ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:disable_coredump=0:log_path=$dir/asan" \
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:abort_on_error=1:log_path=$dir/ubsan" \
      "$STRESS_APP" --content "$STRESS_CONTENT" --ca "$STRESS_CA" --storage "$dir/storage" \
      --user player1 --key 6F9619FF-8B86-D011-B42D-00C04FC964FF --rounds "$STRESS_ROUNDS" \
      --moves "$STRESS_MOVES" --seed "$i" --window 1280x720 >"$dir/out.log" 2>"$dir/err.log"
    echo $? >"$dir/rc"
  ) &
done
wait
INNER

crashed=0
for dir in "$work"/app*; do
  rc=$(cat "$dir/rc" 2>/dev/null || echo "?")
  last=$(grep '^round ' "$dir/out.log" | tail -n 1 || true)
  reports=$(cat "$dir"/asan.* "$dir"/ubsan.* 2>/dev/null | grep -cE 'ERROR: AddressSanitizer|runtime error' || true)
  cores=$(ls "$dir" | grep -c '^core' || true)
  echo "$(basename "$dir"): exit $rc, ${last:-no round}, sanitizer reports $reports, cores $cores"
  if [ "$rc" != 0 ] && [ "$rc" != 1 ] || [ "$reports" != 0 ] || [ "$cores" != 0 ]; then crashed=$((crashed + 1)); fi
done
echo "stress: $crashed of $apps apps crashed; logs in $work"
[ "$crashed" = 0 ]
