#!/usr/bin/env bash
# Builds every libFuzzer target (fuzz/**, named fuzz_*) with clang and runs each for a short smoke
# time on its committed seed corpus (fuzz/corpus/<target>/ when present); the app is built with
# them. Skipped without clang.
set -euo pipefail
cd "$(dirname "$0")/../.."

if ! command -v clang++-14 >/dev/null; then
  echo "clang++-14 not found: fuzz smoke runs skipped"
  exit 0
fi

build=build/fuzz
seconds="${FUZZ_SECONDS:-10}"
export CCACHE_DIR="${CCACHE_DIR:-$PWD/build/.ccache}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++-14 \
  -DSANITIZE=ON -DBUILD_FUZZERS=ON -DBUILD_BENCHMARKS=OFF >/dev/null
targets=$(cmake --build "$build" --target help | sed -n 's/^\(fuzz_[A-Za-z0-9_]*\):.*/\1/p' | grep -v '_autogen' | sort -u || true)
if [ -z "$targets" ]; then
  echo "no fuzz targets yet"
  exit 0
fi
# The app is built too, so that the tree stays buildable with clang as well as gcc.
cmake --build "$build" --parallel "$(nproc)" --target $targets launcher_app

export ASAN_OPTIONS=detect_leaks=1
# Only the font stack of Qt's offscreen application is let off; see the file.
export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan-suppressions.txt:print_suppressions=0"
for t in $targets; do
  exe=$(find "$build/fuzz" -type f -name "$t" -perm -u+x | head -n 1)
  corpus="fuzz/corpus/$t"
  work=$(mktemp -d)
  [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
  echo "-- $t (${seconds}s)"
  "$exe" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=0 "$work" 2>&1 | tail -n 3
  rm -rf "$work"
done
