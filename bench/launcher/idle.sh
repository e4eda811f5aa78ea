#!/usr/bin/env bash
# CPU of each screen at rest (the icon panel, every table and lobby) beside a bare Qt window, and
# frames drawn at standstill, at the desktop and the phone window sizes, under Xvfb (see
# idle_bench.cpp for the goals).
# Usage: bench/launcher/idle.sh [seconds]   (default 10; BUILD_DIR picks the build, a release one;
#        SCREENS picks screens, e.g. SCREENS="bg-table card-table")
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds="${1:-10}"
build="${BUILD_DIR:-build/bench}"
export CCACHE_DIR="${CCACHE_DIR:-$PWD/build/.ccache}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_BENCHMARKS=ON >/dev/null
fi
cmake --build "$build" --target bench_launcher_idle >/dev/null
unset QT_QPA_PLATFORM
screens="${SCREENS:-panel bg-table bg-lobby dom-table dom-lobby card-table card-lobby}"
for size in 1280x720 844x390; do
  for screen in $screens; do
    xvfb-run -a -s "-screen 0 1920x1080x24" "$build/bench/launcher/bench_launcher_idle" \
      --seconds "$seconds" --size "$size" --screen "$screen" 2>/dev/null || echo "$screen at $size: failed"
  done
done
