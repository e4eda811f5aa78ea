#!/usr/bin/env bash
# Start-up benchmark: time from process start to the icon panel drawn, with a warm content cache,
# for the app against the sandbox content server, beside a bare Qt program that opens one window
# (bench_bare_window). Prints the medians, their ratio (target: at most 3) and the app's peak
# resident memory with every entry's content loaded (target: under 120 MB). Runs under Xvfb.
# Usage: bench/launcher/startup.sh [runs]   (default 7; BUILD_DIR picks the build, a release one)
set -euo pipefail
cd "$(dirname "$0")/../.."

runs="${1:-7}"
build="${BUILD_DIR:-build/bench}"
export CCACHE_DIR="${CCACHE_DIR:-$PWD/build/.ccache}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target launcher_app sandbox_content_server bench_bare_window >/dev/null
sandbox/make-certs.sh build/sandbox-certs >/dev/null

work=$(mktemp -d)
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
unset QT_QPA_PLATFORM

"$build/sandbox/content_server/sandbox_content_server" --port 0 --port-file "$work/port" \
  --certs build/sandbox-certs --quiet 2>"$work/server.log" &
server_pid=$!
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.1; done
[ -s "$work/port" ] || { echo "the sandbox content server did not start"; exit 1; }
port=$(cat "$work/port")

app=("$build/app/launcher_app" --settings sandbox/app-settings.ini --content-server "localhost:$port"
  --app-storage "$work/storage" --window 1280x720 --quit-when-shown)
bare=("$build/bench/launcher/bench_bare_window")

# Everything below runs on one X server, so its start is not timed.
xvfb-run -a -s "-screen 0 1280x720x24" bash -s -- "$runs" "$work" "${#app[@]}" "${app[@]}" "${bare[@]}" <<'INNER'
set -euo pipefail
runs=$1 work=$2 n=$3
shift 3
app=("${@:1:$n}")
bare=("${@:$((n + 1))}")

ms() { echo $(( $(date +%s%N) / 1000000 )); }
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
timed() {
  local start end
  start=$(ms)
  "$@" >/dev/null 2>&1
  end=$(ms)
  echo $((end - start))
}

# A new user's first start fills the cache; it is not timed.
"${app[@]}" >/dev/null 2>&1
[ -s "$work/storage/_config.properties" ] || { echo "the warm-up start left no configuration"; exit 1; }

for _ in $(seq "$runs"); do timed "${bare[@]}"; done >"$work/bare.ms"
for _ in $(seq "$runs"); do timed "${app[@]}"; done >"$work/app.ms"
/usr/bin/time -f '%M' -o "$work/rss.kb" "${app[@]}" >/dev/null 2>&1

bare_ms=$(median <"$work/bare.ms")
app_ms=$(median <"$work/app.ms")
rss_kb=$(cat "$work/rss.kb")
echo "runs:                 $runs (medians; warm cache, sandbox on loopback)"
echo "bare Qt window:       ${bare_ms} ms to first frame"
echo "app to icon panel:    ${app_ms} ms"
awk -v a="$app_ms" -v b="$bare_ms" 'BEGIN {printf "ratio app/bare:       %.2f (target <= 3)\n", a / b}'
awk -v k="$rss_kb" 'BEGIN {printf "app peak RSS:         %.1f MB (target < 120 MB)\n", k / 1024}'
INNER
