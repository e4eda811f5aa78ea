# Sourced by the checks from the repository's root: the test build (configured when missing), a
# scratch folder removed on exit, the folder that keeps the screenshots (SHOTS_DIR, else the
# scratch folder), and the settings the app needs in a real X window.
build="${BUILD_DIR:-build/test}"
export CCACHE_DIR="${CCACHE_DIR:-$PWD/build/.ccache}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON >/dev/null
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots="${SHOTS_DIR:-$work}"
mkdir -p "$shots"
export ASAN_OPTIONS=detect_leaks=0
unset QT_QPA_PLATFORM

# The checks that tap and drag drive the pointer with xdotool.
need_xdotool() {
  command -v xdotool >/dev/null || { echo "FAIL: xdotool is missing (scripts/setup installs it)"; exit 1; }
}
